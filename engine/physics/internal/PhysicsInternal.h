#pragma once
// Book-keeping shared by the physics .cpp files. Box2D types are only named here, never
// included: nothing outside engine/physics/*.cpp sees Box2D.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

namespace detail {

struct ColliderRec;

struct BodyRec {
    uint32_t id = 0;
    size_t index = 0;  // in the world's body list
    b2Body* body = nullptr;
    Rigidbody2D* rb = nullptr;  // null: the internal static body of one collider without a body
    Transform* tf = nullptr;    // the transform the body mirrors
    uint64_t chain = 0;         // ChainHash(tf) when last synchronised
    uint64_t links = 0;         // ChainLinks(tf) when its colliders were last resolved
    std::vector<ColliderRec*> colliders;
    size_t offBody = 0;  // of them, those on a transform other than tf
    // Rigidbody2D fields as last applied.
    int type = -1;
    float gravityScale = 1, mass = 1, linearDrag = 0, angularDrag = 0;
    bool fixedRotation = false, bullet = false;
    // Pose before the step, to tell whether the step moved the body.
    float preX = 0, preY = 0, preAngle = 0;
    // A MovePosition/MoveRotation in progress for this step.
    bool moveTarget = false, rotTarget = false;
    float targetX = 0, targetY = 0, targetAngle = 0;
    float savedVx = 0, savedVy = 0, savedW = 0;
    // The angle last read off tf's world rotation, and that rotation's bits: a body moved
    // along its track keeps its turn, and the angle takes a turn of a vector and an atan2.
    Quat angleOf;
    float angle = 0;
    bool angleKnown = false;
};

struct ColliderRec {
    uint32_t id = 0;
    size_t index = 0;  // in the world's collider list
    Collider2D* col = nullptr;
    Transform* tf = nullptr;  // the collider's own, kept: the sync reads it for every collider
    BodyRec* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    uint64_t chain = 0;  // transforms from the collider up to its body's (exclusive)
    uint64_t links = 0;  // ChainLinks of the same, when its body was last resolved
    Vec2 builtScale;
    int layer = 0;
    // Its pose was set by code at least once: tested here against static and kinematic
    // colliders, which Box2D never pairs.
    bool moved = false;
    // Counts every build, move and removal of its fixtures.
    uint32_t shapeVersion = 0;
    // What the pair search against static colliders saw of it on the last step: a pair of
    // two colliders that still look the same touches as it did then.
    struct Seen {
        const BodyRec* body = nullptr;
        float x = 0, y = 0, s = 0, c = 0;  // the body's pose
        int type = -1;                     // the Box2D body type
        int layer = 0;
        uint32_t shape = 0;
        bool moved = false;
        bool operator==(const Seen&) const = default;
    };
    Seen seen;
    bool changed = true;  // since the last step's search
    // Something the search's Seen holds may have changed since it last looked (set where
    // the world moves a body, changes its type or the collider's fixtures, layer or body).
    bool touched = true;
    bool dirty = false;    // its pairs are tested again this step
    size_t nearFirst = 0;  // changed: its first range of nearby proxies in this step's search
};

// Changes whenever any transform from `t` up to (not including) `stop` changes, or the
// chain itself changes.
uint64_t ChainHash(const Transform* t, const Transform* stop = nullptr);
// Changes only when the chain itself changes (a transform put under another parent): what
// decides which body a collider belongs to.
uint64_t ChainLinks(const Transform* t, const Transform* stop = nullptr);
// Rotation about z of a transform's world rotation, radians (from its x axis).
float ZAngle(const Transform& t);
float ZAngle(Quat worldRotation);

}  // namespace detail
}  // namespace engine
