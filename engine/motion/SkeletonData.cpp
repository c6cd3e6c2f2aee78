/*
 * Turns a skeleton's JSON into a SkeletonData and answers look-ups on it by name and by time. Load
 * fetches the text and keeps finished skeletons in a cache behind a mutex; FromJsonText does the
 * parsing and reports failure. Parse reads bones, slots, skins and animations in that order,
 * because later sections turn names into indices of earlier ones. The first bad entry throws, and
 * the half-filled object is dropped. Keys are sorted and the constant and timeless flags set while
 * parsing, so AttachmentTimeline::At can rely on the order and Timeline::Evaluate on the flag.
 */
#include "engine/motion/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonParse.h"
#include "engine/motion/internal/KeyCurve.h"
#include "engine/motion/internal/MotionAssets.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Carries a message from deep in the parse up to FromJsonText, which puts the source name in
// front. It has no base class, so it needs a catch of its own beside the JSON library's.
struct ParseError {
    std::string message;
};

// Being noreturn lets ParseColor and KeyParts end in a Throw with no value to return.
[[noreturn]] void Throw(const std::string& m) { throw ParseError{m}; }

// Only a missing key gives the fallback; a key that is present but null is an error, unlike in
// Str.
float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Throw(std::string("\"") + key + "\" must be a number");
    return it->get<float>();
}

// Missing and null both come back as empty text, so callers that require the entry test for empty.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) Throw(std::string("\"") + key + "\" must be text");
    return it->get<std::string>();
}

// Takes a string that Color::FromHex accepts, or an array of three or four numbers. Three leave
// alpha at 1: [1, 0.5, 0] gives (1, 0.5, 0, 1). Array values are not clamped, and a string that
// FromHex refuses ends in the last Throw.
Color ParseColor(const json& v, const std::string& where) {
    Color c;
    if (v.is_string() && Color::FromHex(v.get<std::string>().c_str(), c)) return c;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float f[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) Throw(where + ": bad colour " + v.dump());
            f[i] = v[i].get<float>();
        }
        return {f[0], f[1], f[2], f[3]};
    }
    Throw(where + ": bad colour " + v.dump());
}

// [t, v] or {"t": t, "v": v, "ease": name, "step": bool}; returns the value node.
const json& KeyParts(const json& k, float& time, Ease& ease, bool& step, const std::string& where) {
    // Set before the form is known, since the two-element form carries neither and callers may
    // pass uninitialised variables.
    ease = Ease::Linear;
    step = false;
    if (k.is_array() && k.size() == 2 && k[0].is_number()) {
        time = k[0].get<float>();
        if (!(time >= 0)) Throw(where + ": time must be 0 or more");
        // The reference points into the caller's document, so it is good only while that document
        // lives.
        return k[1];
    }
    if (k.is_object() && k.contains("t") && k["t"].is_number() && k.contains("v")) {
        time = k["t"].get<float>();
        if (!(time >= 0)) Throw(where + ": time must be 0 or more");
        if (auto e = k.find("ease"); e != k.end())
            if (!e->is_string() || !ParseEase(e->get<std::string>(), ease))
                Throw(where + ": unknown ease " + e->dump());
        // A null "step" counts as absent, whereas a null "ease" is refused above.
        if (auto s = k.find("step"); s != k.end() && !s->is_null()) {
            if (!s->is_boolean()) Throw(where + ": \"step\" must be true or false, not " + s->dump());
            step = s->get<bool>();
        }
        return k["v"];
    }
    Throw(where + ": expected [time, value] or {\"t\": time, \"v\": value}");
}

