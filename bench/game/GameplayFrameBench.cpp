// One full frame of a level with 40 objects and a 1,500-point nose path (frame calls,
// the physics step with its contacts, the dog's growth step uploading the whole path),
// beside the bare physics step of the same level; then the same frame with 10, 50 and
// 200 objects and paths of 100, 1,500 and 5,000 points, to see how its cost grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "AllocCount.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "engine/render/LineRenderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTypes.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/CloudContainer.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Pyke.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
struct Level {
    std::unique_ptr<Engine> engine;
    game::DogController* dog = nullptr;
    Vec3 tip;
    int points;

    explicit Level(int objects = 40, int pathPoints = 1500) : points(pathPoints) {
        Preferences::Use(std::make_unique<MemoryPreferences>());
        game::UserConfig::ResetInstance();
        game::RegisterGameTypes();
        Physics2D::SetSettings(DefaultPhysicsSettings());
        EngineSettings s = DefaultEngineSettings();
        s.fixedDeltaTime = kDt;
        engine = std::make_unique<Engine>(s);
        // No game scene here: the manager is made as a level started directly would make it.
        auto* gm = game::GameManager::Instance();
        if (!gm) gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        game::RemoteConfig::Instance();
        game::CloudContainer::Instance();
        gm->layerBlockRope = LayerMask::Of(Layers::NameToLayer("Wall"));
        gm->layerCharacter = LayerMask::Of(Layers::NameToLayer("Character"));
        gm->layerBomb = LayerMask::Of(Layers::NameToLayer("Bomb"));
        gm->canControl = true;

        GameObject* root = GameObject::Create("Level");
        root->AddComponent<game::LevelController>()->idBG = 1;
        gm->currentLevel = root;
        // The dog, its nose tip and its path renderer.
        GameObject* dogGo = GameObject::Create("Dog", &root->transform());
        dogGo->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        GameObject* head = GameObject::Create("HeadPoint", &dogGo->transform());
        head->SetTag("Player");
        head->SetLayer(Layers::NameToLayer("Player"));
        auto* nose = head->AddComponent<CircleCollider2D>();
        nose->radius = 0.1f;
        nose->isTrigger = true;
        GameObject* line = GameObject::Create("Line", &dogGo->transform());
        dog = dogGo->AddComponent<game::DogController>();
        dog->headPoint = &head->transform();
        dog->lineRenderer = line->AddComponent<LineRenderer>();
        dog->speedReturn = 3;
        // Objects spread over the level, off the nose's way.
        for (int i = 0; i < objects; ++i) {
            GameObject* go = GameObject::Create("Obj" + std::to_string(i), &root->transform());
            go->transform().SetPosition({-6.0f + float(i % 8) * 1.7f, 3.0f + float(i / 8) * 1.5f, 0});
            switch (i % 5) {
                case 0: {
                    go->SetLayer(Layers::NameToLayer("Item"));
                    auto* c = go->AddComponent<CircleCollider2D>();
                    c->radius = 0.25f;
                    c->isTrigger = true;
                    go->AddComponent<game::Candy>();
                    break;
                }
                case 1: {
                    go->SetLayer(Layers::NameToLayer("Hazard"));
                    auto* b = go->AddComponent<BoxCollider2D>();
                    b->isTrigger = true;
                    go->AddComponent<game::Pyke>();
                    break;
                }
                case 2: {
                    go->SetTag("Enemy");
                    go->SetLayer(Layers::NameToLayer("Character"));
                    auto* c = go->AddComponent<CircleCollider2D>();
                    c->isTrigger = true;
                    go->AddComponent<game::EnemyControler>();
                    break;
                }
                case 3: {
                    go->SetLayer(Layers::NameToLayer("Bomb"));
                    go->AddComponent<CircleCollider2D>()->isTrigger = true;
                    go->AddComponent<game::Bomb>();
                    break;
                }
                default: {
                    go->SetLayer(Layers::NameToLayer("Wall"));
                    go->AddComponent<BoxCollider2D>()->size = {1.2f, 0.3f};
                    break;
                }
            }
        }
        engine->Step(kDt);
        // Press and drag: the nose is out and growing along a long path.
        Input::Raw() = {};
        Input::PointerDown({0, 0});
        engine->Step(kDt);
        Input::BeginFrame();
        Input::PointerMove({0.5f, -0.5f});
        engine->Step(kDt);
        Input::BeginFrame();
        dog->positions.resize(size_t(points - 1));
        // Steps short enough that 5,000 points stay inside the level.
        const float step = 3.0f / float(points);
        for (int i = 0; i < points - 1; ++i)
            dog->positions[size_t(i)] = Vec3(step * float(i), -0.5f * step * float(i), 0);
        tip = dog->positions.back();
        dog->pos = tip;
    }
    ~Level() { Input::Raw() = {}; }
    // Back to the path less one point with the tip where it was, so every frame grows it.
    void Rewind() {
        dog->positions.resize(size_t(points - 1));
        dog->pos = tip;
    }
};

void Frames(benchmark::State& state, Level& level) {
    const size_t points = size_t(level.points);
    int64_t grown = 0, allocations = 0;
    for (auto _ : state) {
        const int64_t before = bench::Allocations();
        level.engine->Step(kDt);
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        grown += level.dog->positions.size() == points && size_t(level.dog->lineRenderer->PositionCount()) == points;
        level.Rewind();
        state.ResumeTiming();
    }
    if (grown != state.iterations()) state.SkipWithError("the nose did not grow by a point every frame");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_GameplayFrame(benchmark::State& state) {
    Level level;
    Frames(state, level);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// Arguments: objects, nose path points.
void BM_GameplayFrameScale(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Frames(state, level);
}
BENCHMARK(BM_GameplayFrameScale)
    ->ArgsProduct({{10, 50, 200}, {100, 1500, 5000}})
    ->ArgNames({"objects", "points"})
    ->Unit(benchmark::kMicrosecond);

void BM_GameplayPhysicsStepOnly(benchmark::State& state) {
    Level level;
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) world.Step(kDt);
}
BENCHMARK(BM_GameplayPhysicsStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
