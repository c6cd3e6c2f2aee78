/*
 * Plays skeleton animations on numbered tracks, each with a current entry, a queue behind it and,
 * during a mix, the entry it blends from. Update moves the times, starts queued entries and fires
 * callbacks; Apply then writes the pose from those times without moving them. Tracks are applied
 * in index order, so a higher one writes over what a lower one set. Entries that leave a track go
 * through End, which keeps them alive until the next Update. Callbacks may change the tracks, so
 * Update looks at the current entry again after running them.
 */
#include "engine/motion/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {
const std::string kEmpty;

// Gives the shorter way round, within -180 to 180: 350 becomes -10 and -270 becomes 90.
float WrapDelta(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

const std::string& TrackEntry::AnimationName() const { return animation_ ? animation_->name : kEmpty; }

// With duration 1 and track time 2.5, a looping entry reads 0.5 and another holds at 1. A duration
// of 0 returns early, since fmod by 0 gives NaN.
float TrackEntry::AnimationTime() const {
    if (!animation_) return 0;
    const float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop_) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

// A looping entry counts as complete from the end of its first cycle on.
bool TrackEntry::IsComplete() const { return animation_ && trackTime_ >= animation_->duration; }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// A negative index means track 0. Growing the vector can move the tracks, so a reference does not
// outlast it; Update indexes tracks_ afresh for this reason.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0) track = 0;
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const SkeletonAnimationData& anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    // Points into data_, which this state keeps alive through its shared pointer.
    e->animation_ = &anim;
    e->track_ = std::max(0, track);
    e->loop_ = loop;
    e->mixDuration_ = data_->defaultMix;
    return e;
}

void AnimationState::Begin(TrackEntry& e) {
    e.started_ = true;
    if (e.onStart) e.onStart(e);
    if (onStart) onStart(e);
}

void AnimationState::End(std::shared_ptr<TrackEntry> e) {
    if (!e) return;
    // Stored before the callbacks run, so the entry outlives whatever they do to the track.
    ended_.push_back(e);
    if (e->onEnd) e->onEnd(*e);
    if (onEnd) onEnd(*e);
}

// An unknown name leaves the track as it was. The returned entry belongs to the track; its address
// holds until the Update after it has left.
TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationData* anim = data_->FindAnimation(name);
    if (!anim) {
        Debug::LogWarning("skeleton '" + data_->name + "': no animation '" + name + "'");
        return nullptr;
    }
    Track& t = TrackAt(track);
    auto entry = NewEntry(track, *anim, loop);
    // Set aside so that the queued entries are ended only once the new one is current.
    std::vector<std::shared_ptr<TrackEntry>> dropped = std::move(t.queue);
    t.queue.clear();
    std::shared_ptr<TrackEntry> old = t.current;
    if (old && old->delay_ > 0) old.reset();  // never shown: nothing to blend from
    if (old) {
        // Blend from where the old entry is now; what it was blending from is dropped.
        if (old->mixingFrom_) End(std::move(old->mixingFrom_));
        entry->mixingFrom_ = old;
    } else if (t.current) {
        // Only `old` was reset, so the waiting entry is still in t.current. It gets an end
        // callback although it never had a start.
        End(t.current);
    }
    t.current = entry;
    for (auto& d : dropped) End(d);
    Begin(*entry);
    return entry.get();
}

