/*
 * Plays one clip at a time from an animation set that is either handed in or loaded from `clips`
 * on first need. Both Play calls make sure of the set and end in the ClipPlayer, which
 * TickAnimation then moves on by scaled or unscaled time. Enabling registers the component with
 * the AnimationSystem; disabling or destroying it takes it off again.
 */
#include "engine/motion/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animation::SetClips(std::shared_ptr<const AnimationSet> set) {
    player_.Stop();
    set_ = std::move(set);
    // Counts as loaded, so the `clips` path never replaces a set given by code.
    loadTried_ = true;
}

void Animation::EnsureLoaded() {
    if (loadTried_) return;
    // Marked before the attempt: a failed load is reported once, not on every Play.
    loadTried_ = true;
    if (clips.empty()) return;
    std::string error;
    set_ = AnimationSet::Load(clips, &error);
    if (!set_) Debug::LogFault("Animation on '" + gameObject().Name() + "': " + error);
}

void Animation::Play() {
    EnsureLoaded();
    if (!set_ || set_->clips.empty()) {
        Debug::LogWarning("Animation on '" + gameObject().Name() + "': no clip to play");
        return;
    }
    Play(clip.empty() ? set_->clips.front()->name : clip);
}

bool Animation::Play(const std::string& name) {
    EnsureLoaded();
    auto c = set_ ? set_->Share(name) : nullptr;
    if (!c) {
        Debug::LogWarning("Animation on '" + gameObject().Name() + "': no clip '" + name + "'");
        return false;
    }
    player_.Start(std::move(c), gameObject(), 0);
    return true;
}

void Animation::Stop() { player_.Stop(); }

bool Animation::IsPlaying(const std::string& name) const { return player_.Playing() && player_.Clip()->name == name; }

void Animation::Awake() { EnsureLoaded(); }

void Animation::OnEnable() {
    AnimationSystem::Get().Register(*this, *this);
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
    player_.Stop();
}

void Animation::OnDestroy() {
    if (auto* s = AnimationSystem::Find()) s->Unregister(*this);
}

void Animation::TickAnimation(float scaledDt, float unscaledDt) {
    if (player_.Playing()) player_.Advance(unscaledTime ? unscaledDt : scaledDt);
}

}  // namespace engine