// Builds one timeline, raising the caller's duration to the latest key time; the same duration is
// passed for the other curves of the animation, so it gathers their maximum. Colour keys are read
// by kind alone; for the rest, dims 1 means a plain number and anything else a pair.
Timeline ParseCurve(const json& arr, Timeline::Kind kind, int index, int dims, const std::string& where,
                    float& duration) {
    if (!arr.is_array() || arr.empty()) Throw(where + ": needs a non-empty array of keys");
    Timeline tl;
    tl.kind = kind;
    tl.index = index;
    for (size_t i = 0; i < arr.size(); ++i) {
        const std::string at = where + ", key " + std::to_string(i);
        CurveKey key;
        const json& v = KeyParts(arr[i], key.time, key.ease, key.step, at);
        if (kind == Timeline::Kind::Color) {
            Color c = ParseColor(v, at);
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
        } else if (dims == 1) {
            // Components a kind does not use stay 0 in each key, so MarkConstant can compare all
            // four without knowing the kind.
            if (!v.is_number()) Throw(at + ": expected a number");
            key.v[0] = v.get<float>();
        } else {
            // One number scales both axes: 2 is read as [2, 2]. A translate key must be a pair.
            if (v.is_number() && kind == Timeline::Kind::Scale) {
                key.v[0] = key.v[1] = v.get<float>();
            } else {
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    Throw(at + ": expected [x, y]");
                key.v[0] = v[0].get<float>();
                key.v[1] = v[1].get<float>();
            }
        }
        duration = std::max(duration, key.time);
        tl.keys.push_back(key);
    }
    // Keys may be authored in any order. The sort is stable, so two keys at one time keep their
    // authored order.
    std::stable_sort(tl.keys.begin(), tl.keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    // Needs the keys in place: one added or changed afterwards would leave the flag out of date.
    tl.MarkConstant();
    return tl;
}

AttachmentData ParseAttachment(const std::string& name, const json& j, const std::string& folder,
                               const std::string& where) {
    if (!j.is_object()) Throw(where + ": must be an object");
    AttachmentData a;
    a.name = name;
    std::string sprite = Str(j, "sprite");
    if (sprite.empty()) Throw(where + ": needs a \"sprite\"");
    std::filesystem::path p(sprite);
    // An absolute path stays as written, and so does a relative one when there is no folder;
    // otherwise the folder goes in front.
    a.sprite = (p.is_absolute() || folder.empty()) ? sprite : (std::filesystem::path(folder) / p).string();
    a.x = Num(j, "x", 0);
    a.y = Num(j, "y", 0);
    a.rotation = Num(j, "rotation", 0);
    a.scaleX = Num(j, "scaleX", 1);
    a.scaleY = Num(j, "scaleY", 1);
    // PartQuad uses a size only when it is above 0, so an authored 0 acts like this default.
    a.width = Num(j, "width", -1);
    a.height = Num(j, "height", -1);
    return a;
}

// Fills d, which must come in with its folder set and its lists empty. A Throw can leave it partly
// filled, so the caller must discard it then.
void Parse(const json& j, SkeletonData& d) {
    if (!j.is_object()) Throw("expected an object");
    d.name = Str(j, "name");
    // A negative mix becomes 0; a missing one keeps the value SkeletonData starts with.
    d.defaultMix = std::max(0.0f, Num(j, "defaultMix", d.defaultMix));

    const json* bones = j.contains("bones") ? &j["bones"] : nullptr;
    if (!bones || !bones->is_array() || bones->empty()) Throw("needs a non-empty \"bones\" array");
    for (size_t i = 0; i < bones->size(); ++i) {
        const json& b = (*bones)[i];
        const std::string at = "bone " + std::to_string(i);
        if (!b.is_object()) Throw(at + ": must be an object");
        BoneData bd;
        bd.name = Str(b, "name");
        if (bd.name.empty()) Throw(at + ": needs a \"name\"");
        // The bone is added at the end of the loop body, so this search sees only earlier bones
        // and the second of two equal names is the one reported.
        if (d.FindBone(bd.name) >= 0) Throw(at + ": a second bone named '" + bd.name + "'");
        std::string parent = Str(b, "parent");
        if (!parent.empty()) {
            // For the same reason a bone cannot name itself or a later bone as parent. That rules
            // out cycles, and a single pass in index order meets each parent before its children.
            bd.parent = d.FindBone(parent);
            if (bd.parent < 0) Throw("bone '" + bd.name + "': parent '" + parent + "' must come before it");
        } else if (i > 0) {
            // Bone 0 cannot have a parent, as nothing precedes it, and the others must, so there
            // is exactly one root, at index 0.
            Throw("bone '" + bd.name + "': only the first bone may have no parent");
        }
        bd.x = Num(b, "x", 0);
        bd.y = Num(b, "y", 0);
        bd.rotation = Num(b, "rotation", 0);
        bd.scaleX = Num(b, "scaleX", 1);
        bd.scaleY = Num(b, "scaleY", 1);
        d.bones.push_back(bd);
    }

    if (auto it = j.find("slots"); it != j.end()) {
        if (!it->is_array()) Throw("\"slots\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& s = (*it)[i];
            const std::string at = "slot " + std::to_string(i);
            if (!s.is_object()) Throw(at + ": must be an object");
            SlotData sd;
            sd.name = Str(s, "name");
            if (sd.name.empty()) Throw(at + ": needs a \"name\"");
            if (d.FindSlot(sd.name) >= 0) Throw(at + ": a second slot named '" + sd.name + "'");
            std::string bone = Str(s, "bone");
            sd.bone = d.FindBone(bone);
            // A missing "bone" arrives as empty text, which no bone has for a name, so it is
            // refused here too.
            if (sd.bone < 0) Throw("slot '" + sd.name + "': unknown bone '" + bone + "'");
            // Kept as a name, not resolved: the skins are read later, and each may hang a
            // different picture under the same name.
            sd.attachment = Str(s, "attachment");
            if (s.contains("color")) sd.color = ParseColor(s["color"], "slot '" + sd.name + "'");
            d.slots.push_back(sd);
        }
    }

    if (auto it = j.find("skins"); it != j.end()) {
        if (!it->is_array()) Throw("\"skins\" must be an array");
        for (const json& s : *it) {
            if (!s.is_object()) Throw("a skin must be an object");
            SkinData skin;
            skin.name = Str(s, "name");
            if (skin.name.empty()) Throw("a skin needs a \"name\"");
            if (d.FindSkin(skin.name)) Throw("a second skin named '" + skin.name + "'");
            const std::string at = "skin '" + skin.name + "'";
            if (auto a = s.find("attachments"); a != s.end()) {
                if (!a->is_object()) Throw(at + ": \"attachments\" must be an object of slots");
                for (auto& [slotName, set] : a->items()) {
                    // Skins store slot indices, so the order of the slots must not change once
                    // skins have been read.
                    int slot = d.FindSlot(slotName);
                    if (slot < 0) Throw(at + ": unknown slot '" + slotName + "'");
                    if (!set.is_object()) Throw(at + ", slot '" + slotName + "': must be an object of attachments");
                    for (auto& [attName, att] : set.items())
                        skin.attachments[slot][attName] =
                            ParseAttachment(attName, att, d.folder, at + ", attachment '" + attName + "'");
                }
            }
            // Separate from the attachments, so a skin can recolour a slot for which it supplies
            // no picture.
            if (auto c = s.find("colors"); c != s.end()) {
                if (!c->is_object()) Throw(at + ": \"colors\" must be an object of slots");
                for (auto& [slotName, col] : c->items()) {
                    int slot = d.FindSlot(slotName);
                    if (slot < 0) Throw(at + ": unknown slot '" + slotName + "'");
                    skin.colors[slot] = ParseColor(col, at + ", slot '" + slotName + "'");
                }
            }
            d.skins.push_back(std::move(skin));
        }
    }
    // "default" first, so look-ups fall back to it cheaply.
    std::stable_partition(d.skins.begin(), d.skins.end(), [](const SkinData& s) { return s.name == "default"; });

    if (auto it = j.find("animations"); it != j.end()) {
        if (!it->is_array()) Throw("\"animations\" must be an array");
        for (const json& a : *it) {
            if (!a.is_object()) Throw("an animation must be an object");
            SkeletonAnimationData an;
            an.name = Str(a, "name");
            if (an.name.empty()) Throw("an animation needs a \"name\"");
            if (d.FindAnimation(an.name)) Throw("a second animation named '" + an.name + "'");
            const std::string at = "animation '" + an.name + "'";
            float duration = 0;
            if (auto b = a.find("bones"); b != a.end()) {
                if (!b->is_object()) Throw(at + ": \"bones\" must be an object");
                for (auto& [boneName, tls] : b->items()) {
                    int bone = d.FindBone(boneName);
                    if (bone < 0) Throw(at + ": unknown bone '" + boneName + "'");
                    if (!tls.is_object()) Throw(at + ", bone '" + boneName + "': must be an object");
                    for (auto& [kind, keys] : tls.items()) {
                        const std::string w = at + ", bone '" + boneName + "', " + kind;
                        // Each kind becomes a timeline of its own carrying the bone's index. A
                        // misspelt kind stops the load instead of being skipped.
                        if (kind == "rotate")
                            an.timelines.push_back(ParseCurve(keys, Timeline::Kind::Rotate, bone, 1, w, duration));
                        else if (kind == "translate")
                            an.timelines.push_back(ParseCurve(keys, Timeline::Kind::Translate, bone, 2, w, duration));
                        else if (kind == "scale")
                            an.timelines.push_back(ParseCurve(keys, Timeline::Kind::Scale, bone, 2, w, duration));
                        else
                            Throw(w + ": unknown timeline (rotate, translate or scale)");
                    }
                }
            }
            if (auto s = a.find("slots"); s != a.end()) {
                if (!s->is_object()) Throw(at + ": \"slots\" must be an object");
                for (auto& [slotName, tls] : s->items()) {
                    int slot = d.FindSlot(slotName);
                    if (slot < 0) Throw(at + ": unknown slot '" + slotName + "'");
                    if (!tls.is_object()) Throw(at + ", slot '" + slotName + "': must be an object");
                    for (auto& [kind, keys] : tls.items()) {
                        const std::string w = at + ", slot '" + slotName + "', " + kind;
                        if (kind == "color") {
                            an.timelines.push_back(ParseCurve(keys, Timeline::Kind::Color, slot, 4, w, duration));
                        } else if (kind == "attachment") {
                            if (!keys.is_array() || keys.empty()) Throw(w + ": needs a non-empty array of keys");
                            AttachmentTimeline tl;
                            tl.slot = slot;
                            for (size_t i = 0; i < keys.size(); ++i) {
                                AttachmentKey k;
                                // KeyParts fills these, but a picture switches at its key and has
                                // nothing to blend, so both are dropped.
                                Ease e;
                                bool st;
                                const json& v = KeyParts(keys[i], k.time, e, st, w + ", key " + std::to_string(i));
                                if (!v.is_null() && !v.is_string()) Throw(w + ": an attachment key is a name or null");
                                // A null value leaves the name empty, so null and "" mean the same
                                // thing here.
                                if (v.is_string()) k.name = v.get<std::string>();
                                duration = std::max(duration, k.time);
                                tl.keys.push_back(k);
                            }
                            // AttachmentTimeline::At stops at the first key later than its time
                            // and so needs this order. With two keys at one time, the one authored
                            // later wins.
                            std::stable_sort(
                                tl.keys.begin(), tl.keys.end(),
                                [](const AttachmentKey& x, const AttachmentKey& y) { return x.time < y.time; });
                            an.attachments.push_back(std::move(tl));
                        } else {
                            Throw(w + ": unknown timeline (color or attachment)");
                        }
                    }
                }
            }
            if (auto e = a.find("events"); e != a.end()) {
                if (!e->is_array()) Throw(at + ": \"events\" must be an array");
                for (const json& ev : *e) {
                    if (!ev.is_object()) Throw(at + ": an event must be an object");
                    SkeletonEventData ed;
                    // The fallback of -1 makes a missing time fail the same test as a negative
                    // one.
                    ed.time = Num(ev, "t", -1);
                    if (!(ed.time >= 0)) Throw(at + ": an event needs a time \"t\" of 0 or more");
                    ed.name = Str(ev, "name");
                    if (ed.name.empty()) Throw(at + ": an event needs a \"name\"");
                    ed.text = Str(ev, "text");
                    ed.number = Num(ev, "number", 0);
                    // An event after the last key lengthens the animation, so its time lies within
                    // the default duration.
                    duration = std::max(duration, ed.time);
                    an.events.push_back(ed);
                }
                std::stable_sort(
                    an.events.begin(), an.events.end(),
                    [](const SkeletonEventData& x, const SkeletonEventData& y) { return x.time < y.time; });
            }
            // With keys up to 1.2 and an event at 1.5 the default is 1.5. An authored "duration"
            // replaces it, even when shorter than the last key.
            an.duration = Num(a, "duration", duration);
            // The negated form would refuse NaN as well, which a plain "less than 0" would let
            // through.
            if (!(an.duration >= 0)) Throw(at + ": duration must be 0 or more");
            // Reads the constant flags that ParseCurve set, so it comes after the last timeline
            // has been added.
            an.MarkTimeless();
            d.animations.push_back(std::move(an));
        }
    }
}

}  // namespace

