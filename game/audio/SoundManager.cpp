/*
 * Plays background music, short or looping effects and one pausable channel, each on its own audio
 * source. Effects asked for by name are found in the clip table that Start spawns, while music
 * tracks are loaded by resource path. PlayBGMusic and StopBGMusic begin a fade by setting flags,
 * and Update then moves the volume frame by frame and stops the source when a fade-out ends. An
 * ordered playlist is a routine that calls PlayBGMusic track by track. InitInstance must run
 * before the shared instance can be used.
 */
#include "game/audio/SoundManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/audio/AudioClipsHolder.h"
#include "game/core/Assets.h"
#include "game/core/EventVariables.h"
#include "game/profile/UserConfig.h"

namespace game {

engine::Ref<SoundManager> SoundManager::instance;

SoundManager* SoundManager::InitInstance(engine::Transform* parent) {
    // A second call while an instance lives returns that one and ignores `parent`.
    if (SoundManager* live = instance.Live()) return live;
    engine::GameObject* go = InstantiateTemplate("SoundManager");
    if (!go) {
        engine::Debug::LogWarning("SoundManager: the template \"SoundManager\" is missing; the game stays silent");
        return nullptr;
    }
    auto* service = go->GetComponent<SoundManager>();
    if (!service) {
        engine::Debug::LogWarning("SoundManager: the template \"SoundManager\" has no SoundManager");
        // Without the component the spawned object is of no use, so it is not left behind in the
        // scene.
        engine::Object::Destroy(go);
        return nullptr;
    }
    instance = service;
    go->transform().SetParent(parent, false);
    return service;
}

AudioClipsHolder* SoundManager::Holder() const { return dynamic_cast<AudioClipsHolder*>(audioClipHolder.Live()); }

void SoundManager::Start() {
    _startTimes.clear();
    // The callback takes its on/off value from the bool kept on the bus under the event's name, so
    // that value must be stored by the time the event is delivered. The listener id is kept for
    // OnDestroy.
    changeMusic_ = engine::Engine::Current().Events().Subscribe(
        EventVariables::ChangeMusic,
        [this] {
            if (engine::Engine::Current().Events().GetBool(EventVariables::ChangeMusic))
                ResumeBGMusic();
            else
                StopBGMusic();
        },
        this);
    // Without this template the service still runs: music plays, but an effect asked for by name
    // finds no clip.
    if (engine::GameObject* holder = InstantiateTemplate("MainSound")) {
        holder->transform().SetParent(&transform(), false);
        audioClipHolder = holder->GetComponent<AudioClipsHolder>();
    }
    if (!Holder()) engine::Debug::LogWarning("SoundManager: the template \"MainSound\" is missing");
    volume = 1.0f;
}

void SoundManager::OnDestroy() {
    // The engine may already be gone at shutdown, and then there is no bus to unsubscribe from.
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->Events().Unsubscribe(EventVariables::ChangeMusic, changeMusic_);
    // Only the registered instance clears the shared reference; destroying another SoundManager
    // leaves it alone.
    if (instance.Get() == this) instance.Reset();
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadMusicClip(const std::string& name) const {
    return engine::Resources::Load<engine::AudioClip>("Musics/" + name);
}

std::shared_ptr<engine::AudioClip> SoundManager::GetCatchedAudioClip(const std::string& name) const {
    AudioClipsHolder* holder = Holder();
    return holder ? holder->TryGetAudioClip(name) : nullptr;
}

void SoundManager::PlaySound(const std::string& name, bool loop, float delay, float volumeScale) {
    auto clip = GetCatchedAudioClip(name);
    if (!clip) return;  // not in the table: nothing plays, nothing is reported
    PlaySound(clip, loop, delay, volumeScale);
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float delay,
                             float volumeScale) {
    // The setting is read at each request, so turning Sound off blocks later starts but does not
    // stop a sound that is already playing here.
    if (!UserConfig::Instance().Sound() || !clip) return;
    engine::AudioSource* src = sound.Live();
    if (!src) return;
    // Set before the checks below: a request that is then dropped still changes it.
    src->SetLoop(loop);
    if (delay > 0) {
        // The setting and the repeat filter apply when the sound is due; it never loops.
        StartCoroutine(DelayedSound(clip, delay, volumeScale));
        return;
    }
    // The clip's address is the key, so two names for one clip share an entry, and different clips
    // never hold each other back.
    auto key = reinterpret_cast<uintptr_t>(clip.get());
    double now = engine::Time::Seconds();
    auto it = _startTimes.try_emplace(key, 0.0).first;
    // A dropped request does not renew the stored time. With a start at 5.00 s, requests at 5.04
    // and 5.08 are dropped and one at 5.12 plays.
    if (!(now - it->second > static_cast<double>(MIN_INTERVAL))) return;
    it->second = now;
    // A loop takes over the source's clip; volumeScale counts only for one-shots.
    if (loop) {
        src->SetClip(clip);
        src->Play();
    } else {
        src->PlayOneShot(clip, volumeScale);
    }
}

// The clip is taken by value so that the routine keeps it alive during the wait; a reference could
// dangle by then.
engine::Routine SoundManager::DelayedSound(std::shared_ptr<engine::AudioClip> clip, float delay, float volumeScale) {
    co_await engine::WaitRealSeconds(delay);
    PlaySound(clip, false, 0.0f, volumeScale);
}

// Unlike PlaySound, this channel has no delay and no repeat filter: each accepted request starts
// at once.
void SoundManager::PlaySoundMedium(const std::string& name, bool loop, float volumeScale) {
    auto clip = GetCatchedAudioClip(name);
    if (!clip || !UserConfig::Instance().Sound()) return;
    engine::AudioSource* src = sound_medium.Live();
    if (!src) return;
    src->SetLoop(loop);
    if (loop) {
        src->SetVolume(volumeScale);
        src->SetClip(clip);
        src->Play();
    } else {
        src->PlayOneShot(clip, volumeScale);
    }
}

void SoundManager::PauseSoundMedium() {
    if (auto* src = sound_medium.Live()) src->Pause();
}

void SoundManager::UnpauseSoundMedium() {
    if (auto* src = sound_medium.Live()) src->UnPause();
}

void SoundManager::StopSoundMedium() {
    if (auto* src = sound_medium.Live()) {
        src->SetLoop(false);
        src->SetClip(nullptr);
        src->Stop();
    }
}

void SoundManager::PlayBGMusic(const std::string& name, bool loop, bool overrideMode) {
    // OrderedBgm passes false here, because true would stop the very routine that is making the
    // call.
    if (overrideMode) StopOrderedBgm();
    engine::AudioSource* music = bgMusic.Live();
    if (!music) return;
    bool mustStart;
    if (name != bgMusicName) {
        music->SetClip(LoadMusicClip(name));  // a missing track leaves the source silent
        mustStart = true;
    } else {
        // Asking for the track that is already playing does not restart it; only the loop flag is
        // updated.
        mustStart = !music->IsPlaying();
    }
    // A track caught while fading out starts again from its beginning with a fresh fade-in.
    if (fadeOuting) {
        fadeOuting = false;
        fadeInOutTime = 0;
        mustStart = true;
    }
    // Name, clip and loop flag are stored even with Music off, so ResumeBGMusic can start the
    // track once the setting is on.
    bgMusicName = name;
    music->SetLoop(loop);
    if (mustStart && UserConfig::Instance().Music()) {
        music->Stop();
        music->SetTime(0);
        music->Play();
        music->SetVolume(0);
        fadeInning = true;
        fadeInOutTime = 0;
    }
}

void SoundManager::StopBGMusic() {
    engine::AudioSource* music = bgMusic.Live();
    // A second stop during a fade-out is ignored; otherwise it would reset the counter and
    // lengthen the fade.
    if (fadeOuting || !music || !music->IsPlaying()) return;
    fadeOuting = true;
    fadeInOutTime = 0;
    music->SetVolume(volume);
}

void SoundManager::ResumeBGMusic() {
    fadeOuting = false;
    engine::AudioSource* music = bgMusic.Live();
    // An empty name means no track was ever requested. Passing true for overrideMode also ends a
    // running playlist.
    if (!bgMusicName.empty()) PlayBGMusic(bgMusicName, music ? music->Loop() : true, true);
}

void SoundManager::SetBGVol(float vol) {
    if (auto* music = bgMusic.Live()) music->SetVolume(vol);
}

float SoundManager::GetBGVol() const {
    auto* music = bgMusic.Live();
    return music ? music->Volume() : 0.0f;
}

void SoundManager::Update() {
    engine::AudioSource* music = bgMusic.Live();
    if (!music) return;
    const float dt = engine::Time::DeltaTime();
    // Fade-out first; both fades share one elapsed counter.
    if (fadeOuting) {
        // Cancelling the fade-in keeps the block below from adding the same frame's time to the
        // shared counter again.
        fadeInning = false;
        fadeInOutTime += dt;
        if (fadeInOutTime < fadeInOutTimeMax) {
            // With volume 1 and a one-second fade, 0.25 s gives 0.75.
            music->SetVolume(volume - fadeInOutTime / fadeInOutTimeMax);
        } else {
            fadeOuting = false;
            music->SetVolume(0);
            music->Stop();
        }
    }
    if (fadeInning) {
        fadeInOutTime += dt;
        if (fadeInOutTime < fadeInOutTimeMax) {
            music->SetVolume(fadeInOutTime / fadeInOutTimeMax);
        } else {
            fadeInning = false;
            // The ramp climbs towards 1, and the last step sets the configured volume.
            music->SetVolume(volume);
        }
    }
}

void SoundManager::PlayOrderedBgm(std::vector<std::string> music) {
    StopOrderedBgm();
    // The list is moved into the routine, which outlives this call.
    orderBgm = StartCoroutine(OrderedBgm(std::move(music)));
}

void SoundManager::StopOrderedBgm() {
    if (orderBgm) StopCoroutine(orderBgm);
    orderBgm = {};
}

engine::Routine SoundManager::OrderedBgm(std::vector<std::string> music) {
    for (size_t i = 0; i < music.size(); ++i) {
        bool last = i + 1 == music.size();
        // Only the last track loops. For three tracks, the first two each play for their own
        // length and the third repeats until something else replaces or stops it.
        PlayBGMusic(music[i], last, false);
        if (last) break;
        auto* src = bgMusic.Live();
        co_await engine::WaitSeconds(src ? src->Length() : 0.0f);
    }
    // The playlist is over, so a later StopOrderedBgm has no handle to stop.
    orderBgm = {};
}

void SoundManager::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SoundManager>("SoundManager")
        .Base<engine::Component>()
        .Field("bgMusic", &SoundManager::bgMusic)
        .Field("sound", &SoundManager::sound)
        .Field("sound_medium", &SoundManager::sound_medium)
        .Field("fadeInOutTimeMax", &SoundManager::fadeInOutTimeMax)
        .Method("StopBGMusic", &SoundManager::StopBGMusic)
        .Method("ResumeBGMusic", &SoundManager::ResumeBGMusic)
        .Method("StopSoundMedium", &SoundManager::StopSoundMedium)
        .Method("PauseSoundMedium", &SoundManager::PauseSoundMedium)
        .Method("UnpauseSoundMedium", &SoundManager::UnpauseSoundMedium);
}

}  // namespace game
