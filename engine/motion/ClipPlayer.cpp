/*
 * Runs one clip on one object: Start binds each track to its target and writes the first pose,
 * then each Advance fires the events its time step passes and samples the tracks at the new time.
 * Events and property writes can run game code that starts or stops this same player. Start and
 * Stop therefore bump `play_`, and the loops compare it with the value they began with, giving up
 * when it differs so that they do not go on with a replaced clip.
 */
#include "engine/motion/ClipPlayer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Colours and alphas are written through registered fields, so any component with a
// float "alpha" (canvas groups) or a Color "color" (sprites, interface graphics) can
// be faded without this module knowing its type.
const FieldInfo* TypedField(const Component& c, const char* name, std::type_index type) {
    const TypeInfo* info = TypeRegistry::TypeOf(c);
    const FieldInfo* f = info ? info->FindField(name) : nullptr;
    // The exact type must match, because callers cast the field's raw address to it.
    return (f && f->type == type) ? f : nullptr;
}

// The component an alpha or colour track writes, and the field: the named type, else
// the first component with a float "alpha" (alpha tracks only), else the first with a
// Color "color".
Component* ColorTarget(GameObject& go, const std::string& typeName, bool alpha, const FieldInfo*& field) {
    const TypeInfo* named = typeName.empty() ? nullptr : TypeRegistry::Find(typeName);
    if (!typeName.empty() && !named) return nullptr;
    // Pass 0 looks for "alpha" on all components before pass 1 tries "color", so a canvas group
    // wins over a sprite listed ahead of it. Colour tracks begin at pass 1.
    for (int pass = alpha ? 0 : 1; pass < 2; ++pass) {
        for (auto& c : go.Components()) {
            if (c->IsDestroying() || (named && !named->isInstance(*c))) continue;
            field = pass == 0 ? TypedField(*c, "alpha", typeid(float)) : TypedField(*c, "color", typeid(Color));
            if (field) return c.get();
        }
    }
    field = nullptr;
    return nullptr;
}

}  // namespace

void ClipPlayer::Start(std::shared_ptr<const AnimationClip> clip, GameObject& root, float startTime) {
    ++play_;
    clip_ = std::move(clip);
    root_ = &root;
    cycles_ = 0;
    finished_ = false;
    fresh_ = true;
    const float len = clip_ ? clip_->length : 0;
    time_ = std::max(0.0f, startTime);
    // A start past the end wraps in a looping clip: 5 seconds into a 2 second clip gives 2 cycles
    // and a time of 1. Other clips are clamped to their last pose.
    if (clip_ && len > 0 && time_ > len) {
        if (clip_->loop) {
            cycles_ = static_cast<int>(std::floor(time_ / len));
            time_ -= float(cycles_) * len;
        } else {
            time_ = len;
        }
    }
    if (!clip_) return;
    Bind(root);
    // Poses the object at once, so the new clip shows before the first Advance.
    Sample();
}

// Drops the clip but restores nothing: the animated properties keep the values last written.
void ClipPlayer::Stop() {
    ++play_;
    clip_.reset();
    bindings_.clear();
    finished_ = false;
}

// Counts whole cycles too, so it passes 1 in a looping clip: 2 cycles and 0.5 seconds of a 2
// second clip give 2.25. A clip without length reads as 1, which also avoids dividing by zero.
float ClipPlayer::NormalizedTime() const {
    if (!clip_ || clip_->length <= 0) return clip_ ? 1.0f : 0.0f;
    return (float(cycles_) * clip_->length + time_) / clip_->length;
}