// A positive delay is a track time of the entry before it; zero or less counts back from that
// entry's end.
TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationData* anim = data_->FindAnimation(name);
    if (!anim) {
        Debug::LogWarning("skeleton '" + data_->name + "': no animation '" + name + "'");
        return nullptr;
    }
    Track& t = TrackAt(track);
    auto entry = NewEntry(track, *anim, loop);
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        // On an empty track the delay is a countdown that Update runs down. On a queued entry it
        // is the previous entry's track time, which does not count down.
        entry->delay_ = std::max(0.0f, delay);
        t.current = entry;
        if (entry->delay_ <= 0) Begin(*entry);
        return entry.get();
    }
    if (delay <= 0) {
        const float d = last->animation_->duration;
        if (d > 0) {
            // When the last one ends: its current cycle if it loops, less the mix.
            float end = last->loop_ ? d * (1 + std::floor(last->trackTime_ / d)) : std::max(d, last->trackTime_);
            // With duration 2, mix 0.25 and delay 0: a looping entry at track time 3 ends its
            // cycle at 4, giving 3.75; a non-looping one at 0.5 gives 1.75.
            delay += end - entry->mixDuration_;
        } else {
            // No length to wait for: the next entry is due at once.
            delay = last->trackTime_;
        }
        delay = std::max(0.0f, delay);
    }
    entry->delay_ = delay;
    t.queue.push_back(entry);
    return entry.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    // Emptied before any callback runs, so callbacks find a clear track and what they start on it
    // is not wiped.
    auto cur = std::move(t.current);
    auto queue = std::move(t.queue);
    t.current.reset();
    t.queue.clear();
    if (cur && cur->mixingFrom_) End(std::move(cur->mixingFrom_));
    End(cur);
    for (auto& q : queue) End(q);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::Advance(TrackEntry& e, float dt, bool fireEvents) {
    const float before = e.trackTime_;
    e.trackTime_ += dt * e.timeScale_;
    if (!fireEvents || !e.animation_) return;
    const float after = e.trackTime_;
    const float d = e.animation_->duration;
    // Events in (before, after]; the first advance includes time 0.
    auto fire = [&](float from, float to, bool closedStart, float offset) {
        for (const auto& ev : e.animation_->events) {
            // The offset moves an event from its place in the cycle to track time.
            float t = ev.time + offset;
            if ((closedStart ? t >= from : t > from) && t <= to) {
                if (e.onEvent) e.onEvent(e, ev);
                if (onEvent) onEvent(e, ev);
            }
        }
    };
    if (e.loop_ && d > 0) {
        // With duration 1, going from 0.75 to 2.25 covers cycles 0 to 2. An event at 0.5 fires
        // once, at 1.5, and completion fires twice, at 1 and 2.
        int c0 = static_cast<int>(std::floor(before / d));
        int c1 = static_cast<int>(std::floor(after / d));
        // Most animations have no events: no cycle to look through.
        if (!e.animation_->events.empty())
            for (int c = c0; c <= c1; ++c) fire(before, after, before == 0, float(c) * d);
        for (int c = c0 + 1; c <= c1; ++c) {
            if (e.onComplete) e.onComplete(e);
            if (onComplete) onComplete(e);
        }
    } else {
        // Track time runs on past the end, but events are looked for no further than the duration.
        fire(before, std::min(after, d), before == 0, 0);
        // True only for the step that crosses the end, so completion fires once. A zero duration
        // can never be crossed like this and has its own case below.
        if (before < d && after >= d) {
            if (e.onComplete) e.onComplete(e);
            if (onComplete) onComplete(e);
        } else if (d == 0 && before == 0 && after > 0) {
            if (e.onComplete) e.onComplete(e);
            if (onComplete) onComplete(e);
        }
    }
}

void AnimationState::Update(float dt) {
    ended_.clear();
    dt *= timeScale_;
    // Raw pointers: an entry taken off a track during this update goes through End,
    // which keeps it in ended_ until the next one, so none of these dangles (nor can
    // a new entry take a freed one's address and pass for it).
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* cur = tracks_[i].current.get();
        if (!cur) continue;
        float step = dt;
        if (cur->delay_ > 0) {  // queued on an empty track: waits before it shows
            cur->delay_ -= step;
            if (cur->delay_ > 0) continue;
            // The part of the step left after the wait: a delay of 0.1 and a step of 0.25 leave
            // 0.15 to play.
            step = -cur->delay_;
            cur->delay_ = 0;
            Begin(*cur);
            if (tracks_[i].current.get() != cur) continue;
        }
        if (TrackEntry* from = cur->mixingFrom_.get()) {
            // The entry being blended out keeps moving, but fires no events or completions.
            Advance(*from, step, false);
            cur->mixTime_ += step;
            if (cur->mixTime_ >= cur->mixDuration_) End(std::move(cur->mixingFrom_));
        }
        Advance(*cur, step, true);
        if (tracks_[i].current.get() != cur) continue;  // a callback replaced it
        // Start what was queued once the current entry reached the queued delay.
        while (!tracks_[i].queue.empty() && tracks_[i].current.get() == cur) {
            if (cur->trackTime_ < tracks_[i].queue.front()->delay_) break;
            std::shared_ptr<TrackEntry> next = std::move(tracks_[i].queue.front());
            tracks_[i].queue.erase(tracks_[i].queue.begin());
            // Held here: the end call below may run callbacks that change the track.
            std::shared_ptr<TrackEntry> held = tracks_[i].current;
            // How far the queued start was overshot, turned back into unscaled time: track time
            // 2.3, delay 2 and time scale 2 give 0.15. Both entries are advanced by it, so long
            // frames cause no drift.
            const float over = cur->timeScale_ > 0 ? (cur->trackTime_ - next->delay_) / cur->timeScale_ : 0;
            // Left above zero, the delay would be taken for a countdown once the entry is current.
            next->delay_ = 0;
            // One entry can be blended from at a time, so an unfinished older mix ends here.
            if (cur->mixingFrom_) End(std::move(cur->mixingFrom_));
            if (next->mixDuration_ > 0) {
                next->mixingFrom_ = std::move(held);
            } else {
                End(std::move(held));
            }
            tracks_[i].current = next;
            Begin(*next);
            if (tracks_[i].current != next) break;
            if (over > 0) {
                if (next->mixingFrom_) {
                    Advance(*next->mixingFrom_, over, false);
                    next->mixTime_ += over;
                }
                Advance(*next, over, true);
            }
            // Goes round again, so one long step can pass through several short queued entries.
            cur = next.get();
        }
    }
}

