#pragma once
// What the world skeleton (SkeletonAnimation) and the interface one (SkeletonGraphic)
// share: the data, the posed skeleton, its animation state, the sprites of its parts
// and the authored start-up settings.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/AnimationState.h"
#include "engine/motion/Skeleton.h"

namespace engine {

class Sprite;

class SkeletonInstance {
public:
    // Builds the skeleton and its state; `skin` and `animation` may be empty.
    void Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin, const std::string& animation,
                    bool loop);
    // Loads by path; false with a log line naming `owner` when it cannot.
    bool Load(const std::string& path, const std::string& owner);
    // The components' lazy start: loads `path` on the first call only (Initialize counts as
    // one). A skeleton that is missing or fails to load (logged as "<kind> on '<owner>': <error>")
    // becomes an empty one, so code asking for its state does not crash.
    void EnsureLoaded(const std::string& path, const std::string& skin, const std::string& animation, bool loop,
                      const char* kind, const std::string& owner);
    bool Valid() const { return skeleton_ != nullptr; }

    // Every way to the skeleton or its state brings the pose up to date first: a Tick only
    // moves the animations on, and the pose is built when something looks at it.
    // Handing the skeleton out for changes means the next Tick poses it again.
    Skeleton& GetSkeleton() {
        PoseIfStale();
        posed_ = false;
        return *skeleton_;
    }
    // For drawing and reading: the pose of the animations as they stand.
    const Skeleton& Posed() {
        PoseIfStale();
        return *skeleton_;
    }
    // The state may be changed through it: the pose of the tracks before that comes first.
    AnimationState& State() {
        PoseIfStale();
        return *state_;
    }

    bool SetSkin(const std::string& name, const std::string& owner);
    // Back to the setup pose, and no track keeps what it last wrote.
    void SetToSetupPose();
    // Moves the animations on (their events and callbacks fire); the skeleton is posed
    // from them when it is next read.
    void Tick(float dt);
    // Re-poses from the current tracks without moving time (after a skin change).
    void Pose();

    // The sprite of an attachment, loaded on first use; null (logged once) when broken.
    Sprite* SpriteFor(const AttachmentData& a);
    // The sprite of the attachment in `slot` and its corners in skeleton units (bottom-left,
    // top-left, top-right, bottom-right); null when the slot shows nothing or the sprite is broken.
    Sprite* PartQuad(size_t slot, Vec2 corner[4]);

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    // Per slot, the part whose sprite was last drawn there and that sprite: a drawn slot
    // mostly shows the same part, found without a search of `sprites_` by name.
    struct DrawnPart {
        const AttachmentData* attachment = nullptr;
        Sprite* sprite = nullptr;
    };
    std::vector<DrawnPart> drawn_;
    bool loadTried_ = false;
    // The skeleton shows what the last Pose made of the tracks, untouched since.
    bool posed_ = false;
    // The tracks moved since the last Pose: the skeleton is to be posed before it is read.
    bool stale_ = false;
    void PoseIfStale() {
        if (stale_) Pose();
    }
};

}  // namespace engine