// Resolves names once per Start, so objects or components added later are not picked up until the
// clip is started again.
void ClipPlayer::Bind(GameObject& root) {
    bindings_.clear();
    bindings_.reserve(clip_->tracks.size());
    for (const AnimTrack& track : clip_->tracks) {
        Binding b;
        Transform* t = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
        if (!t) {
            Debug::LogWarning("animation '" + clip_->name + "' on '" + root.Name() + "': no object at '" + track.path +
                              "'");
            // An empty binding is still pushed, because Sample pairs tracks and bindings by index;
            // Apply skips it.
            bindings_.push_back(b);
            continue;
        }
        GameObject& go = t->gameObject();
        b.object = &go;
        switch (track.property) {
            case AnimProperty::Alpha:
            case AnimProperty::Color:
                b.component = ColorTarget(go, track.component, track.property == AnimProperty::Alpha, b.field);
                if (!b.component)
                    Debug::LogWarning("animation '" + clip_->name + "': '" + go.Name() + "' has nothing to colour");
                break;
            case AnimProperty::AnchoredPosition:
            case AnimProperty::SizeDelta:
                // Only a warning: Apply makes the same cast and leaves the object alone when it
                // fails.
                if (!dynamic_cast<RectTransform*>(t))
                    Debug::LogWarning("animation '" + clip_->name + "': '" + go.Name() + "' is not a RectTransform");
                break;
            case AnimProperty::Field: {
                const TypeInfo* info = TypeRegistry::Find(track.component);
                const FieldInfo* f = info ? info->FindField(track.field) : nullptr;
                if (f) {
                    for (auto& c : go.Components()) {
                        if (!c->IsDestroying() && info->isInstance(*c)) {
                            b.component = c.get();
                            b.field = f;
                            break;
                        }
                    }
                }
                // The field is set only together with a component, so this covers an unknown type,
                // an unknown field and an object that has no such component.
                if (!b.field)
                    Debug::LogWarning("animation '" + clip_->name + "': '" + go.Name() + "' has no " + track.component +
                                      "." + track.field);
                break;
            }
            default:
                break;
        }
        bindings_.push_back(b);
    }
}

void ClipPlayer::Apply(const AnimTrack& track, const Binding& b, float time) {
    GameObject* go = b.object.Get();
    if (!go) return;
    float v[4];
    track.Evaluate(time, v);
    Transform& t = go->transform();
    switch (track.property) {
        case AnimProperty::Position: {
            // Starts from the current value, so axes the track does not key keep what the game or
            // a lower layer gave them.
            Vec3 p = t.LocalPosition();
            p.x = v[0];
            if (track.dims >= 2) p.y = v[1];
            if (track.dims >= 3) p.z = v[2];
            t.SetLocalPosition(p);
            break;
        }
        case AnimProperty::Scale: {
            Vec3 s = t.LocalScale();
            s.x = v[0];
            if (track.dims >= 2) s.y = v[1];
            if (track.dims >= 3) s.z = v[2];
            t.SetLocalScale(s);
            break;
        }
        case AnimProperty::Rotation:
            if (track.dims == 1)
                t.SetLocalEulerAngles({0, 0, v[0]});
            else
                t.SetLocalEulerAngles({v[0], v[1], track.dims >= 3 ? v[2] : 0});
            break;
        case AnimProperty::AnchoredPosition:
            if (auto* r = dynamic_cast<RectTransform*>(&t))
                r->SetAnchoredPosition({v[0], track.dims >= 2 ? v[1] : r->AnchoredPosition().y});
            break;
        case AnimProperty::SizeDelta:
            if (auto* r = dynamic_cast<RectTransform*>(&t))
                r->SetSizeDelta({v[0], track.dims >= 2 ? v[1] : r->SizeDelta().y});
            break;
        case AnimProperty::Alpha: {
            Component* c = b.component.Get();
            if (!c || !b.field) break;
            void* p = b.field->address(*c);
            // The field's type tells which kind of target ColorTarget found; for a Color only its
            // alpha is touched, and the tint stays.
            if (b.field->type == typeid(float))
                *static_cast<float*>(p) = v[0];
            else
                static_cast<Color*>(p)->a = v[0];
            break;
        }
        case AnimProperty::Color: {
            Component* c = b.component.Get();
            if (!c || !b.field) break;
            auto* col = static_cast<Color*>(b.field->address(*c));
            col->r = v[0], col->g = v[1], col->b = v[2];
            if (track.dims >= 4) col->a = v[3];
            break;
        }
        case AnimProperty::Active: {
            bool on = v[0] >= 0.5f;
            // Called only on a change, since Sample runs on every advance. A value of 0.5 or more
            // means active.
            if (go->ActiveSelf() != on) go->SetActive(on);
            break;
        }
        case AnimProperty::Field: {
            Component* c = b.component.Get();
            if (!c || !b.field) break;
            void* p = b.field->address(*c);
            // The type picks the cast for the raw address; a field of a type not listed here is
            // left unchanged.
            const std::type_index type = b.field->type;
            if (type == typeid(float))
                *static_cast<float*>(p) = v[0];
            else if (type == typeid(int))
                *static_cast<int*>(p) = static_cast<int>(std::lround(v[0]));
            else if (type == typeid(bool))
                *static_cast<bool*>(p) = v[0] >= 0.5f;
            else if (type == typeid(Vec2))
                *static_cast<Vec2*>(p) = {v[0], v[1]};
            else if (type == typeid(Vec3))
                *static_cast<Vec3*>(p) = {v[0], v[1], v[2]};
            else if (type == typeid(Color))
                *static_cast<Color*>(p) = {v[0], v[1], v[2], track.dims >= 4 ? v[3] : 1};
            break;
        }
    }
}

