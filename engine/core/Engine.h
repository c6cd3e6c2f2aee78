#pragma once
// The running engine: objects, scenes, clocks, scheduler, event bus, pool, random
// numbers, event log and the systems of other modules (physics, tweens, audio,
// rendering). One engine is current at a time; the static facades (Time, Input,
// GameObject::Find ...) read it.
//
// One frame, Step(dt):
//   1. clocks advance (game time by dt x TimeScale)
//   2. systems' PreUpdate (pointer events to the interface)
//   3. scene loads advance; a pending scene is swapped in
//   4. Start of every component enabled since the last frame
//   5. fixed steps while the accumulator holds one: FixedUpdate, then systems'
//      FixedStep (the physics step and its contacts)
//   6. Update
//   7. delayed emissions, delayed calls and routines
//   8. systems' Update (tweens, animators, skeletons, particles)
//   9. LateUpdate, then systems' LateUpdate
//  10. end of frame: destruction of everything Destroy()ed, list compaction
// Rendering is the caller's: after Step, draw the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventBus.h"
#include "engine/core/EventLog.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;
class Scheduler;

// A module's part in the frame. Systems are called in ascending Order().
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    virtual void PreUpdate() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Before a game object or component is deleted at the end of a frame.
    virtual void OnDestroyed(Object& /*object*/) {}
};

struct EngineSettings {
    float fixedDeltaTime = 0.02f;
    // Headless: every clock runs from frame steps; no wall clock is read.
    bool virtualClock = true;
    uint64_t seed = 1;
    // Longest frame accepted; a stall does not run hundreds of physics steps.
    float maxDeltaTime = 0.1f;
};

inline EngineSettings DefaultEngineSettings() { return {}; }

class Engine {
public:
    explicit Engine(EngineSettings settings = DefaultEngineSettings());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame of `dt` seconds.
    void Step(float dt);
    // Runs frames of `dt` until `seconds` of unscaled time have passed.
    void Run(double seconds, float dt);

    // Systems are owned by the engine; the returned pointer lives as long as it.
    template <class S, class... Args>
    S* AddSystem(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S* raw = s.get();
        InsertSystem(std::move(s));
        return raw;
    }
    template <class S>
    S* GetSystem() const {
        for (auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        for (auto& s : newSystems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    SceneManager& Scenes() { return scenes_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    EventBus& Events() { return events_; }
    ObjectPool& Pool() { return pool_; }
    Random& Rng() { return random_; }
    EventLog& Log() { return eventLog_; }
    const EngineSettings& Settings() const { return settings_; }

    // Clocks.
    double GameTime() const { return gameTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealTime() const;
    float DeltaTime() const { return inFixed_ ? fixedDt_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    float FixedDeltaTime() const { return fixedDt_; }
    void SetFixedDeltaTime(float dt) { fixedDt_ = dt > 0 ? dt : fixedDt_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int64_t FrameCount() const { return frame_; }
    bool InFrame() const { return inFrame_; }

    int targetFrameRate = 60;
    bool sleepDisabled = false;
    bool quitRequested = false;

    // Destroys every object and stops all work, leaving an empty active scene.
    void Reset();

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class SceneManager;
    friend class Transform;

    void InsertSystem(std::unique_ptr<EngineSystem> s);
    template <class F>
    void ForEachSystem(F&& fn);
    void Adopt(std::unique_ptr<GameObject> go);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void MarkDestroy(Object& o);
    void ScheduleDestroy(Object& o, float delay);
    void FlushDestroyed();
    void DeleteGameObject(GameObject& go);
    void DeleteComponent(Component& c);
    void RunStarts();
    void Compact();
    void DestroySceneObjects(Scene& scene);

    EngineSettings settings_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> lists_[3];  // update, fixed, late; null marks removed
    std::vector<Component*> starts_;
    std::vector<Object*> pendingDestroy_;
    struct TimedDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<EngineSystem>> newSystems_;
    int systemDepth_ = 0;

    SceneManager scenes_;
    std::unique_ptr<Scheduler> scheduler_;  // internal to the module
    EventBus events_;
    ObjectPool pool_;
    Random random_;
    EventLog eventLog_;

    double gameTime_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0, unscaledDelta_ = 0, fixedDt_ = 0.02f, timeScale_ = 1;
    int64_t frame_ = 0;
    bool inFrame_ = false, inFixed_ = false, resetting_ = false;
    double realStart_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace engine
