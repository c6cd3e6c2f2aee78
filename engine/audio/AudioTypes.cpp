/*
 * Makes clips loadable by path and AudioSource usable by name. One registration hands .wav and
 * .ogg files to AudioClip::Load; the other lists the component's fields and methods under string
 * names, so code that has only a name can reach them.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    // "Sounds/Coin" finds Sounds/Coin.wav or .ogg; prefab fields of clip type name paths.
    Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const ResourceFile& f, std::string& err) {
        return AudioClip::Load(f.file.string(), &err);
    });
    // The quoted names are independent of the C++ members; renaming a member leaves its registered
    // name unchanged.
    TypeRegistry::Register<AudioSource>("AudioSource")
        .Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("SetLoop", &AudioSource::SetLoop)
        .Method("SetMute", &AudioSource::SetMute);
}

}  // namespace engine
