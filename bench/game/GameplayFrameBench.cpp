// One full frame of a level with 40 objects and a 1,500-point nose path (frame calls,
// the physics step with its contacts, the dog's growth step uploading the whole path),
// beside the bare physics step of the same level.
#include <benchmark/benchmark.h>

#include <memory>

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
constexpr int kPathPoints = 1500;

struct Level {
    std::unique_ptr<Engine> engine;
    game::DogController* dog = nullptr;
    Vec3 tip;

    Level() {
        Preferences::Use(std::make_unique<MemoryPreferences>());
        game::UserConfig::ResetInstance();
        game::RegisterGameTypes();
        Physics2D::SetSettings(DefaultPhysicsSettings());
        EngineSettings s = DefaultEngineSettings();
        s.fixedDeltaTime = kDt;
        engine = std::make_unique<Engine>(s);
        auto* gm = game::GameManager::Instance();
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
        // 40 objects spread over the level, off the nose's way.
        for (int i = 0; i < 40; ++i) {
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
        dog->positions.resize(kPathPoints - 1);
        for (int i = 0; i < kPathPoints - 1; ++i)
            dog->positions[size_t(i)] = Vec3(0.002f * float(i), -0.001f * float(i), 0);
        tip = dog->positions.back();
        dog->pos = tip;
    }
    ~Level() { Input::Raw() = {}; }
    // Back to a 1,499-point path with the tip where it was, so every frame grows to 1,500.
    void Rewind() {
        dog->positions.resize(kPathPoints - 1);
        dog->pos = tip;
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    Level level;
    int64_t grown = 0;
    for (auto _ : state) {
        level.engine->Step(kDt);
        state.PauseTiming();
        grown += level.dog->positions.size() == kPathPoints && level.dog->lineRenderer->PositionCount() == kPathPoints;
        level.Rewind();
        state.ResumeTiming();
    }
    if (grown != state.iterations()) state.SkipWithError("the nose did not grow to 1,500 points every frame");
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_GameplayPhysicsStepOnly(benchmark::State& state) {
    Level level;
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) world.Step(kDt);
}
BENCHMARK(BM_GameplayPhysicsStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
