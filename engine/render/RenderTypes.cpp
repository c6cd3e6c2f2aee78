/*
 * Publishes the rendering enums, components and particle records under the string names that
 * prefab data and calls by name use. Enums are registered ahead of the components whose fields
 * hold them, and Renderer ahead of the types that name it as their base. Fields and methods are
 * bound as member pointers, so renaming a C++ member leaves the published name alone, while
 * changing a string here breaks data that uses it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/JsonRecord.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterCoreTypes();
    // Before the components, so their sprite, font and material fields read resource paths.
    RegisterRenderLoaders();

    TypeRegistry::RegisterEnum<SpriteDrawMode>("SpriteDrawMode", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}});
    TypeRegistry::RegisterEnum<LineTextureMode>("LineTextureMode", {{"Stretch", 0}, {"Tile", 1}});
    // The numbers repeat the enumerators' positions in ParticleStopAction, None = 0 to Recycle =
    // 3. Inserting an enumerator in the middle shifts the later ones, and this table must then
    // change with it.
    TypeRegistry::RegisterEnum<ParticleStopAction>("ParticleStopAction",
                                                   {{"None", 0}, {"Disable", 1}, {"Destroy", 2}, {"Recycle", 3}});
    // Values run row by row from the upper left, so a value is row * 3 + column: MiddleRight is 1
    // * 3 + 2 = 5, and LowerLeft is 2 * 3 + 0 = 6.
    TypeRegistry::RegisterEnum<TextAlignment>("TextAlignment", {{"UpperLeft", 0},
                                                                {"UpperCenter", 1},
                                                                {"UpperRight", 2},
                                                                {"MiddleLeft", 3},
                                                                {"MiddleCenter", 4},
                                                                {"MiddleRight", 5},
                                                                {"LowerLeft", 6},
                                                                {"LowerCenter", 7},
                                                                {"LowerRight", 8}});

    TypeRegistry::Register<Camera>("Camera")
        .Base<Component>()
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);

    // The drawable types below list just their own fields and name Renderer as base for these two.
    // The layer stays a string and is turned into a rank while a frame is built, so a name that
    // matches no sorting layer is not an error: it draws with "Default".
    TypeRegistry::Register<Renderer>("Renderer")
        .Base<Component>()
        .Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder);

    // Flipping is published twice: as fields, for data that sets the starting state, and as
    // methods, for callers that work by name. drawMode takes the SpriteDrawMode names registered
    // above.
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Method("SetFlipX", &SpriteRenderer::SetFlipX)
        .Method("SetFlipY", &SpriteRenderer::SetFlipY);

    // The fields describe how the line looks and joins. None of them carries its points, so data
    // written against this list cannot place them; SetPositionCount is the one operation published
    // by name.
    TypeRegistry::Register<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("materials", &LineRenderer::materials)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("numCapVertices", &LineRenderer::numCapVertices)
        .Field("textureMode", &LineRenderer::textureMode)
        .Field("loop", &LineRenderer::loop)
        .Method("SetPositionCount", &LineRenderer::SetPositionCount);

    // Effect prefabs author the emitter settings as one object ("main").
    RecordType<ParticleBurst>::Name("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
    // A plain record, not a component, so it has no base and is read as the value of the "main"
    // field below. ParticleBurst is described just before it because "bursts" is a list of those.
    // Each member of ParticleSettings appears here; a setting added to the struct needs a line
    // here too, or data cannot name it.
    RecordType<ParticleSettings>::Name("ParticleSettings")
        .Field("duration", &ParticleSettings::duration)
        .Field("looping", &ParticleSettings::looping)
        .Field("playOnAwake", &ParticleSettings::playOnAwake)
        .Field("startLifetimeMin", &ParticleSettings::startLifetimeMin)
        .Field("startLifetimeMax", &ParticleSettings::startLifetimeMax)
        .Field("startSpeedMin", &ParticleSettings::startSpeedMin)
        .Field("startSpeedMax", &ParticleSettings::startSpeedMax)
        .Field("startSizeMin", &ParticleSettings::startSizeMin)
        .Field("startSizeMax", &ParticleSettings::startSizeMax)
        .Field("startColor", &ParticleSettings::startColor)
        .Field("gravityModifier", &ParticleSettings::gravityModifier)
        .Field("rateOverTime", &ParticleSettings::rateOverTime)
        .Field("bursts", &ParticleSettings::bursts)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("shapeRadius", &ParticleSettings::shapeRadius)
        .Field("shapeAngle", &ParticleSettings::shapeAngle)
        .Field("sizeOverLifetimeStart", &ParticleSettings::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSettings::sizeOverLifetimeEnd)
        .Field("colorOverLifetimeStart", &ParticleSettings::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSettings::colorOverLifetimeEnd)
        .Field("startRotationMin", &ParticleSettings::startRotationMin)
        .Field("startRotationMax", &ParticleSettings::startRotationMax)
        .Field("stopAction", &ParticleSettings::stopAction);
    // The emitter's authored state is `main` and `sprite`; its clock, live particles and burst
    // position are private and stay unpublished. A default argument is not part of a member
    // pointer's type, so Stop is bound as a method taking one bool, and the `clear = false` of the
    // C++ declaration does not carry over by itself.
    TypeRegistry::Register<ParticleSystem>("ParticleSystem")
        .Base<Renderer>()
        .Field("main", &ParticleSystem::main)
        .Field("sprite", &ParticleSystem::sprite)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);

    // alignment takes one of the nine TextAlignment names above. The text can be reached in two
    // ways: the field binding refers to the member itself, while "SetText" runs the setter's own
    // code.
    TypeRegistry::Register<TextRenderer>("TextRenderer")
        .Base<Renderer>()
        .Field("text", &TextRenderer::text)
        .Field("font", &TextRenderer::font)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &TextRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("size", &TextRenderer::size)
        .Field("wrap", &TextRenderer::wrap)
        .Method("SetText", &TextRenderer::SetText);
}

}  // namespace engine
