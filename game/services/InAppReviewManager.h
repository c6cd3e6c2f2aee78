#pragma once
// Asks the platform's review service for its rating dialog; when the request fails the
// store page opens instead (through the service facade).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class InAppReviewManager : public engine::Component {
public:
    static void RegisterType();
    static engine::Ref<InAppReviewManager> Instance;
    // The registered manager, or null.
    static InAppReviewManager* Get() { return Instance.Live(); }
    // The registered manager; when the scene carries none, one is made that lives
    // across scenes, so a rating is never dropped for want of an authored object.
    static InAppReviewManager* GetOrCreate();

    void Awake() override;
    void OnDestroy() override;

    // Starts an independent review routine per call.
    void RequestReview();

private:
    engine::Routine RequestReviews();
};

}  // namespace game
