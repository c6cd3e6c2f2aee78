/*
 * Exposes the player to the type registry by string name: three settable fields, two methods
 * without arguments, and Component as its base.
 */
#include "engine/video/VideoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes() {
    TypeRegistry::Register<VideoPlayer>("VideoPlayer")
        .Base<Component>()
        .Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace engine
