/*
 * Turns animation JSON into clips with typed tracks and events, and finds clips by name. Load
 * answers from a process-wide cache or reads the text, FromJsonText builds the set from it, and
 * AnimationClip::FromJson builds one clip at a time. One bad clip rejects the whole set, and its
 * message gains the source name on the way up. References between clips are checked only after all
 * of them are read, so their order in the file does not matter.
 */
#include "engine/motion/AnimationClip.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonParse.h"
#include "engine/core/Math.h"
#include "engine/motion/internal/KeyCurve.h"
#include "engine/motion/internal/MotionAssets.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Returns false so that a caller can report and leave in one statement. `error` may be null.
bool Fail(std::string* error, const std::string& msg) {
    if (error) *error = msg;
    return false;
}

// An empty name matches nothing, so a track without "property" fails here too. `p` is left alone
// on failure.
bool ParseProperty(const std::string& s, AnimProperty& p) {
    static const std::pair<const char*, AnimProperty> kNames[] = {
        {"position", AnimProperty::Position},   {"scale", AnimProperty::Scale},
        {"rotation", AnimProperty::Rotation},   {"anchoredPosition", AnimProperty::AnchoredPosition},
        {"sizeDelta", AnimProperty::SizeDelta}, {"alpha", AnimProperty::Alpha},
        {"color", AnimProperty::Color},         {"active", AnimProperty::Active},
        {"field", AnimProperty::Field},
    };
    for (auto& [name, prop] : kNames) {
        if (s == name) {
            p = prop;
            return true;
        }
    }
    return false;
}

// A key value: a number, a boolean, an array of 1 to 4 numbers or a "#rrggbb(aa)" colour.
bool ParseValue(const json& v, AnimKey& key, int& dims) {
    if (v.is_boolean()) {
        // Booleans become 1 or 0, so on/off keys travel through the same float storage as the
        // others.
        key.v[0] = v.get<bool>() ? 1.0f : 0.0f;
        dims = 1;
        return true;
    }
    if (v.is_number()) {
        key.v[0] = v.get<float>();
        dims = 1;
        return true;
    }
    if (v.is_string()) {
        Color c;
        if (!Color::FromHex(v.get<std::string>().c_str(), c)) return false;
        // A colour text counts as four values even when it is written "#rrggbb", so it cannot
        // share a track with [r, g, b] keys, which have three.
        key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
        dims = 4;
        return true;
    }
    // The limit of 4 is the size of AnimKey::v; a longer array would write past it.
    if (v.is_array() && !v.empty() && v.size() <= 4) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            key.v[i] = v[i].get<float>();
        }
        dims = static_cast<int>(v.size());
        return true;
    }
    return false;
}

// Integers are tested before numbers in general, because is_number() is true for both: 3 arrives
// as an int, 3.0 as a float. Arrays and objects are refused.
bool ParseArg(const json& a, MethodArg& out) {
    if (a.is_null())
        out = std::monostate{};
    else if (a.is_boolean())
        out = a.get<bool>();
    else if (a.is_number_integer())
        out = a.get<int>();
    else if (a.is_number())
        out = a.get<float>();
    else if (a.is_string())
        out = a.get<std::string>();
    else
        return false;
    return true;
}

// An optional member of one kind: absent (or null) keeps `out`; another kind fails,
// naming the member where it stands.
bool Member(const json& j, const char* key, bool& out, const std::string& at, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_boolean()) return Fail(error, at + ": \"" + key + "\" must be true or false, not " + it->dump());
    out = it->get<bool>();
    return true;
}
bool Member(const json& j, const char* key, std::string& out, const std::string& at, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(error, at + ": \"" + key + "\" must be a text, not " + it->dump());
    out = it->get<std::string>();
    return true;
}

// More lenient than Member: a value of another kind gives the fallback without an error. Callers
// that need the number pass a fallback their own check refuses, as the events do with -1.
float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : fallback;
}

}  // namespace

void AnimTrack::Evaluate(float time, float out[4]) const {
    EvaluateKeys(keys, time, property == AnimProperty::Active, out);
}

