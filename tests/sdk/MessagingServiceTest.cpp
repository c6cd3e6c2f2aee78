// The push-messaging stand-in and the driver's "push" step.
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/messaging/MessagingSteps.h"

namespace {

// The service is reached through a static instance, so it is reset on both sides of a test. The
// listeners capture this fixture and write into `heard`, so they must not be called once the
// fixture is gone. Both kinds of delivery share that one list, which lets a test check their order
// against each other.
struct MessagingTest : ::testing::Test {
    engine::Engine engine;
    std::vector<std::string> heard;  // "token:..." or "message:<from>"

    void SetUp() override { sdk::MessagingService::ResetInstance(); }
    void TearDown() override { sdk::MessagingService::ResetInstance(); }
    sdk::MessagingService& Service() { return sdk::MessagingService::Instance(); }
    void Listen() {
        Service().AddTokenReceivedListener([this](const std::string& t) { heard.push_back("token:" + t); });
        Service().AddMessageReceivedListener(
            [this](const sdk::PushMessage& m) { heard.push_back("message:" + m.from); });
    }
    void Run(double seconds) {
        // Time moves in whole frames of 1/60 s, so Run(0.5) takes about 30 steps. Checks should
        // stay clear of the exact due times by more than a frame.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) engine.Step(1.0f / 60.0f);
    }
    int RunScript(const std::string& script, std::string& error) {
        // The steps are installed before the text is loaded. A text that does not load gives 2,
        // otherwise the result is the driver's own, 0 for a script that ran through.
        sdk::InstallMessagingSteps();
        engine::HeadlessDriver driver(engine);
        if (!driver.LoadText(script, error)) return 2;
        return driver.Run(error);
    }
};

TEST_F(MessagingTest, SettingsDeliverTheTokenAndMessagesAfterSubscription) {
    sdk::MessagingSettings s;
    s.token = "tok";
    s.tokenLatencySeconds = 0.5;
    // Listed out of time order on purpose. The delays count from the subscription, not from
    // Configure: after Listen, 0.3 s reaches only the 0.2 message, and 1.3 s reaches the token at
    // 0.5 and then the 1.0 message.
    s.messages = {{1.0, {"/topics/a", "1", {}}}, {0.2, {"/topics/b", "2", {}}}};
    Service().Configure(s);
    Run(2);  // nobody listens yet: nothing is delivered, nothing is lost
    Listen();
    EXPECT_TRUE(heard.empty()) << "delivered inside the subscription";
    Run(0.3);
    EXPECT_EQ(heard, (std::vector<std::string>{"message:/topics/b"}));
    Run(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"message:/topics/b", "token:tok", "message:/topics/a"}));
    // The device's token and the scheduled messages come once per run, not per listener.
    Listen();
    Run(2);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(MessagingTest, DeliveriesWaitForAListenerOfTheirKind) {
    Service().DeliverMessage({"early", "", {}});
    Run(0.5);
    Service().AddTokenReceivedListener([this](const std::string& t) { heard.push_back("token:" + t); });
    Run(0.5);
    EXPECT_TRUE(heard.empty());
    int id = Service().AddMessageReceivedListener(
        [this](const sdk::PushMessage& m) { heard.push_back("message:" + m.from); });
    // A token listener did not release the message in half a second, while a single step is enough
    // once a message listener exists.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"message:early"}));
    Service().RemoveListener(id);
    EXPECT_EQ(Service().ListenerCount(), 1u);
}

TEST_F(MessagingTest, PushStepsDeliverTokensAndMessages) {
    Listen();
    std::string error;
    // Both script lines end at the same listeners that scheduled deliveries use, in script order.
    ASSERT_EQ(
        RunScript("{\"push\": \"token\", \"token\": \"abc\"}\n"
                  "{\"push\": \"message\", \"from\": \"sender-1\", \"messageId\": \"m\", \"data\": {\"k\": \"v\"}}\n",
                  error),
        0)
        << error;
    EXPECT_EQ(heard, (std::vector<std::string>{"token:abc", "message:sender-1"}));
}

TEST_F(MessagingTest, BadPushStepsAreRefusedBeforeTheRun) {
    struct Case {
        const char* step;
        const char* error;
    };
    // One mistake per case: an unknown kind, a missing token, a member that belongs to the other
    // kind, a wrong type, and a wrong type inside `data`, which is reported by its dotted path.
    for (const Case& c :
         {Case{R"({"push": "beep"})", "\"push\" must be \"token\" or \"message\""},
          Case{R"({"push": "token"})", "a push token needs a non-empty \"token\""},
          Case{R"({"push": "token", "from": "x", "token": "t"})", "unknown member \"from\" of a push token"},
          Case{R"({"push": "message", "from": 3})", "\"from\" must be a text"},
          Case{R"({"push": "message", "data": {"n": 1}})", "\"data.n\" must be a text"}}) {
        SCOPED_TRACE(c.step);
        std::string error;
        EXPECT_EQ(RunScript(c.step, error), 2);
        // Matched as a part of the text, so whatever the loader puts around the message does not
        // matter.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
