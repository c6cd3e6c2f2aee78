/*
 * Runs 2D physics on a Box2D world and keeps it in line with the scene. A Rigidbody2D, or a
 * collider with none above it, gets a BodyRec with a Box2D body, and a collider gets a ColliderRec
 * with its fixtures. A step syncs changes in, applies forces and moves, lets Box2D solve, writes
 * poses back, tests the pairs Box2D leaves out and turns contact changes into events. Box2D's
 * callbacks just keep books; user hooks run later, from Deliver. Queries read the same fixtures,
 * after a sync if the settings ask for one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedHook.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

using detail::BodyRec;
using detail::ColliderRec;

namespace detail {

// Folds the address and version of each transform from t up to, but not including, `stop` into one
// number. A new version or a new parent on the way gives a different result, so callers detect
// movement by comparing two numbers. With no `stop` the walk goes on to the root.
uint64_t ChainHash(const Transform* t, const Transform* stop) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->Parent()) {
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
        h = (h ^ t->Version()) * 1099511628211ull;
    }
    return h;
}

// Like ChainHash without the versions: it changes when objects are hung under other parents, not
// when they merely move. SyncIn uses it to see whether a collider may now belong to another body.
uint64_t ChainLinks(const Transform* t, const Transform* stop) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->Parent())
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    // Where the walk ended: at `stop`, or at a root when the chain no longer reaches it.
    return (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
}

float ZAngle(const Transform& t) { return ZAngle(t.Rotation()); }

// Rotates the x axis and measures its direction in the plane. The result is in radians from -pi to
// pi, and is defined this way even when the rotation also tilts out of the plane.
float ZAngle(Quat q) {
    Vec3 x = q.Rotate({1, 0, 0});
    return std::atan2(x.y, x.x);
}

}  // namespace detail

namespace {

// Rays without a length limit are cast this far; hits are refined on a short segment, so
// the length costs no precision.
constexpr float kLongRay = 1.0e6f;

// BuildFixtures stores the collider's record in the fixture's user data, and this reads it back.
// Callers test the result for null.
ColliderRec* RecOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Anything other than Kinematic and Static is treated as dynamic.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Puts the smaller id in the high half, so both orders give one key: ids 9 and 4, or 4 and 9,
// become (4 << 32) | 9. The pair map is sorted by this key, so Collect visits pairs in order of
// their lower id.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Distance between the cores of two shapes, against their radii (circles only: polygon
// skins are a solver detail and must not fatten queries).
float CoreRadius(const b2Shape* s) { return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f; }

bool ExactOverlap(const b2Shape* a, int ia, const b2Transform& xa, const b2Shape* b, int ib, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(a, ia);
    in.proxyB.Set(b, ib);
    in.transformA = xa;
    in.transformB = xb;
    // With this on, Box2D would count a polygon's skin as well, and shapes would touch before
    // their outlines meet.
    in.useRadii = false;
    b2SimplexCache cache;
    // Zero starts the search cold; b2Distance would otherwise read the rest of the cache, which is
    // not filled in.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= CoreRadius(a) + CoreRadius(b) + 1e-6f;
}

// Whether two shapes' broad-phase boxes come within `margin` of each other. A box holds
// its shape with its radius (a polygon's skin, a circle's disc) at the body's pose, so
// two shapes whose boxes stay farther apart than the float error of their corners
// cannot pass ExactOverlap, whose tolerance is far below `margin`.
constexpr float kNearBoxes = 1e-3f;
// On each axis the gap is one box's lower bound minus the other's upper bound, and a negative gap
// means overlap. With one box ending at x = 1 and the other starting at 1.0005, the gap passes a
// margin of 0.001; starting at 1.01 it does not.
bool BoxesNear(const b2AABB& a, const b2AABB& b, float margin) {
    return b.lowerBound.x - a.upperBound.x <= margin && a.lowerBound.x - b.upperBound.x <= margin &&
           b.lowerBound.y - a.upperBound.y <= margin && a.lowerBound.y - b.upperBound.y <= margin;
}

// A contact manifold for a pair Box2D does not collide itself.
bool Manifold(b2Manifold* m, const b2Shape* a, int ia, const b2Transform& xa, const b2Shape* b, int ib,
              const b2Transform& xb, bool* flipped) {
    *flipped = false;
    // If no branch below fits the two types, as for edge against edge, the count stays 0 and the
    // result is false.
    m->pointCount = 0;
    auto ta = a->GetType(), tb = b->GetType();
    // Order so that the richer shape comes first, as Box2D's functions expect.
    auto rank = [](b2Shape::Type t) {
        return t == b2Shape::e_edge || t == b2Shape::e_chain ? 0 : t == b2Shape::e_polygon ? 1 : 2;
    };
    // Edges rank 0, polygons 1 and circles 2, so circle against edge is turned into edge against
    // circle. The caller learns of it through `flipped`, because the normal then runs the other
    // way.
    if (rank(ta) > rank(tb)) {
        std::swap(a, b);
        std::swap(ia, ib);
        std::swap(ta, tb);
        *flipped = true;
    }
    const b2Transform& xA = *flipped ? xb : xa;
    const b2Transform& xB = *flipped ? xa : xb;
    b2EdgeShape edge;
    // The collide functions take single edges, so child `ia` is copied out of the chain. The copy
    // is declared outside the block because `a` points at it until the end of the function.
    if (ta == b2Shape::e_chain) {
        static_cast<const b2ChainShape*>(a)->GetChildEdge(&edge, ia);
        a = &edge;
        ta = b2Shape::e_edge;
    }
    b2EdgeShape edgeB;
    if (tb == b2Shape::e_chain) {
        static_cast<const b2ChainShape*>(b)->GetChildEdge(&edgeB, ib);
        b = &edgeB;
        tb = b2Shape::e_edge;
    }
    if (ta == b2Shape::e_edge && tb == b2Shape::e_circle)
        b2CollideEdgeAndCircle(m, static_cast<const b2EdgeShape*>(a), xA, static_cast<const b2CircleShape*>(b), xB);
    else if (ta == b2Shape::e_edge && tb == b2Shape::e_polygon)
        b2CollideEdgeAndPolygon(m, static_cast<const b2EdgeShape*>(a), xA, static_cast<const b2PolygonShape*>(b), xB);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
        b2CollidePolygonAndCircle(m, static_cast<const b2PolygonShape*>(a), xA, static_cast<const b2CircleShape*>(b),
                                  xB);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
        b2CollidePolygons(m, static_cast<const b2PolygonShape*>(a), xA, static_cast<const b2PolygonShape*>(b), xB);
    else if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
        b2CollideCircles(m, static_cast<const b2CircleShape*>(a), xA, static_cast<const b2CircleShape*>(b), xB);
    return m->pointCount > 0;
}

}  // namespace

// What an Enter event tells about a contact. It is captured when the contact is found and kept
// until Collect, since the velocities at the contact may have changed by then.
struct ContactInfo {
    std::vector<ContactPoint2D> points;  // normals point from a to b
    Vec2 velA, velB;
};

// All the state behind PhysicsWorld. It is itself Box2D's contact listener and filter, so the
// callbacks reach the pair table directly.
struct PhysicsWorld::Impl : public b2ContactListener, public b2ContactFilter {
    // One entry for two colliders, however many of their fixtures meet. The pair touches while
    // Box2D counts at least one contact or CustomPairs marked it in the current step. Collect
    // turns changes of that state into events and erases the entry once the two are apart.
    struct Pair {
        uint32_t a = 0, b = 0;      // collider ids, a < b
        ColliderRec* ra = nullptr;  // pairs go with either collider, so these stay valid
        ColliderRec* rb = nullptr;
        int b2Count = 0;  // touching Box2D contacts (one per fixture pair)
        // The step on which CustomPairs last found the pair touching. Comparing it with `steps`
        // saves clearing a flag on each pair. The start value -1 matches neither the current step
        // nor the one before, as `steps` is at least 1 when pairs are tested.
        int64_t customStep = -1;
        // Set when an Enter is queued; from then on an Exit is owed when the contact ends.
        bool reported = false;
        // Settled when the pair is made. Rebuild takes a collider out and adds it again when its
        // trigger flag changes, so that a new pair gets the new kind.
        bool trigger = false;
        bool haveInfo = false;
        ContactInfo info;
    };
    enum class Kind { Enter, Stay, Exit };
    // Holds Refs to the colliders and not their records, since a handler may destroy a collider
    // while later events about it still wait. Deliver skips an event whose Ref has come up empty.
    struct Event {
        Kind kind;
        bool trigger;
        uint64_t key;
        Ref<Collider2D> a, b;
        ContactInfo info;
    };

    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<std::unique_ptr<BodyRec>> bodies;
    // The bodies of Rigidbody2D components, in the order of `bodies`: the steps' work before
    // and after Box2D's is theirs alone, and most bodies are the static ones of colliders
    // without a body. Made again after a body is added or removed.
    std::vector<BodyRec*> ruled;
    bool ruledStale = true;
    // Makes the list again only when NewBody or DeleteBody has marked it stale, and reuses its
    // storage.
    const std::vector<BodyRec*>& Ruled() {
        if (ruledStale) {
            ruled.clear();
            for (auto& up : bodies)
                if (up->rb) ruled.push_back(up.get());
            ruledStale = false;
        }
        return ruled;
    }
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::map<uint64_t, Pair> pairs;
    std::vector<Event> queue;
    // True while Deliver runs. A collider removed by a handler then leaves its Exit in the queue
    // for the loop already under way.
    bool dispatching = false;
    int64_t steps = 0;
    uint32_t nextId = 1;
    float lastDt = 0.02f;
    // Work lists kept for their capacity; what they hold between calls has no meaning.
    std::vector<ColliderShape> shapeScratch;
    std::vector<b2Vec2> polyScratch;
    std::vector<b2Fixture*> foundScratch;
    std::vector<ColliderRec*> hitScratch;

    Impl() {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAutoClearForces(true);
        world.SetAllowSleeping(true);
        world.SetContinuousPhysics(true);
        world.SetGravity(b2Vec2(Physics2D::Settings().gravity.x, Physics2D::Settings().gravity.y));
    }

    // Components can outlive the world, so their back pointers are cleared here; they would
    // otherwise point at freed records. Bodies made for lone colliders have no component to clear.
    ~Impl() override {
        for (auto& c : colliders) c->col->rec_ = nullptr;
        for (auto& b : bodies)
            if (b->rb) b->rb->rec_ = nullptr;
    }

    // ---- Box2D callbacks (inside Step or fixture destruction: book-keeping only) ----

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        ColliderRec* a = RecOf(fa);
        ColliderRec* b = RecOf(fb);
        // Fixtures of one collider do not meet each other; past that, the layer matrix decides.
        // CustomPairs asks here too, so both kinds of contact obey the same rule.
        if (!a || !b || a == b) return false;
        return Physics2D::Settings().LayersCollide(a->col->Layer(), b->col->Layer());
    }

    // Finds the pair or makes it, with the lower id as `a` whatever the order of the arguments.
    // The direction of stored normals and the sides of events depend on that order. One trigger
    // among the two makes the whole pair a trigger.
    Pair& GetPair(ColliderRec* a, ColliderRec* b) {
        uint64_t key = PairKey(a->id, b->id);
        auto it = pairs.find(key);
        if (it != pairs.end()) return it->second;
        Pair& p = pairs[key];
        if (a->id > b->id) std::swap(a, b);
        p.a = a->id;
        p.b = b->id;
        p.ra = a;
        p.rb = b;
        p.trigger = a->col->isTrigger || b->col->isTrigger;
        return p;
    }

    // Stores points, normal and velocities in the pair's a-to-b order. For ids 4 and 9 with
    // Box2D's A being 9, a normal of (0, 1) from 9 to 4 is stored as (0, -1), and the two
    // velocities change places.
    static void CaptureInfo(Pair& p, ColliderRec* recA, const b2WorldManifold& wm, int count, b2Body* bodyA,
                            b2Body* bodyB) {
        // Box2D's A may be the pair's b: keep the pair's own order.
        bool swap = recA->id != p.a;
        Vec2 n{wm.normal.x, wm.normal.y};
        if (swap) n = -n;
        p.info.points.clear();
        for (int i = 0; i < count; ++i)
            p.info.points.push_back({{wm.points[i].x, wm.points[i].y}, n, wm.separations[i]});
        // Without a contact point, both velocities are read at the centre of mass of bodyA.
        b2Vec2 at = count > 0 ? wm.points[0] : bodyA->GetWorldCenter();
        b2Vec2 va = bodyA->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 vb = bodyB->GetLinearVelocityFromWorldPoint(at);
        p.info.velA = swap ? Vec2{vb.x, vb.y} : Vec2{va.x, va.y};
        p.info.velB = swap ? Vec2{va.x, va.y} : Vec2{vb.x, vb.y};
        p.haveInfo = true;
    }

    void BeginContact(b2Contact* c) override {
        ColliderRec* a = RecOf(c->GetFixtureA());
        ColliderRec* b = RecOf(c->GetFixtureB());
        if (!a || !b) return;
        Pair& p = GetPair(a, b);
        // The count must rise on each call, so it stands first in the condition. Details are taken
        // for the first contact of a solid pair not yet announced; trigger events carry none.
        if (p.b2Count++ == 0 && !p.reported && !p.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            CaptureInfo(p, a, wm, c->GetManifold()->pointCount, c->GetFixtureA()->GetBody(),
                        c->GetFixtureB()->GetBody());
        }
    }

    void EndContact(b2Contact* c) override {
        ColliderRec* a = RecOf(c->GetFixtureA());
        ColliderRec* b = RecOf(c->GetFixtureB());
        if (!a || !b) return;
        auto it = pairs.find(PairKey(a->id, b->id));
        // The pair itself is left in place, because an Exit may still be owed; Collect or Remove
        // erases it. The test keeps the count from falling below zero.
        if (it != pairs.end() && it->second.b2Count > 0) --it->second.b2Count;
    }

    // ---- bodies and fixtures ----

    // What the pair search remembers of these colliders may have changed (their body moved
    // or changed type): it looks at them again.
    static void Touch(BodyRec* b) {
        for (ColliderRec* c : b->colliders) c->touched = true;
    }

    // Wakes the bodies listed as contacts of this one. Box2D does not solve sleeping bodies, so
    // one resting on a support that is moved or reshaped by hand might otherwise not notice.
    static void WakeTouching(b2Body* body) {
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    }

    // Creates the body where its transform stands now and copies the settings into the record,
    // where ApplySettings later compares them with the fields. A null `rb` makes a static body for
    // a collider without one. Watch() puts the transform among those whose changes SyncIn counts.
    BodyRec* NewBody(Transform& tf, Rigidbody2D* rb) {
        auto rec = std::make_unique<BodyRec>();
        rec->id = nextId++;
        rec->rb = rb;
        rec->tf = &tf;
        b2BodyDef def;
        Vec3 p = tf.Position();
        def.position.Set(p.x, p.y);
        def.angle = detail::ZAngle(tf);
        def.type = rb ? ToB2(rb->bodyType) : b2_staticBody;
        if (rb) {
            def.gravityScale = rb->gravityScale;
            def.fixedRotation = rb->FreezeRotation();
            def.linearDamping = rb->linearDrag;
            def.angularDamping = rb->angularDrag;
            def.bullet = rb->isBullet;
            // Picks up the velocities the component holds from before it had this body, such as
            // those saved by RemoveRigidbody. The angular one is in degrees there and in radians
            // in Box2D: 180 becomes about 3.14.
            def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
            def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
            rec->type = static_cast<int>(rb->bodyType.Get());
            rec->gravityScale = rb->gravityScale;
            rec->fixedRotation = def.fixedRotation;
            rec->linearDrag = rb->linearDrag;
            rec->angularDrag = rb->angularDrag;
            rec->bullet = rb->isBullet;
            rec->mass = rb->mass;
        }
        rec->body = world.CreateBody(&def);
        tf.Watch();
        // Remembers the pose just used, so that the next sync does not take it for a movement.
        rec->chain = detail::ChainHash(&tf);
        rec->links = detail::ChainLinks(&tf);
        rec->index = bodies.size();
        BodyRec* raw = rec.get();
        bodies.push_back(std::move(rec));
        ruledStale = true;
        return raw;
    }

    // Moves the last record into the freed slot, so nothing is shifted, but the order of `bodies`
    // changes and the moved record needs its new index. Neighbours are woken first, because
    // destroying the body also drops the contact list that WakeTouching walks. `b` is freed on
    // return.
    void DeleteBody(BodyRec* b) {
        WakeTouching(b->body);
        world.DestroyBody(b->body);
        size_t i = b->index;
        if (i + 1 != bodies.size()) {
            bodies[i] = std::move(bodies.back());
            bodies[i]->index = i;
        }
        bodies.pop_back();
        ruledStale = true;
    }

    // Box2D works out mass from density and area whenever fixtures are added or the body type
    // changes. This puts the component's own mass in its place, so it has to run again after such
    // changes. A mass of zero or less counts as 1.
    void ApplyMass(BodyRec* b) {
        if (!b->rb || b->body->GetType() != b2_dynamicBody) return;
        float want = b->rb->mass > 0 ? b->rb->mass.Get() : 1.0f;
        b2MassData md;
        b->body->GetMassData(&md);
        if (md.mass <= 0) {
            // No collider gives no mass, and a massless body ignores gravity: an anvil
            // switched to dynamic must still fall.
            md.mass = want;
            md.center.SetZero();
            md.I = 0;
            b->body->SetMassData(&md);
        } else if (md.mass != want) {
            // Inertia is scaled along with the mass, which keeps the distribution given by the
            // shapes: from 2 to 6 it is multiplied by 3.
            md.I *= want / md.mass;
            md.mass = want;
            b->body->SetMassData(&md);
        }
        // Keeps the field's own value and not `want`, so that a mass of 0 compares equal at the
        // next sync and is not applied again.
        b->mass = b->rb->mass;
    }

    // The body follows its transform; true when it moved.
    bool SyncPose(BodyRec* b) {
        Vec3 p = b->tf->Position();
        const Quat q = b->tf->Rotation();
        // The angle is worked out again only when the bytes of the rotation differ, which spares a
        // body that merely slides.
        if (!b->angleKnown || std::memcmp(&q, &b->angleOf, sizeof q) != 0) {
            b->angle = detail::ZAngle(q);
            b->angleOf = q;
            b->angleKnown = true;
        }
        const float a = b->angle;
        const b2Transform& xf = b->body->GetTransform();
        // Comparing sine and cosine makes angles a full turn apart count as equal. A change in z
        // alone ends here too, so the body is neither set again nor woken.
        if (xf.p.x == p.x && xf.p.y == p.y && std::fabs(xf.q.s - std::sin(a)) < 1e-6f &&
            std::fabs(xf.q.c - std::cos(a)) < 1e-6f)
            return false;
        b->body->SetTransform(b2Vec2(p.x, p.y), a);
        Touch(b);
        // Box2D makes no contacts between two bodies that are not dynamic. The mark lets
        // CustomPairs test a static body that was moved by its transform.
        if (b->body->GetType() == b2_staticBody) {
            for (ColliderRec* c : b->colliders) c->moved = true;
        } else {
            b->body->SetAwake(true);
        }
        WakeTouching(b->body);
        return true;
    }

    // Wakes the neighbours while the contacts still exist. Destroying the fixtures makes Box2D
    // call EndContact, which lowers the pair counts, but the pair entries stay. A collider rebuilt
    // before the next Collect and still touching therefore causes no Exit and no second Enter. The
    // new shape version makes CustomPairs look at it again.
    void DestroyFixtures(ColliderRec* c) {
        if (c->body && !c->fixtures.empty()) {
            WakeTouching(c->body->body);
            for (b2Fixture* f : c->fixtures) c->body->body->DestroyFixture(f);
        }
        c->fixtures.clear();
        ++c->shapeVersion;
        c->touched = true;
    }

    static bool ValidPolygon(std::vector<b2Vec2>& pts) {
        // Box2D quietly turns degenerate input into a unit box; refuse it here instead.
        std::vector<b2Vec2> kept;
        // Points closer together than this are taken as one. `pts` receives the welded list on
        // success and stays as it was on failure.
        const float weld = 0.5f * b2_linearSlop;
        for (auto& p : pts) {
            bool dup = false;
            for (auto& k : kept)
                if (b2DistanceSquared(p, k) < weld * weld) dup = true;
            if (!dup) kept.push_back(p);
        }
        if (kept.size() < 3 || kept.size() > b2_maxPolygonVertices) return false;
        float area = 0;
        // Sums twice the signed area, and fabs accepts either winding. A unit square gives 2;
        // three points on one line give 0 and are refused.
        for (size_t i = 0; i < kept.size(); ++i) area += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
        if (std::fabs(area) < 1e-6f) return false;
        pts = kept;
        return true;
    }

    // Makes a fixture for each usable shape and records the scale, layer, chain and fields it was
    // built from, which SyncIn compares later. Old fixtures must be gone, as new ones are
    // appended. Shapes that are too small or degenerate are left out, so a collider can end up
    // with none.
    void BuildFixtures(ColliderRec* c) {
        Collider2D& col = *c->col;
        BodyRec* b = c->body;
        if (!b) return;
        Transform& ct = col.transform();
        Vec3 ls = ct.LossyScale();
        c->builtScale = {ls.x, ls.y};
        c->layer = col.Layer();
        // Zero stands for a collider on the body's own transform: there is no chain between the
        // two, and it moves with the body.
        c->chain = &ct == b->tf ? 0 : detail::ChainHash(&ct, b->tf);
        c->links = &ct == b->tf ? 0 : detail::ChainLinks(&ct, b->tf);
        shapeScratch.clear();
        col.Shapes(shapeScratch);
        b2Body* body = b->body;
        // Goes from the collider's space to the world and from there to the body's, which bakes
        // offset, scale and the child's place into the points. The body must already stand where
        // its transform does, or the shapes land in the wrong place.
        auto toBody = [&](Vec2 p) {
            Vec3 w = ct.TransformPoint({p.x, p.y, 0});
            return body->GetLocalPoint(b2Vec2(w.x, w.y));
        };
        b2FixtureDef def;
        def.density = col.density;
        def.friction = col.friction;
        def.restitution = col.bounciness;
        def.isSensor = col.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        for (const ColliderShape& s : shapeScratch) {
            switch (s.kind) {
                case ColliderShape::Kind::Circle: {
                    b2CircleShape circle;
                    circle.m_p = toBody(s.center);
                    // A circle cannot become an ellipse, so the larger scale counts: radius 0.5
                    // under scale (2, -3) becomes 1.5.
                    circle.m_radius = s.radius * std::max(std::fabs(ls.x), std::fabs(ls.y));
                    if (circle.m_radius <= 0) break;
                    // CreateFixture copies the shape, so the local one may end with its block.
                    def.shape = &circle;
                    c->fixtures.push_back(body->CreateFixture(&def));
                    break;
                }
                case ColliderShape::Kind::Polygon: {
                    std::vector<b2Vec2> pts;
                    for (Vec2 p : s.points) pts.push_back(toBody(p));
                    if (!ValidPolygon(pts)) break;
                    b2PolygonShape poly;
                    poly.Set(pts.data(), static_cast<int32>(pts.size()));
                    def.shape = &poly;
                    c->fixtures.push_back(body->CreateFixture(&def));
                    break;
                }
                case ColliderShape::Kind::Edge: {
                    if (s.points.size() < 2) break;
                    b2Vec2 v1 = toBody(s.points[0]), v2 = toBody(s.points[1]);
                    // An edge no longer than Box2D's linear slop is left out.
                    if (b2DistanceSquared(v1, v2) <= b2_linearSlop * b2_linearSlop) break;
                    b2EdgeShape edge;
                    edge.SetTwoSided(v1, v2);
                    def.shape = &edge;
                    c->fixtures.push_back(body->CreateFixture(&def));
                    break;
                }
            }
        }
        ++c->shapeVersion;
        c->touched = true;
        // The new fixtures made Box2D work out the mass again from their density, so the
        // component's mass is put back.
        ApplyMass(b);
        // From here on the built values match the fields, and SyncIn sees no difference until one
        // of them is written.
        col.MarkShapeBuilt();
        col.builtTrigger_ = col.isTrigger;
        col.builtFriction_ = col.friction;
        col.builtBounciness_ = col.bounciness;
        col.builtDensity_ = col.density;
        if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
    }

    // A collider moved against its body, its shape and scale unchanged: its fixtures are
    // reshaped where they stand, keeping their contacts, instead of destroyed and rebuilt.
    // False when a fixture cannot be reshaped (edges, or shapes that would change count):
    // the caller rebuilds.
    bool MoveFixtures(ColliderRec* c) {
        Collider2D& col = *c->col;
        BodyRec* b = c->body;
        if (!b || c->fixtures.empty()) return false;
        Transform& ct = col.transform();
        shapeScratch.clear();
        col.Shapes(shapeScratch);
        // Shapes and fixtures are matched by position, so the counts must agree. They differ when
        // BuildFixtures left out a shape.
        if (shapeScratch.size() != c->fixtures.size()) return false;
        b2Body* body = b->body;
        auto toBody = [&](Vec2 p) {
            Vec3 w = ct.TransformPoint({p.x, p.y, 0});
            return body->GetLocalPoint(b2Vec2(w.x, w.y));
        };
        for (size_t i = 0; i < shapeScratch.size(); ++i) {
            const ColliderShape& s = shapeScratch[i];
            b2Shape* shape = c->fixtures[i]->GetShape();
            if (s.kind == ColliderShape::Kind::Circle && shape->GetType() == b2Shape::e_circle) {
                // The radius can stay, because SyncIn asks for a move only while the scale is
                // unchanged.
                static_cast<b2CircleShape*>(shape)->m_p = toBody(s.center);
            } else if (s.kind == ColliderShape::Kind::Polygon && shape->GetType() == b2Shape::e_polygon) {
                polyScratch.clear();
                for (Vec2 p : s.points) polyScratch.push_back(toBody(p));
                // Fixtures before this one may already be reshaped. That does not matter, as the
                // caller then destroys them and builds anew.
                if (!ValidPolygon(polyScratch)) return false;
                b2PolygonShape poly;
                poly.Set(polyScratch.data(), static_cast<int32>(polyScratch.size()));
                *static_cast<b2PolygonShape*>(shape) = poly;
            } else {
                return false;
            }
        }
        // Records the chain the new points were computed from; without this the next sync would
        // compare against the old one.
        c->chain = detail::ChainHash(&ct, b->tf);
        ++c->shapeVersion;
        // The broad-phase boxes follow the new shapes; the body stays where it is.
        body->SetTransform(body->GetPosition(), body->GetAngle());
        Touch(b);
        ApplyMass(b);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        WakeTouching(body);
        return true;
    }

    // The nearest enabled body on the collider's object or a parent.
    static BodyRec* ResolveRigidbody(const Collider2D& c) {
        for (const Transform* t = &c.transform(); t; t = t->Parent()) {
            for (auto& comp : t->gameObject().Components()) {
                auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                // A Rigidbody2D without a record is not in the world, so the walk goes on upward.
                // A null result means that the collider needs a static body of its own.
                if (rb && rb->rec_) return rb->rec_;
            }
        }
        return nullptr;
    }

    // Puts the collider on `b`, or on a new static body when `b` is null. `offBody` counts the
    // colliders that sit on another transform than the body's, which SyncIn must look at even when
    // the body stood still.
    void Attach(ColliderRec* c, BodyRec* b) {
        if (!b) b = NewBody(c->col->transform(), nullptr);
        c->body = b;
        c->touched = true;
        b->colliders.push_back(c);
        if (c->tf != b->tf) ++b->offBody;
        // Shapes are placed relative to the body as it stands now.
        if (detail::ChainHash(b->tf) != b->chain) {
            b->chain = detail::ChainHash(b->tf);
            SyncPose(b);
        }
        BuildFixtures(c);
    }

    // Destroys the fixtures while their body still exists. A body made for a lone collider goes
    // with its last collider, while a component's body stays even when empty, so `b` may be freed
    // on return.
    void Detach(ColliderRec* c) {
        DestroyFixtures(c);
        BodyRec* b = c->body;
        c->body = nullptr;
        c->touched = true;
        if (!b) return;
        auto& v = b->colliders;
        const auto it = std::remove(v.begin(), v.end(), c);
        if (it != v.end() && c->tf != b->tf) --b->offBody;
        v.erase(it, v.end());
        if (!b->rb && v.empty()) DeleteBody(b);
    }

    // Leaves a collider alone when it is already where it belongs, so its fixtures and contacts
    // survive. Otherwise it is taken off and built again on the new body.
    void Reattach(ColliderRec* c, BodyRec* nb) {
        if (nb && nb == c->body) return;
        if (!nb && c->body && !c->body->rb) return;  // already on its own static body
        Detach(c);
        Attach(c, nb);
    }

    // ---- collider lifetime ----

    void Add(Collider2D& col) {
        if (col.rec_) return;
        auto rec = std::make_unique<ColliderRec>();
        rec->id = nextId++;
        rec->col = &col;
        rec->tf = &col.transform();
        rec->tf->Watch();
        rec->index = colliders.size();
        ColliderRec* raw = rec.get();
        colliders.push_back(std::move(rec));
        col.rec_ = raw;
        Attach(raw, ResolveRigidbody(col));
    }

    // Detaches first, since destroying fixtures makes Box2D call EndContact, which looks the pairs
    // up. The pairs are erased next, because they point at the record about to be freed. Those
    // already announced get an Exit, even though the collider is leaving.
    void Remove(Collider2D& col) {
        ColliderRec* c = col.rec_;
        if (!c) return;
        Detach(c);
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (p.a != c->id && p.b != c->id) {
                ++it;
                continue;
            }
            if (p.reported) queue.push_back({Kind::Exit, p.trigger, it->first, p.ra->col, p.rb->col, {}});
            it = pairs.erase(it);
        }
        size_t i = c->index;
        col.rec_ = nullptr;
        if (i + 1 != colliders.size()) {
            colliders[i] = std::move(colliders.back());
            colliders[i]->index = i;
        }
        colliders.pop_back();
        // Outside a delivery the exits go out at once. During one, the running loop reaches them,
        // as it asks for the queue's size each time.
        if (!dispatching) Deliver();
    }

    void Rebuild(Collider2D& col) {
        ColliderRec* c = col.rec_;
        if (!c) return;
        if (col.isTrigger != col.builtTrigger_) {
            // Trigger and solid contacts differ in kind: end the old ones first.
            Remove(col);
            // Remove may have run exit handlers, and one of them can disable this collider, so its
            // state is asked for again. The old record `c` is gone by now.
            if (col.IsActiveAndEnabled()) Add(col);
            return;
        }
        DestroyFixtures(c);
        BuildFixtures(c);
    }

    // ---- bodies' lifetime ----

    void AdoptColliders(GameObject& go, BodyRec* b, bool root) {
        // The walk goes down from the new body's object and stops at a child that has a body of
        // its own in the world. The root skips this test, as it is where the new body sits.
        if (!root) {
            for (auto& comp : go.Components()) {
                auto* other = dynamic_cast<Rigidbody2D*>(comp.get());
                if (other && other->rec_ && other->rec_ != b) return;  // that subtree has its own body
            }
        }
        for (auto& comp : go.Components()) {
            auto* col = dynamic_cast<Collider2D*>(comp.get());
            if (col && col->rec_) Reattach(col->rec_, b);
        }
        for (Transform* t : go.transform().Children()) AdoptColliders(t->gameObject(), b, false);
    }

    void AddRigidbody(Rigidbody2D& rb) {
        if (rb.rec_) return;
        BodyRec* b = NewBody(rb.transform(), &rb);
        rb.rec_ = b;
        AdoptColliders(rb.gameObject(), b, true);
        // Covers a body that took over no collider: BuildFixtures would have applied the mass, but
        // it did not run.
        ApplyMass(b);
    }

    // Saves the velocities in the component, so that NewBody can restore them when it comes back.
    // Its colliders then look for the next body up the hierarchy or get static ones.
    void RemoveRigidbody(Rigidbody2D& rb) {
        BodyRec* b = rb.rec_;
        if (!b) return;
        b2Vec2 v = b->body->GetLinearVelocity();
        rb.velocity_ = {v.x, v.y};
        rb.angularVelocity_ = b->body->GetAngularVelocity() * kRad2Deg;
        // A copy, because the body's own list is cleared and the body deleted before the last loop
        // needs it.
        std::vector<ColliderRec*> cols = b->colliders;
        for (ColliderRec* c : cols) DestroyFixtures(c);
        b->colliders.clear();
        b->offBody = 0;
        // Cleared before the colliders look for a new body, or ResolveRigidbody would find the one
        // being removed.
        rb.rec_ = nullptr;
        for (ColliderRec* c : cols) {
            c->body = nullptr;
            c->touched = true;
        }
        DeleteBody(b);
        for (ColliderRec* c : cols) {
            // Colliders going inactive with the body are removed by their own OnDisable.
            if (c->col->gameObject().ActiveInHierarchy() && !c->col->IsDestroying())
                Attach(c, ResolveRigidbody(*c->col));
        }
    }

    // Compares each setting with the value last handed to Box2D and passes on the differences
    // alone, since several of the setters wake the body or reset its mass.
    void ApplySettings(BodyRec* b) {
        Rigidbody2D& rb = *b->rb;
        b2Body* body = b->body;
        // SetType makes Box2D work out the mass from the fixtures again, hence the call to
        // ApplyMass at the end. SetFixedRotation further down has the same effect.
        if (b->type != static_cast<int>(rb.bodyType.Get())) {
            b->type = static_cast<int>(rb.bodyType.Get());
            body->SetType(ToB2(rb.bodyType));
            Touch(b);
            body->SetAwake(true);
            ApplyMass(b);
        }
        if (b->gravityScale != rb.gravityScale) {
            b->gravityScale = rb.gravityScale;
            body->SetGravityScale(rb.gravityScale);
            body->SetAwake(true);
        }
        bool fixedRot = rb.FreezeRotation();
        if (b->fixedRotation != fixedRot) {
            b->fixedRotation = fixedRot;
            body->SetFixedRotation(fixedRot);
            ApplyMass(b);
        }
        // The inner assignment updates the record and yields the value to pass on, so the two
        // cannot drift apart.
        if (b->linearDrag != rb.linearDrag) body->SetLinearDamping(b->linearDrag = rb.linearDrag);
        if (b->angularDrag != rb.angularDrag) body->SetAngularDamping(b->angularDrag = rb.angularDrag);
        if (b->bullet != rb.isBullet) body->SetBullet(b->bullet = rb.isBullet);
        if (b->mass != rb.mass) ApplyMass(b);
    }

    // ---- the step ----

    // Kept between calls: a moving nose fills them every frame, and a frame should not allocate.
    std::vector<ColliderRec*> reresolve;
    std::vector<Collider2D*> retrigger;

    // Transform::ChangeCount() when the last sync began: a transform that has not changed
    // since (nor any parent) still hashes as it did then.
    uint64_t syncedAt = 0;
    // PhysicsFieldChanges::Count() when the last sync began: while it stands, every body's
    // and collider's fields are what was built from them, and are not compared.
    uint64_t fieldsSyncedAt = 0;
    // Every body's and collider's transform is watched (with its parents): while no watched
    // transform, field or layer changed since the last sync, there is nothing to sync.
    uint64_t watchedSyncedAt = 0, layersSyncedAt = 0;
    // Makes the first sync do the full pass even if the counters happen to equal the zeros they
    // start with.
    bool everSynced = false;

    // Brings the Box2D world up to date with the scene. It leaves early when no watched transform,
    // layer or physics field has changed. Otherwise it takes each body's fields, then its pose,
    // and then decides for its colliders whether fixtures are moved, rebuilt or filtered again.
    // Work that changes the lists being walked is put off to the end.
    void SyncIn() {
        // The counters are read before any work, so a change made while the sync runs counts as
        // new the next time.
        const uint64_t watched = Transform::WatchedChangeCount();
        const uint64_t layers = GameObject::LayerChangeCount();
        const uint64_t fields = PhysicsFieldChanges::Count();
        if (everSynced && watched == watchedSyncedAt && layers == layersSyncedAt && fields == fieldsSyncedAt) {
            // Changes up to here were to transforms that are not watched, so the next full pass
            // need not look back over them.
            syncedAt = Transform::ChangeCount();
            return;
        }
        everSynced = true;
        watchedSyncedAt = watched;
        const bool layersChanged = layers != layersSyncedAt;
        layersSyncedAt = layers;
        reresolve.clear();
        retrigger.clear();
        // ChangedSince below asks about the time since the previous sync, so the old mark is kept
        // before `syncedAt` takes the new one.
        const uint64_t since = syncedAt;
        syncedAt = Transform::ChangeCount();
        const bool anyMoved = syncedAt != since;
        const bool fieldsChanged = fields != fieldsSyncedAt;
        fieldsSyncedAt = fields;
        for (size_t i = 0; i < bodies.size(); ++i) {
            BodyRec* b = bodies[i].get();
            if (b->rb && fieldsChanged) ApplySettings(b);
            bool bodyChanged = false;
            if (anyMoved && b->tf->ChangedSince(since)) {
                // ChangedSince is a first sieve and the hash decides. A pose written by PostStep
                // also counts as a change, but PostStep stored the matching hash, so the body is
                // not taken as moved by code.
                const uint64_t h = detail::ChainHash(b->tf);
                bodyChanged = h != b->chain;
                if (bodyChanged) b->chain = h;
            }
            if (bodyChanged) {
                SyncPose(b);
                // Only a body without a Rigidbody2D is asked, because its collider may have to
                // give it up for a real one.
                const uint64_t links = b->rb ? 0 : detail::ChainLinks(b->tf);
                if (!b->rb && links != b->links) {
                    // A collider without a body may have been put under one.
                    b->links = links;
                    for (ColliderRec* c : b->colliders) reresolve.push_back(c);
                }
            }
            // A collider on the body's own transform changes only with the body, its fields
            // or its layer; while none of them moved, only those on other transforms are
            // looked at, and a body without such colliders not at all.
            const bool quiet = !bodyChanged && !fieldsChanged && !layersChanged;
            if (quiet && b->offBody == 0) continue;
            for (ColliderRec* c : b->colliders) {
                if (quiet && c->tf == b->tf) continue;
                Collider2D& col = *c->col;
                if (fieldsChanged && col.isTrigger != col.builtTrigger_) {
                    // A switch between trigger and solid ends contacts and can run handlers, so it
                    // waits until the loop is over. The collider is then made anew, which is why
                    // its other changes are skipped here.
                    retrigger.push_back(&col);
                    continue;
                }
                bool rebuild =
                    fieldsChanged && (col.ShapeFieldsChanged() || col.friction != col.builtFriction_ ||
                                      col.bounciness != col.builtBounciness_ || col.density != col.builtDensity_);
                bool move = false;
                Transform& ct = *c->tf;
                if (&ct == b->tf) {
                    // On the body's own transform, moving or turning leaves the local shape alone;
                    // a new scale alters its points.
                    if (bodyChanged) {
                        Vec3 ls = ct.LossyScale();
                        if (ls.x != c->builtScale.x || ls.y != c->builtScale.y) rebuild = true;
                    }
                } else {
                    // Unchanged since the last sync: the chain hashes as it did then.
                    const bool relative = anyMoved && ct.ChangedSince(since, b->tf);
                    const uint64_t ch = relative ? detail::ChainHash(&ct, b->tf) : c->chain;
                    // A moved body counts as well: a new scale above it reaches the collider's
                    // total scale but not this chain, which ends at the body.
                    if (ch != c->chain || bodyChanged) {
                        if (ch != c->chain) {
                            c->moved = true;
                            c->touched = true;
                            // Only a change of parents can change the body it belongs to.
                            const uint64_t links = detail::ChainLinks(&ct, b->tf);
                            if (links != c->links) {
                                c->links = links;
                                reresolve.push_back(c);
                            }
                        }
                        Vec3 ls = ct.LossyScale();
                        if (ls.x != c->builtScale.x || ls.y != c->builtScale.y)
                            rebuild = true;
                        else if (ch != c->chain)
                            move = true;
                    }
                }
                // A rebuild wins over a move. A plain move first tries to keep the fixtures and
                // their contacts, and falls back to a rebuild if it cannot.
                if (rebuild || (move && !MoveFixtures(c))) {
                    DestroyFixtures(c);
                    BuildFixtures(c);
                }
                if (col.Layer() != c->layer) {
                    c->layer = col.Layer();
                    c->touched = true;
                    // Makes Box2D ask ShouldCollide again for contacts it already has; those
                    // formed under the old layer would otherwise go on.
                    for (b2Fixture* f : c->fixtures) f->Refilter();
                }
            }
        }
        // Runs after the loop, because Reattach can add, delete and reorder bodies and change
        // their collider lists.
        for (ColliderRec* c : reresolve) {
            BodyRec* nb = ResolveRigidbody(*c->col);
            // A static body of the collider's own counts as having none, so finding no Rigidbody2D
            // again leaves it in place.
            if (nb != (c->body && c->body->rb ? c->body : nullptr)) Reattach(c, nb);
        }
        for (Collider2D* col : retrigger)
            if (col->rec_) Rebuild(*col);
    }

    // Hands the gathered forces and impulses to Box2D and clears them for each kind of body, so
    // those given to a kinematic body are dropped and not kept until it turns dynamic. Requested
    // moves become velocities for this one step, and the pose is saved for PostStep.
    void PreStep(float dt) {
        for (BodyRec* b : Ruled()) {
            Rigidbody2D* rb = b->rb;
            b2Body* body = b->body;
            bool dynamic = body->GetType() == b2_dynamicBody;
            if (dynamic) {
                if (rb->pendingForce_ != Vec2{})
                    body->ApplyForceToCenter({rb->pendingForce_.x, rb->pendingForce_.y}, true);
                if (rb->pendingImpulse_ != Vec2{})
                    body->ApplyLinearImpulseToCenter({rb->pendingImpulse_.x, rb->pendingImpulse_.y}, true);
                if (rb->pendingTorque_ != 0) body->ApplyTorque(rb->pendingTorque_, true);
                if (rb->pendingAngularImpulse_ != 0) body->ApplyAngularImpulse(rb->pendingAngularImpulse_, true);
            }
            rb->pendingForce_ = rb->pendingImpulse_ = {};
            rb->pendingTorque_ = rb->pendingAngularImpulse_ = 0;
            b->moveTarget = b->rotTarget = false;
            // Taken after the impulses but before a move replaces it. PostStep gives this velocity
            // back, so a move does not leave the body flying on.
            const b2Vec2 v = body->GetLinearVelocity();
            b->savedVx = v.x;
            b->savedVy = v.y;
            b->savedW = body->GetAngularVelocity();
            if (rb->hasMovePosition_) {
                rb->hasMovePosition_ = false;
                b->moveTarget = true;
                b->targetX = rb->movePosition_.x;
                b->targetY = rb->movePosition_.y;
                // Box2D's step leaves a static body where it is, so it is placed on the target at
                // once and has nothing left to finish in PostStep.
                if (body->GetType() == b2_staticBody) {
                    body->SetTransform({b->targetX, b->targetY}, body->GetAngle());
                    Touch(b);
                    for (ColliderRec* c : b->colliders) c->moved = true;
                    b->moveTarget = false;
                } else {
                    b2Vec2 p = body->GetPosition();
                    // The velocity that covers the way in one step: from x = 1 to 1.5 with dt =
                    // 0.02 it is 25 units per second. Box2D thus sees a moving body that can push
                    // others, not a jump.
                    body->SetLinearVelocity({(b->targetX - p.x) / dt, (b->targetY - p.y) / dt});
                    body->SetAwake(true);
                }
            }
            if (rb->hasMoveRotation_) {
                rb->hasMoveRotation_ = false;
                b->rotTarget = true;
                b->targetAngle = rb->moveRotation_ * kDeg2Rad;
                if (body->GetType() == b2_staticBody) {
                    body->SetTransform(body->GetPosition(), b->targetAngle);
                    Touch(b);
                    for (ColliderRec* c : b->colliders) c->moved = true;
                    b->rotTarget = false;
                } else {
                    // The difference is not wrapped to a half turn: from 10 to 370 degrees the
                    // body makes one full turn within the step.
                    body->SetAngularVelocity((b->targetAngle - body->GetAngle()) / dt);
                    body->SetAwake(true);
                }
            }
            if (dynamic) {
                b2Vec2 nv = body->GetLinearVelocity();
                // Stops a frozen axis before the solver runs. PostStep then undoes what contacts
                // and forces added during the step.
                if (HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) nv.x = 0;
                if (HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) nv.y = 0;
                if (nv.x != body->GetLinearVelocity().x || nv.y != body->GetLinearVelocity().y)
                    body->SetLinearVelocity(nv);
            }
            // The pose before the solver is what PostStep compares with to see movement, and what
            // a frozen axis goes back to.
            b2Vec2 p = body->GetPosition();
            b->preX = p.x;
            b->preY = p.y;
            b->preAngle = body->GetAngle();
        }
    }

    // Finishes requested moves, holds frozen axes and writes the resulting poses to the
    // transforms. Static bodies are passed over. It has to follow PreStep of the same step, whose
    // saved values it uses.
    void PostStep() {
        for (BodyRec* b : Ruled()) {
            Rigidbody2D* rb = b->rb;
            b2Body* body = b->body;
            if (body->GetType() == b2_staticBody) continue;
            // Contacts may have held the body back or turned it aside; it is put on its target all
            // the same and gets back the velocity saved before the move.
            if (b->moveTarget || b->rotTarget) {
                b2Vec2 p = b->moveTarget ? b2Vec2(b->targetX, b->targetY) : body->GetPosition();
                float a = b->rotTarget ? b->targetAngle : body->GetAngle();
                body->SetTransform(p, a);
                if (b->moveTarget) body->SetLinearVelocity({b->savedVx, b->savedVy});
                if (b->rotTarget) body->SetAngularVelocity(b->savedW);
                b->moveTarget = b->rotTarget = false;
            }
            if (body->GetType() == b2_dynamicBody) {
                bool fx = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
                bool fy = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
                // Comes after the requested move, so a frozen axis wins: with x frozen, a move to
                // (5, 3) ends at the old x and at y = 3.
                if (fx || fy) {
                    b2Vec2 p = body->GetPosition();
                    b2Vec2 v = body->GetLinearVelocity();
                    if (fx) p.x = b->preX, v.x = 0;
                    if (fy) p.y = b->preY, v.y = 0;
                    body->SetTransform(p, body->GetAngle());
                    body->SetLinearVelocity(v);
                }
            }
            const b2Vec2 p = body->GetPosition();
            const float a = body->GetAngle();
            bool moved = p.x != b->preX || p.y != b->preY;
            bool turned = a != b->preAngle;
            // The comparison is exact, so a body at rest writes nothing and its transform does not
            // count as changed.
            if (!moved && !turned) continue;
            Transform& tf = *b->tf;
            if (moved) {
                // Box2D knows nothing of z, so the object keeps its own.
                float z = tf.Position().z;
                tf.SetPosition({p.x, p.y, z});
            }
            if (turned) tf.SetRotation(Quat::AxisAngle({0, 0, 1}, a * kRad2Deg));
            // Marks this write as already known; the next SyncIn would otherwise take it for a
            // move made by code.
            b->chain = detail::ChainHash(&tf);
        }
    }

    // Gathers the fixtures whose broad-phase boxes meet the queried box; returning true keeps the
    // search going. These are candidates, so each caller makes an exact test afterwards.
    struct QueryAll : public b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };

    // Tells which colliders can start a test in CustomPairs: those on kinematic bodies, and those
    // on static bodies that were moved. Two static colliders that were not moved are thus not
    // compared with each other.
    static bool Eligible(const ColliderRec* c) {
        if (!c->body) return false;
        b2BodyType t = c->body->body->GetType();
        return t == b2_kinematicBody || (t == b2_staticBody && c->moved);
    }

    // Captures what decides the outcome of a custom test: body, pose, type, layer, shape version
    // and the moved mark. If it equals the last one, the collider has not changed since then.
    static ColliderRec::Seen SeenOf(const ColliderRec* c) {
        ColliderRec::Seen now;
        now.body = c->body;
        if (c->body) {
            const b2Body* body = c->body->body;
            const b2Transform& xf = body->GetTransform();
            now.x = xf.p.x;
            now.y = xf.p.y;
            now.s = xf.q.s;
            now.c = xf.q.c;
            now.type = static_cast<int>(body->GetType());
        }
        now.layer = c->layer;
        now.shape = c->shapeVersion;
        now.moved = c->moved;
        return now;
    }

    // Broad-phase proxies near a changed collider, one range per fixture child.
    struct ProxyQuery {
        std::vector<int32>* ids;
        bool QueryCallback(int32 proxyId) {
            ids->push_back(proxyId);
            return true;
        }
    };

    // Kept between steps, so that a step does not allocate them.
    std::vector<ColliderRec*> changedScratch;
    // `nearRanges` holds half-open index ranges into `nearProxies`, one for each fixture child of
    // a changed collider. The ranges of one collider start at its `nearFirst` and follow the order
    // of its fixtures and children.
    std::vector<int32> nearProxies;
    std::vector<std::pair<size_t, size_t>> nearRanges;
    // The matrix as of the last step. If it differs, each collider counts as changed, because
    // pairs may have become allowed or barred.
    std::array<uint32_t, 32> seenMatrix{};
    bool seenMatrixValid = false;

    // Pairs of a collider moved by its transform against static and kinematic ones. Only
    // a pair with a side that changed since the last step can change: the others keep
    // touching as they did, and only colliders near a change test their pairs again.
    void CustomPairs() {
        const auto& matrix = Physics2D::Settings().collisionMatrix;
        const bool all = !seenMatrixValid || matrix != seenMatrix;
        seenMatrix = matrix;
        seenMatrixValid = true;
        changedScratch.clear();
        for (auto& up : colliders) {
            ColliderRec* c = up.get();
            // A static body moves, changes type or shape only through this world, which
            // marks its colliders: one left unmarked looks as it did on the last step.
            if (!all && !c->touched && c->body && c->body->body->GetType() == b2_staticBody) {
                c->changed = c->dirty = false;
                continue;
            }
            c->touched = false;
            const ColliderRec::Seen now = SeenOf(c);
            c->changed = all || !(now == c->seen);
            c->seen = now;
            // `changed` says that the collider itself differs from last time; `dirty` says that it
            // must test its pairs now. The loop below also makes dirty the eligible neighbours of
            // a change.
            c->dirty = c->changed && Eligible(c);
            if (c->changed) changedScratch.push_back(c);
        }
        QueryAll q;
        q.found.swap(foundScratch);  // the world's list: a step does not allocate it
        // A change reaches the eligible colliders whose boxes it overlaps (the boxes of two
        // touching shapes always do; the margin only widens the net). A changed eligible
        // collider's own test below reuses these proxies: those whose boxes meet its exact
        // box are what a query of that box finds, in the same order.
        constexpr float kMargin = 0.01f;
        const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
        ProxyQuery pq{&nearProxies};
        nearProxies.clear();
        nearRanges.clear();
        for (ColliderRec* c : changedScratch) {
            // Box2D handles the pairs of dynamic bodies. Such a collider is not dirty either, so
            // no one reads its `nearFirst`.
            if (!c->body || c->body->body->GetType() == b2_dynamicBody) continue;
            c->nearFirst = nearRanges.size();
            for (b2Fixture* f : c->fixtures) {
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    b2AABB box = f->GetAABB(i);
                    box.lowerBound -= b2Vec2(kMargin, kMargin);
                    box.upperBound += b2Vec2(kMargin, kMargin);
                    const size_t first = nearProxies.size();
                    bp.Query(&pq, box);
                    nearRanges.emplace_back(first, nearProxies.size());
                    for (size_t k = first; k < nearProxies.size(); ++k) {
                        const auto* proxy = static_cast<const b2FixtureProxy*>(bp.GetUserData(nearProxies[k]));
                        ColliderRec* o = RecOf(proxy->fixture);
                        // The neighbour must test even though it stood still, because the changed
                        // collider may be an ordinary static one that does not start tests itself.
                        if (o && Eligible(o)) o->dirty = true;
                    }
                }
            }
        }
        // Pairs that touched on the last step and have two unchanged sides are carried over
        // without a test. If a side changed, the old mark stays, and the pair ends unless the
        // tests below find it again.
        for (auto& [key, p] : pairs)
            if (p.customStep == steps - 1 && !p.ra->changed && !p.rb->changed) p.customStep = steps;
        for (auto& up : colliders) {
            ColliderRec* c = up.get();
            if (!c->dirty) continue;
            // Steps through the saved ranges in the order in which the loop above made them, so
            // both loops must visit fixtures and children alike.
            size_t near = c->nearFirst;
            for (b2Fixture* f : c->fixtures) {
                const b2Transform& xf = f->GetBody()->GetTransform();
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    q.found.clear();
                    const b2AABB& box = f->GetAABB(i);
                    if (c->changed) {
                        const auto [first, last] = nearRanges[near++];
                        for (size_t k = first; k < last; ++k) {
                            if (!b2TestOverlap(bp.GetFatAABB(nearProxies[k]), box)) continue;
                            q.found.push_back(
                                static_cast<const b2FixtureProxy*>(bp.GetUserData(nearProxies[k]))->fixture);
                        }
                    } else {
                        // A collider made dirty by a neighbour has no saved ranges, so it asks the
                        // broad phase itself.
                        world.QueryAABB(&q, box);
                    }
                    for (b2Fixture* g : q.found) {
                        ColliderRec* o = RecOf(g);
                        if (!o || o == c || o->body == c->body) continue;
                        if (g->GetBody()->GetType() == b2_dynamicBody) continue;  // Box2D's own
                        // When both sides can start a test, the lower id does it. That side is
                        // dirty whenever either of the two changed, by its own change or through
                        // the marking above; if neither did, the pair was carried over.
                        if (Eligible(o) && o->id < c->id) continue;               // tested from o
                        if (!ShouldCollide(f, g)) continue;
                        const b2Transform& xg = g->GetBody()->GetTransform();
                        for (int32 j = 0; j < g->GetShape()->GetChildCount(); ++j) {
                            // Most shapes found meet only the other's widened box: the
                            // distance test is passed over for those.
                            if (!BoxesNear(box, g->GetAABB(j), kNearBoxes)) continue;
                            if (!ExactOverlap(f->GetShape(), i, xf, g->GetShape(), j, xg)) continue;
                            Pair& p = GetPair(c, o);
                            // Several fixtures of the two colliders may meet in one step; the
                            // first hit settles the pair and later ones add nothing.
                            if (p.customStep != steps) {
                                bool was = p.b2Count > 0 || p.customStep == steps - 1;
                                p.customStep = steps;
                                if (!was && !p.reported && !p.trigger && !p.haveInfo) CustomInfo(p, c, f, i, o, g, j);
                            }
                            // One touching child is enough for this fixture, so the rest are
                            // skipped.
                            break;
                        }
                    }
                }
            }
        }
        q.found.swap(foundScratch);
    }

    // Builds the details of a contact that Box2D does not make itself. If Manifold swapped the
    // shapes, poses and radii must be passed in its order and the normal turned back, so that
    // CaptureInfo gets a normal from `c` to the other collider. With no manifold points, the event
    // carries none.
    void CustomInfo(Pair& p, ColliderRec* c, b2Fixture* f, int i, ColliderRec* /*o*/, b2Fixture* g, int j) {
        b2Manifold m;
        bool flipped = false;
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Transform& xg = g->GetBody()->GetTransform();
        Manifold(&m, f->GetShape(), i, xf, g->GetShape(), j, xg, &flipped);
        b2WorldManifold wm;
        int count = m.pointCount;
        if (count > 0) {
            if (flipped) {
                wm.Initialize(&m, xg, g->GetShape()->m_radius, xf, f->GetShape()->m_radius);
                wm.normal = -wm.normal;
            } else {
                wm.Initialize(&m, xf, f->GetShape()->m_radius, xg, g->GetShape()->m_radius);
            }
        }
        CaptureInfo(p, c, wm, count, f->GetBody(), g->GetBody());
    }

    // The order matters. The step number rises first, because pair marks are compared with it.
    // Syncing comes before forces and moves, so they act on current poses. CustomPairs runs after
    // PostStep to test final poses, and handlers come last, when transforms are written and pairs
    // settled.
    void Step(float dt) {
        lastDt = dt;
        ++steps;
        SyncIn();
        PreStep(dt);
        const PhysicsSettings& s = Physics2D::Settings();
        world.Step(dt, s.velocityIterations, s.positionIterations);
        PostStep();
        CustomPairs();
        Collect();
        Deliver();
    }

    // ---- contacts ----

    void Collect() {
        // Gives each pair at most one event per step: Enter when it starts to touch, Stay on later
        // steps for triggers alone, and Exit once it is apart. No handler runs in this loop, so
        // entries can be erased while walking.
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            bool touching = p.b2Count > 0 || p.customStep == steps;
            if (touching || p.reported) {
                ColliderRec* ra = p.ra;
                ColliderRec* rb = p.rb;
                {
                    if (touching && !p.reported) {
                        p.reported = true;
                        // The contact details are needed for the Enter alone, so they are moved
                        // out and the pair starts empty again.
                        queue.push_back({Kind::Enter, p.trigger, it->first, ra->col, rb->col, std::move(p.info)});
                        p.info = {};
                        p.haveInfo = false;
                    } else if (touching && p.trigger) {
                        queue.push_back({Kind::Stay, true, it->first, ra->col, rb->col, {}});
                    } else if (!touching) {
                        queue.push_back({Kind::Exit, p.trigger, it->first, ra->col, rb->col, {}});
                    }
                }
            }
            // A contact that began and ended within one step was not reported and no longer
            // touches, so it disappears here without an event.
            if (!touching) {
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Asked just before an Enter or Stay is sent, because handlers called earlier may have
    // disabled, removed or started to destroy the collider since the event was queued.
    static bool Usable(Collider2D* c) {
        return c && c->rec_ && !c->IsDestroying() && !c->gameObject().IsDestroying() && c->IsActiveAndEnabled();
    }

    // Calls the hook on each enabled component of one object, where `self` is the collider on the
    // receiving side. Normals point from the other collider to `self`, and relative velocity is
    // the other's minus its own. If a falls at (0, -5) onto a resting b, a receives (0, 5) and b
    // receives (0, -5).
    static void SendTo(GameObject& go, const Event& e, Collider2D* self, Collider2D* other, bool selfIsA) {
        Collision2D collision;
        if (!e.trigger) {
            collision.collider = other;
            collision.otherCollider = self;
            collision.rigidbody = other->AttachedRigidbody();
            collision.otherRigidbody = self->AttachedRigidbody();
            for (const ContactPoint2D& cp : e.info.points)
                collision.contacts.push_back({cp.point, selfIsA ? -cp.normal : cp.normal, cp.separation});
            collision.relativeVelocity = selfIsA ? e.info.velB - e.info.velA : e.info.velA - e.info.velB;
        }
        auto& comps = go.Components();
        // Goes by index and asks for the size each time, because a hook may add components to the
        // object it is called on.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            switch (e.kind) {
                case Kind::Enter:
                    if (e.trigger)
                        Guarded(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
                    else
                        Guarded(*c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
                    break;
                case Kind::Stay:
                    Guarded(*c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
                    break;
                case Kind::Exit:
                    if (e.trigger)
                        Guarded(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
                    else
                        Guarded(*c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(collision); });
                    break;
            }
        }
    }

    // The collider's own object hears of the event first, then its body's object if that is
    // another one. The body is looked up after the first round, as a hook may have changed or
    // switched it off.
    static void SendSide(const Event& e, Collider2D* self, Collider2D* other, bool selfIsA) {
        GameObject& go = self->gameObject();
        if (!go.ActiveInHierarchy()) return;
        SendTo(go, e, self, other, selfIsA);
        Rigidbody2D* rb = self->AttachedRigidbody();
        if (rb && &rb->gameObject() != &go && !rb->gameObject().IsDestroying() && rb->gameObject().ActiveInHierarchy())
            SendTo(rb->gameObject(), e, self, other, selfIsA);
    }

    // Sends the queued events in order. Handlers can remove colliders, which appends exits; the
    // loop reaches those too before the queue is cleared. A call made from inside a handler
    // returns at once.
    void Deliver() {
        if (dispatching) return;
        dispatching = true;
        for (size_t i = 0; i < queue.size(); ++i) {
            // Moved out of the queue, because a handler may cause a push that reallocates it and
            // would leave a reference dangling.
            Event e = std::move(queue[i]);
            Collider2D* a = e.a.Get();
            Collider2D* b = e.b.Get();
            if (!a || !b) continue;
            if (e.kind != Kind::Exit && (!Usable(a) || !Usable(b))) {
                // Never announced, so never to be closed with an exit either.
                if (e.kind == Kind::Enter) {
                    auto it = pairs.find(e.key);
                    // If the two still touch on a later step, Collect then queues a fresh Enter
                    // for them.
                    if (it != pairs.end()) it->second.reported = false;
                }
                continue;
            }
            SendSide(e, a, b, true);
            // The hooks of the first side may have disabled b, which then gets no Enter or Stay.
            // An Exit is still sent, so that b can close what it opened.
            if (e.kind != Kind::Exit && !b->IsActiveAndEnabled()) continue;
            SendSide(e, b, a, false);
        }
        queue.clear();
        dispatching = false;
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the full Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Adds the world to the current engine on first use, so calling this can create one. Find gives
// null instead.
PhysicsWorld& PhysicsWorld::Get() {
    Engine& e = Engine::Current();
    if (auto* w = e.GetSystem<PhysicsWorld>()) return *w;
    return *e.AddSystem<PhysicsWorld>();
}

b2World& detail::Box2DWorld(PhysicsWorld& world) { return world.impl_->world; }

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    // PreStep divides by dt to turn moves into velocities, so a zero step must not get through.
    if (dt <= 0) return;
    impl_->Step(dt);
}

void PhysicsWorld::OnDestroyed(Object& object) {
    // Components leave the world in OnDisable; this catches anything that did not.
    if (auto* c = dynamic_cast<Collider2D*>(&object)) {
        if (c->rec_) impl_->Remove(*c);
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&object)) {
        if (rb->rec_) impl_->RemoveRigidbody(*rb);
    }
}

// Changes the running Box2D world alone; the project settings, which were read when the world was
// made, keep their value.
void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity({g.x, g.y}); }
Vec2 PhysicsWorld::Gravity() const {
    b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}
void PhysicsWorld::SyncTransforms() { impl_->SyncIn(); }

// Leaves out the static bodies made for colliders without a Rigidbody2D.
int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (auto& b : impl_->bodies)
        if (b->rb) ++n;
    return n;
}
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int64_t PhysicsWorld::StepCount() const { return impl_->steps; }