// Sets the flag when all keys hold bit-identical values: 10 at time 0 and 10 at time 1 qualify, 10
// and 10.5 do not. Ease and step are ignored, as they only shape the way between values. A single
// key passes if its values are finite and none is -0.
void Timeline::MarkConstant() {
    constant = false;
    // An empty curve stays non-constant, so Evaluate does not take the front of an empty list.
    if (keys.empty()) return;
    const float* first = keys.front().v;
    for (int i = 0; i < 4; ++i) {
        // Between two equal keys the blend is v + 0 * u: the same bits, except that -0
        // comes out +0 (and a value that is not finite would not survive it).
        if (!std::isfinite(first[i]) || (first[i] == 0 && std::signbit(first[i]))) return;
    }
    // A byte comparison tells 0 from -0, which == would not, so a -0 in a later key is caught
    // although the loop above looks only at the first.
    for (const CurveKey& k : keys)
        if (std::memcmp(k.v, first, sizeof k.v) != 0) return;
    constant = true;
}

// An animation without timelines counts as timeless, since all_of is true for an empty list. A
// part keyed once at 0 qualifies; keyed once at 0.2 it does not, because before 0.2 the slot has
// no key. Events are left out: the flag speaks of the pose alone.
void SkeletonAnimationData::MarkTimeless() {
    timeless = std::all_of(timelines.begin(), timelines.end(), [](const Timeline& t) { return t.constant; }) &&
               std::all_of(attachments.begin(), attachments.end(),
                           [](const AttachmentTimeline& t) { return t.keys.size() == 1 && t.keys.front().time <= 0; });
}

