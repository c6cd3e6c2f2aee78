/*
 * Answers adverts from text scripts and counts the ad events that follow. OpenRewarded asks for a
 * rewarded advert, then RunScript installs the ad steps and plays the script on the fixture's
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "sdk/ads/AdSandboxFixture.h"
#include "sdk/ads/AdSteps.h"

using ads_test::AdSandboxFixture;
using sdk::AdEventKind;
using sdk::AdFormat;

namespace {

struct AdStepsTest : AdSandboxFixture {
    // Returns 2 when the script is refused at loading and otherwise the driver's status, so the
    // tests can tell a refusal (2) from a failed run (1) and a good one (0).
    int RunScript(const std::string& script, std::string& error) {
        sdk::InstallAdSteps();
        engine::HeadlessDriver driver(*engine);
        if (!driver.LoadText(script, error)) return 2;
        return driver.Run(error);
    }
    void OpenRewarded() {
        Init();
        Ads().Load(AdFormat::Rewarded, "reward");
        // Gives the load time to finish before Show is called.
        Run(0.6);
        Ads().Show(AdFormat::Rewarded, "reward", "gift");
    }
};

TEST_F(AdStepsTest, AnswersTheAdvertOnScreen) {
    struct Case {
        const char* step;
        int rewards, hidden, failed;
    };
    for (const Case& c : {Case{R"({"ad": "complete"})", 1, 1, 0}, Case{R"({"ad": "close"})", 0, 1, 0},
                          Case{R"({"ad": "fail", "timeout": 1})", 0, 0, 1}}) {
        SCOPED_TRACE(c.step);
        // Rebuilds the fixture for each case, so events counted in one do not add to the next.
        TearDown();
        SetUp();
        OpenRewarded();
        std::string error;
        // The step waits for the advert, which opens in the next frame.
        EXPECT_EQ(RunScript(std::string(c.step) + "\n{\"wait\": 0.1}\n", error), 0) << error;
        EXPECT_EQ(Count(AdEventKind::RewardReceived), c.rewards);
        EXPECT_EQ(Count(AdEventKind::Hidden), c.hidden);
        EXPECT_EQ(Count(AdEventKind::DisplayFailed), c.failed);
        EXPECT_FALSE(Ads().FullScreenActive());
    }
}

TEST_F(AdStepsTest, NoAdvertWithinTheTimeoutFailsTheRun) {
    Init();
    std::string error;
    EXPECT_EQ(RunScript(R"({"ad": "close", "timeout": 0.5})", error), 1);
    EXPECT_NE(error.find("no advert on screen within 0.5 s"), std::string::npos) << error;
}

TEST_F(AdStepsTest, BadStepsAreRefusedBeforeTheRun) {
    // The refused steps are an unknown answer, a key the step does not take, a negative timeout
    // and a value that is not text.
    for (const char* bad : {R"({"ad": "skip"})", R"({"ad": "close", "after": 2})", R"({"ad": "close", "timeout": -1})",
                            R"({"ad": true})"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_EQ(RunScript(bad, error), 2);
        EXPECT_NE(error.find("script:1:"), std::string::npos) << error;
    }
}

}  // namespace