void PhysicsWorld::AddCollider(Collider2D& c) { impl_->Add(c); }
void PhysicsWorld::RemoveCollider(Collider2D& c) { impl_->Remove(c); }
void PhysicsWorld::RebuildCollider(Collider2D& c) { impl_->Rebuild(c); }
void PhysicsWorld::AddBody(Rigidbody2D& rb) { impl_->AddRigidbody(rb); }
void PhysicsWorld::RemoveBody(Rigidbody2D& rb) { impl_->RemoveRigidbody(rb); }
void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
    if (rb.rec_) impl_->ApplySettings(rb.rec_);
}

// Looks at the fixtures as they were last built and does not sync first, so a transform moved
// since then is not taken into account.
bool PhysicsWorld::ColliderOverlapsPoint(const Collider2D& c, Vec2 point) const {
    if (!c.rec_) return false;
    for (b2Fixture* f : c.rec_->fixtures)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

// Answers from the last collected state, not from geometry: true once an Enter has been queued,
// until the pair ends or a delivery takes the Enter back.
bool PhysicsWorld::Touching(const Collider2D& a, const Collider2D& b) const {
    if (!a.rec_ || !b.rec_) return false;
    auto it = impl_->pairs.find(PairKey(a.rec_->id, b.rec_->id));
    return it != impl_->pairs.end() && it->second.reported;
}

namespace {
// The common filter of the overlap and ray queries: the layer must be in the mask, and triggers
// count only if the settings say so.
bool Accept(const b2Fixture* f, LayerMask mask) {
    ColliderRec* r = RecOf(f);
    if (!r || !mask.Contains(r->col->Layer())) return false;
    return !f->IsSensor() || Physics2D::Settings().queriesHitTriggers;
}

// A collider with several fixtures may be found several times. Sorting by id puts the repeats next
// to each other for std::unique and gives a steady order, with colliders added earlier first.
// `recs` itself is reordered.
void SortedUnique(std::vector<ColliderRec*>& recs, std::vector<Collider2D*>& out) {
    std::sort(recs.begin(), recs.end(), [](auto* a, auto* b) { return a->id < b->id; });
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    out.clear();
    out.reserve(recs.size());
    for (auto* r : recs) out.push_back(r->col);
}

std::vector<Collider2D*> SortedUnique(std::vector<ColliderRec*>& recs) {
    std::vector<Collider2D*> out;
    SortedUnique(recs, out);
    return out;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapCircleAll(center, radius, mask, out);
    return out;
}

// Finds candidates by box, drops those whose own box is too far off, and tests the rest exactly.
// One hit child is enough for a fixture. `out` is cleared before anything else, so a refused
// radius leaves it empty.
void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
    out.clear();
    if (Physics2D::Settings().autoSyncTransforms) impl_->SyncIn();
    // Written as a negation so that NaN is refused along with negative values. A radius of 0 is
    // allowed and acts as a point.
    if (!(radius >= 0)) return;
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    Impl::QueryAll q;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    // The nose asks every frame: the lists are the world's, so a frame does not allocate them.
    q.found.swap(impl_->foundScratch);
    q.found.clear();
    impl_->world.QueryAABB(&q, box);
    std::vector<ColliderRec*>& hits = impl_->hitScratch;
    hits.clear();
    for (b2Fixture* f : q.found) {
        if (!Accept(f, mask)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (!BoxesNear(box, f->GetAABB(i), kNearBoxes)) continue;
            if (ExactOverlap(&circle, 0, identity, f->GetShape(), i, xf)) {
                hits.push_back(RecOf(f));
                break;
            }
        }
    }
    q.found.swap(impl_->foundScratch);
    SortedUnique(hits, out);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask) {
    if (Physics2D::Settings().autoSyncTransforms) impl_->SyncIn();
    Impl::QueryAll q;
    b2AABB box;
    box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
    impl_->world.QueryAABB(&q, box);
    std::vector<ColliderRec*> hits;
    // The box only gathers candidates and TestPoint decides. Edges enclose no area, so Box2D does
    // not report a point as inside them.
    for (b2Fixture* f : q.found)
        if (Accept(f, mask) && f->TestPoint({point.x, point.y})) hits.push_back(RecOf(f));
    return SortedUnique(hits);
}

namespace {
// Receives the proxies along a ray and keeps the nearest hit of each collider. `dir` must have
// length 1, because positions along the ray are used as distances. The callback gives back
// maxFraction unchanged, so a hit does not shorten the ray and colliders behind it are found too.
struct RayCollector {
    const b2BroadPhase* bp = nullptr;
    b2Vec2 origin, dir;
    float maxDistance = 0;
    LayerMask mask;
    bool startInside = true;
    std::vector<RaycastHit2D> hits;
    // Runs parallel to `hits`: ids[k] belongs to hits[k] and settles the order of equal distances.
    std::vector<uint32_t> ids;

    // Keeps one entry per collider. If one fixture is hit at 3 and another at 2, the entry ends up
    // at 2, whichever came first.
    void Record(ColliderRec* r, float dist, b2Vec2 point, b2Vec2 normal) {
        for (size_t k = 0; k < hits.size(); ++k) {
            if (hits[k].collider == r->col) {
                if (dist < hits[k].distance) {
                    hits[k].distance = dist;
                    hits[k].point = {point.x, point.y};
                    hits[k].normal = {normal.x, normal.y};
                }
                return;
            }
        }
        RaycastHit2D h;
        h.collider = r->col;
        h.distance = dist;
        h.point = {point.x, point.y};
        h.normal = {normal.x, normal.y};
        hits.push_back(h);
        ids.push_back(r->id);
    }

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        int32 child = proxy->childIndex;
        if (!Accept(f, mask)) return input.maxFraction;
        // Entry and exit of the ray through the shape's own box.
        const b2AABB& box = f->GetAABB(child);
        // Narrows [t0, t1] to the part of the ray inside the box. From (0, 0) along (1, 0), with a
        // box from x = 2 to 4 and y = -1 to 1, the x axis gives 2 to 4. The ray runs parallel to
        // the y bounds and lies between them, so nothing more is cut off.
        float t0 = 0, t1 = maxDistance;
        for (int axis = 0; axis < 2; ++axis) {
            float o = axis ? origin.y : origin.x, d = axis ? dir.y : dir.x;
            float lo = axis ? box.lowerBound.y : box.lowerBound.x, hi = axis ? box.upperBound.y : box.upperBound.x;
            if (std::fabs(d) < 1e-12f) {
                if (o < lo || o > hi) return input.maxFraction;
            } else {
                float a = (lo - o) / d, b = (hi - o) / d;
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
            }
        }
        if (t0 > t1) return input.maxFraction;
        ColliderRec* r = RecOf(f);
        // Box2D's ray cast gives no hit for a ray that starts inside a solid shape, so this case
        // is answered here, with distance 0 and a normal facing back along the ray.
        if (t0 <= 0 && startInside && f->TestPoint(origin)) {
            Record(r, 0, origin, -dir);
            return input.maxFraction;
        }
        // Casts along a short stretch around the box, where floats are finer than over a long ray.
        // For t0 = 2 and t1 = 4 the pad is 0.05 + 0.0001 * 6 = 0.0506, so the stretch runs from
        // 1.9494 to 4.0506, and a fraction of 0.5 there means distance 3.
        const float pad = 0.05f + 1e-4f * (std::fabs(t0) + std::fabs(t1));
        float s = std::max(0.0f, t0 - pad), e = std::min(maxDistance, t1 + pad);
        if (e <= s) return input.maxFraction;
        b2RayCastInput ri;
        ri.p1 = origin + s * dir;
        ri.p2 = origin + e * dir;
        ri.maxFraction = 1.0f;
        b2RayCastOutput out;
        if (f->RayCast(&out, ri, child)) {
            float dist = s + out.fraction * (e - s);
            if (dist <= maxDistance) Record(r, dist, origin + dist * dir, out.normal);
        }
        return input.maxFraction;
    }
};
}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    if (Physics2D::Settings().autoSyncTransforms) impl_->SyncIn();
    float len = direction.Length();
    // The negated tests also refuse NaN. A direction of almost no length cannot be normalised, so
    // it gives an empty result.
    if (!(len > 1e-12f) || !(distance >= 0) || std::isnan(origin.x) || std::isnan(origin.y)) return {};
    // An infinite distance is cut to kLongRay, since the ray needs a finite end point.
    float maxD = std::isfinite(distance) ? std::min(distance, kLongRay) : kLongRay;
    RayCollector rc;
    rc.bp = &impl_->world.GetContactManager().m_broadPhase;
    rc.origin.Set(origin.x, origin.y);
    rc.dir.Set(direction.x / len, direction.y / len);
    rc.maxDistance = maxD;
    rc.mask = mask;
    rc.startInside = Physics2D::Settings().queriesStartInColliders;
    b2RayCastInput in;
    in.p1 = rc.origin;
    in.p2 = rc.origin + maxD * rc.dir;
    in.maxFraction = 1.0f;
    rc.bp->RayCast(&rc, in);
    // Sorts indices and not the hits, because the comparison needs `hits` and `ids` to stay lined
    // up. Nearer hits come first, and equal distances go by collider id.
    std::vector<size_t> order(rc.hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rc.hits[a].distance != rc.hits[b].distance) return rc.hits[a].distance < rc.hits[b].distance;
        return rc.ids[a] < rc.ids[b];
    });
    std::vector<RaycastHit2D> out;
    out.reserve(order.size());
    for (size_t i : order) {
        RaycastHit2D h = rc.hits[i];
        // Measured against the length actually cast: a hit at 5 on a ray of 20 gives 0.25. A ray
        // of length 0 gives 0 and avoids the division.
        h.fraction = maxD > 0 ? h.distance / maxD : 0;
        out.push_back(h);
    }
    return out;
}

}  // namespace engine
