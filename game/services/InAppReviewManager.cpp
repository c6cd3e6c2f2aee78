/*
 * Runs the rating dialog as a coroutine in two waits: first for the review request, then for the
 * launched dialog. A failed request ends the routine early through MarlowBridge::RateGame.
 * Instance holds the manager that GetOrCreate hands out.
 */
#include "game/services/InAppReviewManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/MarlowBridge.h"
#include "game/services/ServiceLog.h"
#include "sdk/review/ReviewService.h"

namespace game {

engine::Ref<InAppReviewManager> InAppReviewManager::Instance;

void InAppReviewManager::Awake() {
    // The first live manager keeps the registration; a later one stays in the scene but does not
    // replace it.
    if (!Instance.Live()) Instance = this;
}

void InAppReviewManager::OnDestroy() {
    // Destroying an unregistered copy must not clear the reference to the manager in use.
    if (Instance.Live() == this) Instance = nullptr;
}

InAppReviewManager* InAppReviewManager::GetOrCreate() {
    if (InAppReviewManager* m = Instance.Live()) return m;
    engine::GameObject* go = engine::GameObject::Create("InAppReviewManager");
    engine::Engine::Current().Scenes().DontDestroyOnLoad(*go);
    return go->AddComponent<InAppReviewManager>();
}

void InAppReviewManager::RequestReview() { StartCoroutine(RequestReviews()); }

engine::Routine InAppReviewManager::RequestReviews() {
    ServiceLog::Write("InAppReviewManager", "review_requested");
    // A local of the coroutine lives in its frame, so the client outlasts both waits.
    sdk::ReviewManager client;
    auto request = client.RequestReviewFlow();
    co_await engine::WaitAsync(request);
    if (request->Error() != sdk::ReviewErrorCode::NoError) {
        engine::Debug::LogWarning(std::string("Review request failed: ") + sdk::ToString(request->Error()));
        ServiceLog::Write("InAppReviewManager", "store_page", {{"error", sdk::ToString(request->Error())}});
        // Without a facade the request ends with only the log entries.
        if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->RateGame();
        co_return;
    }
    ServiceLog::Write("InAppReviewManager", "review_launched");
    auto launch = client.LaunchReviewFlow(request->GetResult());
    co_await engine::WaitAsync(launch);
    ServiceLog::Write("InAppReviewManager", "review_finished");
    // The flow tells nothing about what the player did; nothing to examine.
}

void InAppReviewManager::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<InAppReviewManager>("InAppReviewManager")
        .Base<engine::Component>()
        .Method("RequestReview", &InAppReviewManager::RequestReview);
}

}  // namespace game
