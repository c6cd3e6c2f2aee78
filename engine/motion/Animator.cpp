/*
 * Maps state names to clips of one animation set and hands them to a ClipPlayer per layer, which
 * does the timing and writes the values. Awake, OnEnable and Play load the set on demand; OnEnable
 * also registers for ticks and starts default states. TickAnimation then advances the layers and
 * follows a finished clip to its `next`.
 */
#include "engine/motion/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimationSet> set) {
    for (auto& l : layers_) l.Stop();
    set_ = std::move(set);
    // A set given by hand counts as loaded, so EnsureLoaded will not replace it with the one
    // `controller` names.
    loadTried_ = true;
    layers_.assign(set_ ? set_->layers.size() : 1, ClipPlayer{});
    // While disabled nothing starts here; the layers are left without a clip, so OnEnable starts
    // their defaults.
    if (set_ && IsActiveAndEnabled()) {
        for (size_t i = 0; i < set_->layers.size(); ++i)
            if (!set_->layers[i].defaultClip.empty()) Play(set_->layers[i].defaultClip, static_cast<int>(i));
    }
}

void Animator::EnsureLoaded() {
    if (loadTried_) return;
    // Marked before the attempt, so a bad path is logged once and not tried again on each Play.
    loadTried_ = true;
    if (controller.empty()) return;
    std::string error;
    auto set = AnimationSet::Load(controller, &error);
    if (!set) {
        Debug::LogFault("Animator on '" + gameObject().Name() + "': " + error);
        return;
    }
    set_ = set;
    layers_.assign(set_->layers.size(), ClipPlayer{});
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureLoaded();
    if (layer < 0) layer = 0;
    auto clip = set_ ? set_->Share(state) : nullptr;
    if (!clip) {
        Debug::LogWarning("Animator on '" + gameObject().Name() + "': no state '" + state + "'");
        return;
    }
    if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
    // A fraction of the clip's length: 0.25 of a 2 second clip starts at 0.5 seconds.
    const float start = normalizedTime * clip->length;
    layers_[static_cast<size_t>(layer)].Start(std::move(clip), gameObject(), start);
}

void Animator::Stop() {
    for (auto& l : layers_) l.Stop();
}

// Looks only at the set already held and does not load `controller`, so it is false for every name
// until something else has loaded it.
bool Animator::HasState(const std::string& state) const { return set_ && set_->Find(state); }

std::string Animator::CurrentState(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
    const AnimationClip* c = layers_[static_cast<size_t>(layer)].Clip();
    return c ? c->name : std::string();
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0;
    return layers_[static_cast<size_t>(layer)].NormalizedTime();
}

bool Animator::IsPlaying(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layers_.size() && layers_[static_cast<size_t>(layer)].Playing();
}

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }

void Animator::Awake() { EnsureLoaded(); }

void Animator::OnEnable() {
    EnsureLoaded();
    AnimationSystem::Get().Register(*this, *this);
    if (!set_) return;
    // A layer that already holds a clip, from a Play made before enabling, keeps it.
    for (size_t i = 0; i < set_->layers.size() && i < layers_.size(); ++i) {
        if (!layers_[i].HasClip() && !set_->layers[i].defaultClip.empty())
            Play(set_->layers[i].defaultClip, static_cast<int>(i));
    }
}

void Animator::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
    // Like a fresh start: enabling again plays the default states, unless Play comes first.
    for (auto& l : layers_) l.Stop();
}

void Animator::OnDestroy() {
    // Does nothing if OnDisable has already unregistered us, as no entry matches any more.
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
}

void Animator::TickAnimation(float scaledDt, float unscaledDt) {
    const float dt = (unscaledTime ? unscaledDt : scaledDt) * speed;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (!layers_[i].Playing()) continue;
        const AnimationClip* clip = layers_[i].Clip();
        bool ended = layers_[i].Advance(dt);
        // Events may have disabled us or changed the layers.
        if (!IsActiveAndEnabled() || i >= layers_.size()) return;
        // The next state starts at its beginning: time left over from this step is dropped, and
        // its first advance comes with the next tick. If an event has put another clip on the
        // layer, that one stays.
        if (ended && clip && !clip->next.empty() && layers_[i].Clip() == clip) Play(clip->next, static_cast<int>(i));
    }
}

}  // namespace engine
