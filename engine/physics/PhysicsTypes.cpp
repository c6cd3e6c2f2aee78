/*
 * Describes the physics components to the type registry, so that their fields and operations can
 * be reached by name. Core types come first when they are missing, then a converter for lists of
 * paths, then the enums, and last the components. Rigidbody2D and Collider2D stand directly under
 * Component, and the four shapes stand under Collider2D, each registered after the base it names.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/FieldConverters.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Polygon paths are lists of point lists; the loader knows lists of points only.
void RegisterPathConverter() {
    using Path = std::vector<Vec2>;
    // An existing converter for lists of paths ends the work here, so a second call does not wrap
    // the points converter again.
    if (FieldConverters::Find(typeid(std::vector<Path>))) return;
    const FieldConverter* points = FieldConverters::Find(typeid(Path));
    // Without a converter for a single path there is nothing to build on, and the step is skipped
    // without a message.
    if (!points) return;
    FieldConverter list = *points;  // kept by value: registering replaces the entry
    // Both lambdas carry their own copy of the old converter and pass the work on to it, so a
    // single path is read and written as before. When that converter cannot write, the result is a
    // default Json value.
    FieldConverters::Register<Path>(
        list.typeName, [list](const Json& j, Path& out, FieldContext& ctx) { return list.read(j, &out, ctx); },
        [list](const Path& p) { return list.write ? list.write(&p) : Json(); });
}
}  // namespace

void RegisterPhysicsTypes() {
    // Component is the base named below, so the core types are brought in here if they are not
    // registered yet.
    if (!TypeRegistry::Find(typeid(Component))) RegisterCoreTypes();
    RegisterPathConverter();

    TypeRegistry::RegisterEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    // The values combine as bits: FreezePosition is 1 + 2 = 3, and FreezeAll is 1 + 2 + 4 = 7.
    TypeRegistry::RegisterEnum<RigidbodyConstraints2D>("RigidbodyConstraints2D", {{"None", 0},
                                                                                  {"FreezePositionX", 1},
                                                                                  {"FreezePositionY", 2},
                                                                                  {"FreezePosition", 3},
                                                                                  {"FreezeRotation", 4},
                                                                                  {"FreezeAll", 7}});
    TypeRegistry::RegisterEnum<ForceMode2D>("ForceMode2D", {{"Force", 0}, {"Impulse", 1}});

    TypeRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Base<Component>()
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("isBullet", &Rigidbody2D::isBullet)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep)
        .Method("SetGravityScale", &Rigidbody2D::SetGravityScale)
        .Method("SetFreezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Method("SetMass", &Rigidbody2D::SetMass)
        .Method("SetAngularVelocity", &Rigidbody2D::SetAngularVelocity)
        .Method("SetRotation", &Rigidbody2D::SetRotation)
        .Method("MoveRotation", &Rigidbody2D::MoveRotation);

    // Holds the fields shared by the shapes; the registrations below name it as base and add just
    // their own geometry.
    TypeRegistry::Register<Collider2D>("Collider2D")
        .Base<Component>()
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness)
        .Field("density", &Collider2D::density)
        .Method("SetIsTrigger", &Collider2D::SetIsTrigger);
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("radius", &CircleCollider2D::radius)
        .Method("SetRadius", &CircleCollider2D::SetRadius);
    TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Base<Collider2D>()
        .Field("points", &PolygonCollider2D::points)
        .Field("paths", &PolygonCollider2D::paths);
    TypeRegistry::Register<EdgeCollider2D>("EdgeCollider2D")
        .Base<Collider2D>()
        .Field("points", &EdgeCollider2D::points);
}

}  // namespace engine