bool AnimationClip::FromJson(const json& j, AnimationClip& out, std::string* error) {
    if (!j.is_object()) return Fail(error, "a clip must be an object");
    // Clears what a reused object held. After a failure `out` may be partly filled, so the result
    // counts only when true is returned.
    out = AnimationClip{};
    if (auto it = j.find("name"); it != j.end() && it->is_string()) out.name = it->get<std::string>();
    // Comes first because the later messages name the clip. A name that is not a text counts as
    // missing.
    if (out.name.empty()) return Fail(error, "a clip has no \"name\"");
    const std::string where = "clip '" + out.name + "'";
    if (!Member(j, "loop", out.loop, where, error)) return false;
    out.speed = Number(j, "speed", 1.0f);
    if (auto it = j.find("next"); it != j.end() && it->is_string()) out.next = it->get<std::string>();
    // The latest key or event time over the whole clip, used as its length when none is given:
    // keys up to 1.5 and an event at 2 make it 2.
    float lastTime = 0;

    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        if (!tracks->is_array()) return Fail(error, where + ": \"tracks\" must be an array");
        for (size_t ti = 0; ti < tracks->size(); ++ti) {
            const json& tj = (*tracks)[ti];
            const std::string at = where + ", track " + std::to_string(ti);
            if (!tj.is_object()) return Fail(error, at + ": must be an object");
            AnimTrack track;
            std::string prop;
            if (!Member(tj, "path", track.path, at, error) || !Member(tj, "property", prop, at, error) ||
                !Member(tj, "component", track.component, at, error) || !Member(tj, "field", track.field, at, error))
                return false;
            if (!ParseProperty(prop, track.property)) return Fail(error, at + ": unknown property '" + prop + "'");
            if (track.property == AnimProperty::Field && (track.component.empty() || track.field.empty()))
                return Fail(error, at + ": a field track needs \"component\" and \"field\"");
            auto keys = tj.find("keys");
            if (keys == tj.end() || !keys->is_array() || keys->empty())
                return Fail(error, at + ": needs a non-empty \"keys\" array");
            // -1 until the first key sets the count that the later keys must match.
            int dims = -1;
            for (size_t ki = 0; ki < keys->size(); ++ki) {
                const json& kj = (*keys)[ki];
                const std::string kat = at + ", key " + std::to_string(ki);
                AnimKey key;
                const json* value = nullptr;
                // The short form [time, value] has no room for an ease or a step, so both keep
                // their defaults.
                if (kj.is_array() && kj.size() == 2 && kj[0].is_number()) {
                    key.time = kj[0].get<float>();
                    value = &kj[1];
                } else if (kj.is_object() && kj.contains("t") && kj["t"].is_number() && kj.contains("v")) {
                    key.time = kj["t"].get<float>();
                    value = &kj["v"];
                    if (auto e = kj.find("ease"); e != kj.end()) {
                        if (!e->is_string() || !ParseEase(e->get<std::string>(), key.ease))
                            return Fail(error, kat + ": unknown ease " + e->dump());
                    }
                    if (!Member(kj, "step", key.step, kat, error)) return false;
                } else {
                    return Fail(error, kat + ": expected [time, value] or {\"t\": time, \"v\": value}");
                }
                // Written as a negation so that NaN would fail as well.
                if (!(key.time >= 0)) return Fail(error, kat + ": time must be 0 or more");
                int d = 0;
                if (!ParseValue(*value, key, d)) return Fail(error, kat + ": bad value " + value->dump());
                if (dims >= 0 && d != dims)
                    return Fail(error,
                                kat + ": has " + std::to_string(d) + " values, earlier keys " + std::to_string(dims));
                // Keeps the count as written, before a single scale number is spread over the
                // axes. A scale track that mixes 2 and [2, 2] is therefore refused.
                dims = d;
                // A single number scales every axis alike.
                if (track.property == AnimProperty::Scale && d == 1) key.v[1] = key.v[2] = key.v[0];
                lastTime = std::max(lastTime, key.time);
                track.keys.push_back(key);
            }
            track.dims = dims;
            // Widened only after the loop, since the comparison above needs the written count. By
            // now each key has its first three values filled.
            if (track.property == AnimProperty::Scale && dims == 1) track.dims = 3;
            if (track.property == AnimProperty::Color && dims < 3)
                return Fail(error, at + ": a colour needs 3 or 4 values");
            // A stable sort: keys with the same time keep their order in the file, so the result
            // is the same on every platform.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
            out.tracks.push_back(std::move(track));
        }
    }

    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) return Fail(error, where + ": \"events\" must be an array");
        for (size_t ei = 0; ei < events->size(); ++ei) {
            const json& ej = (*events)[ei];
            const std::string at = where + ", event " + std::to_string(ei);
            if (!ej.is_object()) return Fail(error, at + ": must be an object");
            AnimEvent ev;
            ev.time = Number(ej, "t", -1.0f);
            // Catches both a negative time and a missing or non-numeric one, which arrives as -1.
            if (!(ev.time >= 0)) return Fail(error, at + ": needs a time \"t\" of 0 or more");
            if (!Member(ej, "function", ev.function, at, error)) return false;
            if (ev.function.empty()) return Fail(error, at + ": needs a \"function\"");
            if (auto a = ej.find("arg"); a != ej.end() && !ParseArg(*a, ev.arg))
                return Fail(error, at + ": \"arg\" must be a boolean, number or text");
            lastTime = std::max(lastTime, ev.time);
            out.events.push_back(std::move(ev));
        }
        // Events at the same time likewise stay in file order.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // A given length is not compared with `lastTime`, so it may be shorter or longer than the
    // keys. With no keys, events or length the clip has length 0.
    out.length = Number(j, "length", lastTime);
    if (!(out.length >= 0)) return Fail(error, where + ": length must be 0 or more");
    return true;
}

