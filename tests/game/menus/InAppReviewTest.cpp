/*
 * Checks the path from a review request to either the review flow or the store page. A manager
 * asks the review service for a flow, the answer arrives after a simulated delay, and success
 * launches the flow while failure opens the store address through the device's URL opener. The
 * fixture swaps in an opener that records addresses, and the tests read the service's own records
 * to see the order of steps. The last two tests cover the text form of the error codes and the
 * settings that feed the service.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceNullOpener.h"
#include "game/GameFixture.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/ServiceSettings.h"
#include "sdk/review/ReviewService.h"

using game::InAppReviewManager;
using sdk::ReviewErrorCode;
using sdk::ReviewService;

namespace {

class InAppReviewTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        opener = new engine::DeviceNullOpener();
        // Device now owns the opener and `opener` is just a view of it. The replaced opener is
        // kept so that TearDown can put it back.
        previous = engine::Device::UseUrlOpener(std::unique_ptr<engine::DeviceUrlOpener>(opener));
        engine::Device::SetApplicationIdentifier("com.example.dog");
        bridge = MakeServices();
        engine->Step(0.05f);
    }
    void TearDown() override {
        // The test opener comes back from this call and is dropped, so `opener` must not be used
        // afterwards.
        engine::Device::UseUrlOpener(std::move(previous));
        GameFixture::TearDown();
    }
    void Configure(ReviewErrorCode result) {
        sdk::ReviewSettings s = sdk::DefaultReviewSettings();
        s.requestResult = result;
        // The tests are timed around these values: an answer after 0.5 s, then a flow lasting 1 s.
        s.requestLatencySeconds = 0.5;
        s.launchSeconds = 1.0;
        ReviewService::Instance().Configure(s);
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (auto& r : ReviewService::Instance().Records()) out.push_back(r.what + ":" + r.result);
        return out;
    }

    engine::DeviceNullOpener* opener = nullptr;
    std::unique_ptr<engine::DeviceUrlOpener> previous;
    game::MarlowBridge* bridge = nullptr;
};

}  // namespace

TEST_F(InAppReviewTest, AnsweredRequestLaunchesTheFlowAndOpensNoStorePage) {
    Configure(ReviewErrorCode::NoError);
    InAppReviewManager* m = InAppReviewManager::GetOrCreate();
    m->RequestReview();
    // The request is recorded as soon as it is made, with no engine step in between.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"request:NoError"}));
    engine->Run(0.3, 0.05f);  // the answer has not come yet
    EXPECT_EQ(Steps().size(), 1u);
    // 0.8 s in total, past the 0.5 s answer but before the flow would end at 1.5 s, so a launch is
    // recorded when it starts.
    engine->Run(0.5, 0.05f);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"request:NoError", "launch:NoError"}));
    engine->Run(2.0, 0.05f);
    EXPECT_TRUE(opener->opened.empty());
}

TEST_F(InAppReviewTest, FailedRequestOpensTheStorePageInstead) {
    Configure(ReviewErrorCode::ServiceUnavailable);
    InAppReviewManager::GetOrCreate()->RequestReview();
    engine->Run(1.0, 0.05f);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"request:ServiceUnavailable"}));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"market://details?id=com.example.dog"}));
}

TEST_F(InAppReviewTest, EachRequestRunsOnItsOwnAndOneManagerIsRegistered) {
    Configure(ReviewErrorCode::NoError);
    InAppReviewManager* m = InAppReviewManager::GetOrCreate();
    auto* second = engine::GameObject::Create("Another")->AddComponent<InAppReviewManager>();
    EXPECT_EQ(InAppReviewManager::Get(), m);
    EXPECT_EQ(InAppReviewManager::GetOrCreate(), m);
    m->RequestReview();
    second->RequestReview();
    engine->Run(1.0, 0.05f);
    // Both requests wait the same 0.5 s, so the two launches come after both requests and not in
    // between.
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"request:NoError", "request:NoError", "launch:NoError", "launch:NoError"}));
}

TEST_F(InAppReviewTest, InformationLaunchesOnceAndForgedInformationIsRefused) {
    Configure(ReviewErrorCode::NoError);
    auto request = ReviewService::Instance().RequestReviewFlow();
    engine->Run(1.0, 0.05f);
    ASSERT_TRUE(request->IsDone());
    // The result of a request is good for one launch. Using it again is refused, and so is an info
    // value that no request handed out.
    EXPECT_EQ(ReviewService::Instance().LaunchReviewFlow(request->GetResult())->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(ReviewService::Instance().LaunchReviewFlow(request->GetResult())->Error(),
              ReviewErrorCode::RequestRefused);
    EXPECT_EQ(ReviewService::Instance().LaunchReviewFlow(sdk::ReviewInfo{99})->Error(),
              ReviewErrorCode::RequestRefused);
}

TEST(ReviewErrorCodeText, RoundTripsAndRejectsUnknownNames) {
    // The codes are listed by hand, so a new one is not covered until it is added here.
    for (auto c : {ReviewErrorCode::NoError, ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NetworkError,
                   ReviewErrorCode::RequestRefused, ReviewErrorCode::InternalError})
        EXPECT_EQ(sdk::ReviewErrorCodeFromString(sdk::ToString(c)), c);
    EXPECT_FALSE(sdk::ReviewErrorCodeFromString("noerror").has_value());
    EXPECT_FALSE(sdk::ReviewErrorCodeFromString("").has_value());
}

TEST(ReviewSettingsFile, ReadsTheReviewSectionAndNamesABadAnswer) {
    game::ServiceSettings s;
    std::string error;
    ASSERT_TRUE(game::ServiceSettings::Parse(
        R"({"review": {"requestResult": "NetworkError", "requestLatencyMs": 50, "launchMs": 2000}})", "s.json", s,
        error))
        << error;
    EXPECT_EQ(s.reviewRequestResult, ReviewErrorCode::NetworkError);
    EXPECT_EQ(s.reviewRequestLatencyMs, 50);
    // Parse fills `s`; the service sees the values after Apply, which turns 2000 ms into 2.0 s.
    s.Apply();
    EXPECT_EQ(ReviewService::Instance().Settings().requestResult, ReviewErrorCode::NetworkError);
    EXPECT_DOUBLE_EQ(ReviewService::Instance().Settings().launchSeconds, 2.0);
    // This test has no fixture to clean up after it, and the service instance would otherwise
    // carry the NetworkError answer into later tests.
    ReviewService::ResetInstance();

    EXPECT_FALSE(game::ServiceSettings::Parse(R"({"review": {"requestResult": "Maybe"}})", "s.json", s, error));
    EXPECT_EQ(error, "s.json: \"review.requestResult\" \"Maybe\" is not a review answer");
}