void Timeline::Evaluate(float time, float out[4]) const {
    if (constant) {
        std::copy(keys.front().v, keys.front().v + 4, out);
        return;
    }
    EvaluateKeys(keys, time, false, out);
}

// Walks the sorted keys and keeps the last one not after time. With "open" at 0 and "shut" at 0.5,
// 0.4 gives "open" and 0.5 gives "shut". Null means no key yet, which differs from a pointer to an
// empty name. The pointer is good until keys changes.
const std::string* AttachmentTimeline::At(float time) const {
    const std::string* found = nullptr;
    for (const auto& k : keys) {
        if (k.time > time) break;
        found = &k.name;
    }
    return found;
}

// A linear search, giving -1 when absent; callers must check that before using the result as an
// index.
int SkeletonData::FindBone(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the skins vector, so adding or reordering skins can invalidate it. Parse
// therefore uses it only to test for duplicates.
const SkinData* SkeletonData::FindSkin(const std::string& n) const {
    for (const auto& s : skins)
        if (s.name == n) return &s;
    return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

// On failure returns null and, if error is given, writes the message there; with a null error the
// reason is lost.
std::shared_ptr<SkeletonData> SkeletonData::FromJsonText(const std::string& text, const std::string& source,
                                                         const std::string& folder, std::string* error) {
    json j;
    std::string why;
    if (!ParseJson(text, j, why)) {
        if (error) *error = source + ": not valid JSON (" + why + ")";
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    // Must precede Parse, which joins relative sprite paths to it.
    d->folder = folder;
    try {
        Parse(j, *d);
    } catch (const ParseError& e) {
        if (error) *error = source + ": " + e.message;
        return nullptr;
    } catch (const json::exception& e) {
        // Exceptions of the JSON library raised inside Parse end as a null result too.
        if (error) *error = source + ": " + e.what();
        return nullptr;
    }
    return d;
}

// The lock is held through reading and parsing, so threads asking for the same path at once parse
// it a single time, while requests for other paths wait as well.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path, std::string* error) {
    static std::mutex mu;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    std::lock_guard<std::mutex> lock(mu);
    // The assets root is part of the key, so the same path under another root gets its own entry.
    const std::string key = MotionAssets::AssetsRoot() + "|" + path;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string text, resolved;
    if (!MotionAssets::ReadText(path, {".skel.json", ".json"}, text, resolved, error)) return nullptr;
    auto d = FromJsonText(text, resolved, MotionAssets::FolderOf(resolved), error);
    // Only successes are kept, so a failed path is tried again on the next call. Entries are not
    // removed: a file changed on disk is not read again while the program runs.
    if (d) cache[key] = d;
    return d;
}

}  // namespace engine