// The pointer belongs to the set and lasts no longer than the set's hold on the clip. Use Share to
// keep a clip beyond that.
const AnimationClip* AnimationSet::Find(const std::string& name) const {
    for (auto& c : clips)
        if (c->name == name) return c.get();
    return nullptr;
}

std::shared_ptr<const AnimationClip> AnimationSet::Share(const std::string& name) const {
    for (auto& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

std::shared_ptr<AnimationSet> AnimationSet::FromJsonText(const std::string& text, const std::string& source,
                                                         std::string* error) {
    json j;
    std::string why;
    if (!ParseJson(text, j, why)) {
        Fail(error, source + ": not valid JSON (" + why + ")");
        return nullptr;
    }
    if (!j.is_object()) {
        Fail(error, source + ": expected an object with \"clips\"");
        return nullptr;
    }
    auto set = std::make_shared<AnimationSet>();
    auto clips = j.find("clips");
    if (clips == j.end() || !clips->is_array()) {
        Fail(error, source + ": expected a \"clips\" array");
        return nullptr;
    }
    for (const json& cj : *clips) {
        auto clip = std::make_shared<AnimationClip>();
        std::string e;
        if (!AnimationClip::FromJson(cj, *clip, &e)) {
            Fail(error, source + ": " + e);
            return nullptr;
        }
        // Lookups return the first match, so a second clip of the same name could never be
        // reached.
        if (set->Find(clip->name)) {
            Fail(error, source + ": two clips are named '" + clip->name + "'");
            return nullptr;
        }
        set->clips.push_back(std::move(clip));
    }
    // Layers are optional: a member that is not an array is ignored, and so are entries that are
    // not objects. A wrong kind inside an entry is an error.
    if (auto layers = j.find("layers"); layers != j.end() && layers->is_array()) {
        for (const json& lj : *layers) {
            if (!lj.is_object()) continue;
            Layer l;
            std::string bad;
            if (!Member(lj, "name", l.name, "a layer", &bad) ||
                !Member(lj, "default", l.defaultClip, "a layer", &bad)) {
                Fail(error, source + ": " + bad);
                return nullptr;
            }
            // The clips are complete at this point, so an unknown default can be told from one
            // that simply comes later.
            if (!l.defaultClip.empty() && !set->Find(l.defaultClip)) {
                Fail(error, source + ": layer '" + l.name + "' starts with unknown clip '" + l.defaultClip + "'");
                return nullptr;
            }
            set->layers.push_back(std::move(l));
        }
    }
    // Keeps the promise of at least one layer; this one starts no clip.
    if (set->layers.empty()) set->layers.push_back({"Base", {}});
    // A second pass, because clip A may go on to clip B further down the file.
    for (auto& c : set->clips) {
        if (!c->next.empty() && !set->Find(c->next)) {
            Fail(error, source + ": clip '" + c->name + "' goes on to unknown clip '" + c->next + "'");
            return nullptr;
        }
    }
    return set;
}

std::shared_ptr<AnimationSet> AnimationSet::Load(const std::string& path, std::string* error) {
    static std::mutex mu;
    static std::map<std::string, std::shared_ptr<AnimationSet>> cache;
    // Held through reading and parsing, so two threads asking for the same path parse it once and
    // share the result.
    std::lock_guard<std::mutex> lock(mu);
    // The assets root is part of the key: after a change of root the same path does not return the
    // other root's set.
    const std::string key = MotionAssets::AssetsRoot() + "|" + path;
    // Callers with the same key share one set. The cache holds a reference too, so a set stays
    // loaded and later edits of the file are not seen.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string text, resolved;
    if (!MotionAssets::ReadText(path, {".anim.json", ".json"}, text, resolved, error)) return nullptr;
    auto set = FromJsonText(text, resolved, error);
    // Failures are not stored, so a later call tries the file again.
    if (set) cache[key] = set;
    return set;
}

}  // namespace engine