// Below alpha 1 it blends from what the skeleton already holds, so the order of calls decides the
// pose.
void AnimationState::ApplyEntry(Skeleton& s, const TrackEntry& e, float alpha, bool attachments) const {
    const SkeletonAnimationData* a = e.animation_;
    if (!a) return;
    const float time = e.AnimationTime();
    float v[4];
    for (const Timeline& tl : a->timelines) {
        tl.Evaluate(time, v);
        if (tl.kind == Timeline::Kind::Color) {
            Slot& sl = s.PoseSlot(tl.index);
            Color target{v[0], v[1], v[2], v[3]};
            sl.color = alpha >= 1 ? target : Color::Lerp(sl.color, target, alpha);
            continue;
        }
        Bone& b = s.PoseBone(tl.index);
        const BoneData& bd = *b.data;
        switch (tl.kind) {
            case Timeline::Kind::Rotate: {
                float target = bd.rotation + v[0];
                // Turns the short way: from 170 to a target of -170 at alpha 0.5 the bone goes to
                // 180, not back through 0.
                b.rotation = alpha >= 1 ? target : b.rotation + WrapDelta(target - b.rotation) * alpha;
                break;
            }
            case Timeline::Kind::Translate:
                b.x += (bd.x + v[0] - b.x) * alpha;
                b.y += (bd.y + v[1] - b.y) * alpha;
                break;
            case Timeline::Kind::Scale:
                b.scaleX += (bd.scaleX * v[0] - b.scaleX) * alpha;
                b.scaleY += (bd.scaleY * v[1] - b.scaleY) * alpha;
                break;
            default:
                break;
        }
    }
    // Attachments cannot be blended, so just one entry of a mix sets them.
    if (!attachments) return;
    for (const AttachmentTimeline& tl : a->attachments) {
        if (const std::string* name = tl.At(time)) s.KeyAttachment(tl.slot, *name);
    }
}

// Skips the same tracks as Apply and works out the same alpha, so the two must change together.
// After a false result `out` is incomplete.
bool AnimationState::Showing(std::vector<Shown>& out) const {
    out.clear();
    bool timeless = true;
    for (const Track& t : tracks_) {
        const TrackEntry* cur = t.current.get();
        if (!cur || cur->delay_ > 0) continue;
        Shown s;
        s.cur = cur->animation_;
        timeless = timeless && cur->animation_ && cur->animation_->timeless && cur->AnimationTime() >= 0;
        if (const TrackEntry* from = cur->mixingFrom_.get()) {
            s.from = from->animation_;
            s.alpha = cur->mixDuration_ > 0 ? std::min(1.0f, cur->mixTime_ / cur->mixDuration_) : 1.0f;
            s.fromShows = s.alpha < from->attachmentThreshold_;
            timeless = timeless && from->animation_ && from->animation_->timeless && from->AnimationTime() >= 0;
        }
        if (!timeless) return false;  // what it shows then is never compared
        out.push_back(s);
    }
    return timeless;
}

// Compares only what Showing lists, not the skeleton or the fromSetup value of the last Apply; a
// caller that changes those must pose again.
bool AnimationState::RepeatsLastPose() const {
    if (!lastTimeless_) return false;
    return Showing(shownScratch_) && shownScratch_ == lastShown_;
}

void AnimationState::Apply(Skeleton& skeleton, bool fromSetup) const {
    lastTimeless_ = Showing(lastShown_);
    skeleton.BeginPose(fromSetup);
    for (const Track& t : tracks_) {
        const TrackEntry* cur = t.current.get();
        if (!cur || cur->delay_ > 0) continue;
        const TrackEntry* from = cur->mixingFrom_.get();
        if (from) {
            float alpha = cur->mixDuration_ > 0 ? std::min(1.0f, cur->mixTime_ / cur->mixDuration_) : 1.0f;
            bool fromShows = alpha < from->attachmentThreshold_;
            // The old entry goes on at full strength and the new one over it. With 0.05 of a 0.2
            // mix done, alpha is 0.25, and a threshold of 0.5 still shows the old attachments.
            ApplyEntry(skeleton, *from, 1.0f, fromShows);
            ApplyEntry(skeleton, *cur, alpha, !fromShows);
        } else {
            ApplyEntry(skeleton, *cur, 1.0f, true);
        }
    }
    skeleton.EndPose();
}

}  // namespace engine