void ClipPlayer::Sample() {
    if (!clip_) return;
    // Tracks may deactivate or destroy things; the bindings are handles, so that is safe.
    const uint64_t play = play_;
    for (size_t i = 0; i < clip_->tracks.size() && i < bindings_.size(); ++i) {
        Apply(clip_->tracks[i], bindings_[i], time_);
        // A write such as SetActive can lead to Stop or Start, after which `clip_` may be null or
        // another clip and the remaining tracks no longer apply.
        if (play != play_) return;
    }
}

// Fires the events between `from` and `to`; the flags say whether each bound is included. False
// means that the player was restarted or stopped, or its root is gone, and the caller must leave
// its state as it is.
bool ClipPlayer::FireEvents(float from, float to, bool closedStart, bool closedEnd, uint64_t play) {
    GameObject* root = root_.Get();
    if (!root || !clip_) return false;
    // Keep the clip alive: an event may stop or restart this player.
    std::shared_ptr<const AnimationClip> clip = clip_;
    const float len = clip->length;
    for (const AnimEvent& ev : clip->events) {
        float t = ev.time;
        // In a looping clip an event at the very end belongs to the start of the next cycle.
        if (clip->loop && len > 0 && t >= len) t = std::fmod(t, len);
        bool inside = (closedStart ? t >= from : t > from) && (closedEnd ? t <= to : t < to);
        if (!inside) continue;
        // Collected before any call, because an operation may add or remove components while the
        // list is being walked. The handles let a target destroyed by an earlier call be skipped.
        std::vector<Ref<Component>> targets;
        for (auto& c : root->Components()) {
            if (c->IsDestroying()) continue;
            const TypeInfo* info = TypeRegistry::TypeOf(*c);
            if (info && info->FindMethod(ev.function)) targets.emplace_back(c.get());
        }
        if (targets.empty()) {
            Debug::LogWarning("animation event '" + ev.function + "' of '" + clip->name + "': no component of '" +
                              root->Name() + "' has it");
        }
        for (auto& r : targets) {
            if (Component* c = r.Get()) TypeRegistry::Call(*c, ev.function, ev.arg);
            if (play != play_) return false;
        }
        if (!root_.Get()) return false;
    }
    return true;
}

// True only on the call in which a non-looping clip reaches its end, and not if an event or a
// track write restarted or stopped the player meanwhile.
bool ClipPlayer::Advance(float dt) {
    if (!clip_ || finished_) return false;
    if (!root_.Get()) {
        Stop();
        return false;
    }
    // An event fires on the advance whose time window reaches it: windows are
    // (from, to], except that the first one after Start and the first of each new
    // cycle include their start. So each event fires exactly once per pass.
    const uint64_t play = play_;
    const float len = clip_->length;
    // Time never runs backwards: a negative product of `dt` and clip speed holds the pose.
    const float step = std::max(0.0f, dt * clip_->speed);
    bool closedStart = fresh_;
    fresh_ = false;
    float from = time_;
    float to = time_ + step;
    bool ended = false;
    // A looping clip without length takes the other branch and ends at once; in the loop below,
    // subtracting 0 would never finish.
    if (clip_->loop && len > 0) {
        // One turn per cycle boundary crossed. With length 2, time 1.5 and a step of 3, the
        // windows are 1.5 to 2, 0 to 2 and 0 to 0.5, and two cycles are added.
        while (to >= len) {
            // Returns without writing `time_`, which belongs to the new clip if an event called
            // Start.
            if (!FireEvents(from, len, closedStart, false, play)) return false;
            to -= len;
            from = 0;
            closedStart = true;
            ++cycles_;
        }
        if (!FireEvents(from, to, closedStart, true, play)) return false;
        time_ = to;
    } else {
        if (to >= len) {
            to = len;
            ended = true;
        }
        if (!FireEvents(from, to, closedStart, true, play)) return false;
        time_ = to;
        // Later advances return early, so the end is reported once; the Sample below still writes
        // the last pose.
        if (ended) finished_ = true;
    }
    // Comes after the events, so their handlers still see the pose of the previous advance.
    Sample();
    return ended && play == play_;
}

}  // namespace engine
