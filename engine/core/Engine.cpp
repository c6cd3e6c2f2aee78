/*
 * Owns the game objects and drives them frame by frame. EnableComponent adds a component to the
 * lists of the hooks it overrides; DisableComponent only writes null there, so positions hold
 * while a list is being walked, and Compact closes the gaps at the end of the frame. Destruction
 * has two stages as well: MarkDestroy flags an object with its tree and queues it, and
 * FlushDestroyed later runs the last hooks, tells the systems and frees it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedHook.h"
#include "engine/core/internal/Scheduler.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine::Engine(EngineSettings settings)
    : settings_(settings), scheduler_(std::make_unique<Scheduler>()), random_(settings.seed) {
    // Engines can nest. The destructor makes previous_ current again, so they must be destroyed in
    // the reverse order of creation.
    previous_ = g_current;
    g_current = this;
    fixedDt_ = settings.fixedDeltaTime > 0 ? settings.fixedDeltaTime : 0.02f;
    realStart_ = WallSeconds();
    events_.SetLog(&eventLog_);
}

Engine::~Engine() {
    // Comes first, while this engine is still current and its systems exist: OnDestroy hooks and
    // the systems' OnDestroyed run in here.
    Reset();
    systems_.clear();
    objects_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fputs("engine: no engine is running\n", stderr);
        std::terminate();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

double Engine::RealTime() const {
    if (settings_.virtualClock) return unscaledTime_;
    return WallSeconds() - realStart_;
}

// A system may be created while systems are being called (a tween's completion plays
// the first sound): it waits in newSystems_ and joins when the round is over.
template <class F>
void Engine::ForEachSystem(F&& fn) {
    ++systemDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) fn(systems_[i].get());
    // Rounds can nest, so only the outermost one, back at depth 0, may change systems_.
    if (--systemDepth_ == 0) {
        std::vector<std::unique_ptr<EngineSystem>> fresh = std::move(newSystems_);
        newSystems_.clear();
        for (auto& s : fresh) InsertSystem(std::move(s));
    }
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> s) {
    if (systemDepth_ > 0) {
        newSystems_.push_back(std::move(s));
        return;
    }
    // A system goes behind those of equal order: with orders 0, 0, 5, a new 0 lands at index 2.
    auto it = std::upper_bound(systems_.begin(), systems_.end(), s->Order(),
                               [](int order, const std::unique_ptr<EngineSystem>& x) { return order < x->Order(); });
    systems_.insert(it, std::move(s));
}

void Engine::Adopt(std::unique_ptr<GameObject> go) {
    go->engineIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

void Engine::EnableComponent(Component& c) {
    c.live_ = true;
    for (int k = 0; k < 3; ++k) {
        // Bit k of hooks_ stands for list k: a value of 5 (1 + 4) joins lists 0 and 2, update and
        // late.
        if (c.hooks_ & (1 << k)) {
            c.listIndex_[k] = static_cast<int32_t>(lists_[k].size());
            lists_[k].push_back(&c);
        }
    }
    // A startIndex_ of 0 or more means already queued, so switching off and on before the first
    // Start adds no second entry.
    if (!c.started_ && c.startIndex_ < 0) {
        c.startIndex_ = static_cast<int32_t>(starts_.size());
        starts_.push_back(&c);
    }
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
    c.live_ = false;
    for (int k = 0; k < 3; ++k) {
        if (c.listIndex_[k] >= 0) {
            lists_[k][static_cast<size_t>(c.listIndex_[k])] = nullptr;
            c.listIndex_[k] = -1;
        }
    }
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::ScheduleDestroy(Object& o, float delay) { timedDestroy_.push_back({Ref<Object>(&o), gameTime_ + delay}); }

void Engine::MarkDestroy(Object& o) {
    if (o.destroying_) return;
    if (auto* c = dynamic_cast<Component*>(&o)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroy: a Transform goes only with its game object (" + c->gameObject().Name() + ")");
            return;
        }
    }
    o.destroying_ = true;
    ++Object::destroyMarks_;
    std::function<void(GameObject&)> markTree = [&](GameObject& go) {
        for (auto& c : go.Components()) c->destroying_ = true;
        for (Transform* t : go.transform().Children()) {
            t->gameObject().destroying_ = true;
            markTree(t->gameObject());
        }
    };
    if (auto* go = dynamic_cast<GameObject*>(&o)) markTree(*go);
    // Only the top object is queued. Its components and descendants are just flagged, as
    // DeleteGameObject takes the whole tree.
    pendingDestroy_.push_back(&o);
}

void Engine::FlushDestroyed() {
    // Destroy callbacks may destroy more; anything added later is handled later, and
    // nothing below an object already listed is ever listed itself.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i];
        if (auto* go = dynamic_cast<GameObject*>(o))
            DeleteGameObject(*go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DeleteComponent(*c);
    }
    pendingDestroy_.clear();
}

void Engine::DeleteComponent(Component& c) {
    if (c.live_) DisableComponent(c);
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    scheduler_->StopAll(c);
    ForEachSystem([&](EngineSystem* s) { s->OnDestroyed(c); });
    // starts_ holds raw pointers, so the entry must go before the component is freed.
    if (c.startIndex_ >= 0) starts_[static_cast<size_t>(c.startIndex_)] = nullptr;
    GameObject& go = c.gameObject();
    auto& v = go.components_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; });
    // This frees c; nothing after it may touch the component.
    if (it != v.end()) v.erase(it);
}

void Engine::DeleteGameObject(GameObject& root) {
    // Disable first, the whole tree, as a deactivation would.
    if (root.activeInHierarchy_) {
        root.activeSelf_ = false;
        root.Deactivate();
    }
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        // Parents come before their children in this order. Hooks run along it, and the freeing
        // below walks it backwards.
        order.push_back(&go);
        for (Transform* t : go.transform().Children()) collect(t->gameObject());
    };
    collect(root);
    // Hooks get a pass of their own: each OnDestroy runs while every object of the tree still
    // exists, before systems are told and memory is freed.
    for (GameObject* go : order) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->live_) DisableComponent(*c);
            if (c->awoken_ && !dynamic_cast<Transform*>(c)) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            scheduler_->StopAll(*c);
        }
    }
    for (GameObject* go : order) {
        for (auto& c : go->components_) {
            ForEachSystem([&](EngineSystem* s) { s->OnDestroyed(*c); });
            if (c->startIndex_ >= 0) starts_[static_cast<size_t>(c->startIndex_)] = nullptr;
        }
        ForEachSystem([&](EngineSystem* s) { s->OnDestroyed(*go); });
    }
    root.transform_->DetachFromParent();
    // Children before parents; swap-remove from the owner list.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* go = *it;
        size_t idx = go->engineIndex_;
        if (idx >= objects_.size() || objects_[idx].get() != go) continue;
        std::unique_ptr<GameObject> doomed = std::move(objects_[idx]);
        // Example: to free index 1 of 4, the object at 3 moves to 1, its engineIndex_ becomes 1,
        // and the last slot is dropped. The last object itself needs no move.
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->engineIndex_ = idx;
        }
        objects_.pop_back();
        // Components go before the object, transform last.
        while (doomed->components_.size() > 1) doomed->components_.pop_back();
        doomed.reset();
    }
}

void Engine::RunStarts() {
    // The size is read anew each time, so a component enabled by another's Start is started in
    // this same pass.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (!c) continue;
        starts_[i] = nullptr;
        c->startIndex_ = -1;
        // A component disabled since it was queued is dropped with started_ still false, so
        // enabling it again queues it again.
        if (c->live_ && !c->started_ && !c->IsDestroying()) {
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
    starts_.clear();
}

void Engine::Compact() {
    for (int k = 0; k < 3; ++k) {
        auto& list = lists_[k];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            // Each survivor learns its new position: in [A, null, B], B moves to 1. A stale index
            // would make DisableComponent blank another component's entry.
            list[r]->listIndex_[k] = static_cast<int32_t>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
}

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    // With the default limit of 0.1, a frame of 0.5 s counts as 0.1 s; at a time scale of 0.5,
    // game time then advances by 0.05 s.
    if (dt > settings_.maxDeltaTime) dt = settings_.maxDeltaTime;
    inFrame_ = true;
    ++frame_;
    unscaledDelta_ = dt;
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    gameTime_ += deltaTime_;

    ForEachSystem([&](EngineSystem* s) { s->PreUpdate(); });
    scenes_.Tick();
    RunStarts();

    // The remainder carries over. With steps of 0.02 and frames of 0.05, the first frame runs two
    // steps and leaves 0.01; the next starts from 0.06 and runs three.
    fixedAccumulator_ += deltaTime_;
    // A tiny tolerance keeps 0.02 s steps from drifting a whole step behind.
    while (fixedAccumulator_ + 1e-7 >= fixedDt_) {
        fixedAccumulator_ -= fixedDt_;
        inFixed_ = true;
        auto& fixed = lists_[1];
        // The count is fixed beforehand: a component that a hook enables is appended and waits for
        // the next round. Indexing stays valid if the vector grows.
        for (size_t i = 0, n = fixed.size(); i < n; ++i) {
            Component* c = fixed[i];
            if (c && c->started_ && !c->destroying_) Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
        ForEachSystem([&](EngineSystem* s) { s->FixedStep(fixedDt_); });
        inFixed_ = false;
    }

    auto& update = lists_[0];
    for (size_t i = 0, n = update.size(); i < n; ++i) {
        Component* c = update[i];
        if (c && c->started_ && !c->destroying_) Guarded(*c, "Update", [&] { c->Update(); });
    }

    events_.Tick(gameTime_);
    scheduler_->Tick(gameTime_, RealTime(), frame_);
    for (size_t i = 0; i < timedDestroy_.size();) {
        if (gameTime_ + 1e-6 >= timedDestroy_[i].at) {
            // The Ref gives null when the target was destroyed earlier by other means, and the
            // entry simply lapses.
            Object* o = timedDestroy_[i].target.Get();
            timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
            if (o) MarkDestroy(*o);
        } else {
            ++i;
        }
    }
    ForEachSystem([&](EngineSystem* s) { s->Update(); });

    auto& late = lists_[2];
    for (size_t i = 0, n = late.size(); i < n; ++i) {
        Component* c = late[i];
        if (c && c->started_ && !c->destroying_) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    ForEachSystem([&](EngineSystem* s) { s->LateUpdate(); });

    FlushDestroyed();
    // Runs after the deletions, so the nulls they leave go in the same frame, and when no hook
    // list is being walked.
    Compact();
    inFrame_ = false;
}

void Engine::Run(double seconds, float dt) {
    // Time is counted as Step clamps it: with the default limit, one second in frames of 0.5 takes
    // ten steps, not two.
    double end = unscaledTime_ + seconds - 1e-9;
    while (unscaledTime_ < end && !quitRequested) Step(dt);
}

void Engine::DestroySceneObjects(Scene& scene) {
    std::vector<GameObject*> roots = scene.roots_;
    // All roots are flagged before the first is deleted, so an OnDestroy hook sees the others as
    // already going.
    for (GameObject* go : roots) MarkDestroy(*go);
    FlushDestroyed();
}

void Engine::Reset() {
    resetting_ = true;
    for (Scene* s : scenes_.LoadedScenes()) DestroySceneObjects(*s);
    // Objects outside every scene (should not exist, but never leak them).
    while (!objects_.empty()) {
        MarkDestroy(*objects_.back());
        FlushDestroyed();
    }
    // Cleared after the objects, so calls and events that their last hooks scheduled are dropped
    // too.
    scheduler_->Clear();
    events_.Clear();
    pool_.Clear();
    timedDestroy_.clear();
    starts_.clear();
    for (auto& l : lists_) l.clear();
    resetting_ = false;
}

}  // namespace engine
