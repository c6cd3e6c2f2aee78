// The attribution start-up and push messaging, with the stand-ins configured as the
// settings file would; the run's event log is read whole, to prove what stays out of it.
#include <fstream>
#include <sstream>

#include "game/GameFixture.h"
#include "game/core/EventVariables.h"
#include "game/services/AttributionObjectScript.h"
#include "game/services/MessageManager.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/messaging/MessagingService.h"

using game::ServiceSettings;

namespace {
// These values are unusual enough not to turn up in a file by chance, so searching the written
// text for them is a real check.
constexpr const char* kKey = "test-account-key-7q";
constexpr const char* kAppId = "test-app-id-3c";
constexpr const char* kToken = "device-token-5h2k";

// Adds an event log on disk to the game fixture. Settings go in through Use() before the component
// is created; EventLogText() and StoreText() close what they read, so they belong after the steps
// whose output they should contain.
struct ServicesTest : testing_support::GameFixture {
    std::filesystem::path logFile;

    void SetUp() override {
        // The base goes first, because it creates the engine and chooses analyticsFile, from which
        // the log's name is built.
        GameFixture::SetUp();
        logFile = analyticsFile;
        // Appends to the file name without a separator: "x.jsonl" becomes "x.jsonl.events" in the
        // same directory.
        logFile += ".events";
        std::string error;
        ASSERT_TRUE(engine->Log().Open(logFile.string(), &error)) << error;
    }
    void TearDown() override {
        // Drops the engine, and its log with it, before the file is removed.
        GameFixture::TearDown();
        std::filesystem::remove(logFile);
    }
    void Use(const std::string& settingsText) {
        ServiceSettings s;
        std::string error;
        // A failed parse returns from this helper only; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(ServiceSettings::Parse(settingsText, "s.json", s, error)) << error;
        // Set after parsing, so the fixture's path holds whatever the text says.
        s.analyticsStoreFile = analyticsFile.string();
        s.Apply();
    }
    // Advances engine time in fixed frames without waiting in real time: Run(0.3) is about 18
    // steps.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) engine->Step(1.0f / 60.0f);
    }
    std::string EventLogText() {
        // Closed first, so that buffered lines are in the file before it is read.
        engine->Log().Close();
        std::ifstream in(logFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string StoreText() {
        sdk::AnalyticsService::ResetInstance();  // flushes and closes the store
        std::ifstream in(analyticsFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // "what" of the service lines of `service`, in order.
    std::vector<std::string> Steps(const std::string& text, const std::string& service) {
        std::vector<std::string> out;
        std::istringstream in(text);
        // The log holds one JSON object per line. A malformed line makes parse() throw, so reading
        // the steps also checks the form of the whole log.
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // A line of kind "service" with the name "MessageManager" and data.what "waiting"
            // gives "waiting" when that service is asked for.
            if (j["kind"] == "service" && j["name"] == service) out.push_back(j["data"]["what"]);
        }
        return out;
    }
};
}  // namespace

TEST_F(ServicesTest, AttributionStartsInOrderWithTheSettingsAccount) {
    Use(std::string(R"({"attribution":{"devKey":")") + kKey + R"(","appId":")" + kAppId +
        R"(","conversionData":{"status":"Non-organic","campaign":"spring","cost":0.5},
            "appOpenAttribution":{"link":"snout://level/7"},"callbackDelayMs":500}})");
    engine::GameObject::Create("Services")->AddComponent<game::AttributionObjectScript>();
    // One frame is enough for the four start calls, while the 500 ms delay still holds the
    // callbacks back.
    engine->Step(1.0f / 60.0f);

    using Call = sdk::AttributionService::Call;
    const auto& calls = sdk::AttributionService::Instance().Calls();
    // Guards the fixed indexes below, and shows that the start makes no fifth call.
    ASSERT_EQ(calls.size(), 4u);
    auto same = [](const Call& c, const std::string& name, std::vector<std::string> args) {
        return c.name == name && c.args == args;
    };
    EXPECT_TRUE(same(calls[0], "SetHost", {"", sdk::AttributionService::kStandardHostName}));
    EXPECT_TRUE(same(calls[1], "Init", {kKey, kAppId}));
    EXPECT_TRUE(same(calls[2], "Start", {}));
    EXPECT_TRUE(same(calls[3], "StartAdRevenue", {}));
    EXPECT_TRUE(Logged("Attribution: starting"));

    // The callbacks come later, in a frame, through the service's logging function.
    Run(0.3);
    EXPECT_FALSE(Logged("Attribution onAppOpenAttribution: {\"link\":\"snout://level/7\"}"));
    // The first frame and Run(0.3) come to about 0.32 s, short of the 0.5 s delay; this brings the
    // total to about 0.72 s.
    Run(0.4);
    // The members come out sorted by name, not in the order of the settings, where status stands
    // first.
    EXPECT_TRUE(
        Logged("Attribution onConversionDataSuccess: {\"campaign\":\"spring\",\"cost\":0.5,\"status\":"
               "\"Non-organic\"}"));
    EXPECT_TRUE(Logged("Attribution onAppOpenAttribution: {\"link\":\"snout://level/7\"}"));
    // An advert's revenue still reaches the started module.
    sdk::AttributionService::Instance().SendEvent("af_inters");

    const std::string log = EventLogText();
    EXPECT_EQ(Steps(log, "AttributionObjectScript"),
              (std::vector<std::string>{"host_set", "initialized", "started", "ad_revenue_started", "conversion_data",
                                        "app_open_attribution"}));
    // The step carries the number of conversion values: status, campaign and cost make 3.
    EXPECT_NE(log.find(R"("values":3,"what":"conversion_data")"), std::string::npos) << log;
    const std::string store = StoreText();
    // Shows that the store text has content, as the searches below would also succeed on an empty
    // file.
    EXPECT_NE(store.find("af_inters"), std::string::npos);
    for (const std::string& text : {log, store}) {
        EXPECT_EQ(text.find(kKey), std::string::npos);
        EXPECT_EQ(text.find(kAppId), std::string::npos);
    }
}

TEST_F(ServicesTest, AttributionFailuresAreOnlyLogged) {
    // An error text in the settings makes the service answer with the failure callback. With a
    // delay of 0 both answers fit into the few frames of Run(0.1).
    Use(R"({"attribution":{"devKey":"k","appId":"a","conversionError":"network down",
                           "appOpenAttributionError":"no link","callbackDelayMs":0}})");
    engine::GameObject::Create("Services")->AddComponent<game::AttributionObjectScript>();
    Run(0.1);
    EXPECT_TRUE(Logged("Attribution onConversionDataFail: network down"));
    EXPECT_TRUE(Logged("Attribution onAppOpenAttributionFailure: no link"));
    const std::string log = EventLogText();
    // The four start steps are the same as in a good run; the failures only change the two steps
    // that follow.
    EXPECT_EQ(Steps(log, "AttributionObjectScript"),
              (std::vector<std::string>{"host_set", "initialized", "started", "ad_revenue_started",
                                        "conversion_data_failed", "app_open_attribution_failed"}));
}

TEST_F(ServicesTest, AuthoredAccountWinsOverTheSettingsAndAGoneReceiverHearsNothing) {
    Use(R"({"attribution":{"devKey":"from-settings","appId":"from-settings","callbackDelayMs":200}})");
    auto* go = engine::GameObject::Create("Services");
    auto* script = go->AddComponent<game::AttributionObjectScript>();
    // Set after AddComponent and still used, because the account is read in the first frame and
    // not when the component is added.
    script->devkey = "authored-key";
    engine->Step(1.0f / 60.0f);
    // Call 1 is Init, after SetHost. Key and app id are chosen separately: the authored key wins,
    // and the app id left unset falls back to the settings.
    EXPECT_EQ(sdk::AttributionService::Instance().Calls().at(1).args,
              (std::vector<std::string>{"authored-key", "from-settings"}));
    // Only one frame has passed of the 200 ms delay, so the answer is still on its way when its
    // receiver goes.
    engine::Object::Destroy(go);
    Run(0.5);  // the organic answer finds nobody, and nothing breaks
    EXPECT_FALSE(Logged("Attribution onConversionDataSuccess: {\"is_first_launch\":true,\"status\":\"Organic\"}"));
}

TEST_F(ServicesTest, AttributionCallbackTextsBecomeMaps) {
    using Map = std::map<std::string, std::string>;
    // Scalars become their text, and a nested object is kept as compact JSON.
    EXPECT_EQ(sdk::AttributionService::ToMap(R"({"status":"Organic","first":true,"n":3,"o":{"a":1}})"),
              (Map{{"first", "true"}, {"n", "3"}, {"o", "{\"a\":1}"}, {"status", "Organic"}}));
    // Valid JSON is not enough: an array or a bare string gives an empty map, just as unreadable
    // text does.
    for (const char* bad : {"", "not json", "[1,2]", "\"text\""})
        EXPECT_TRUE(sdk::AttributionService::ToMap(bad).empty());
}

TEST_F(ServicesTest, MessagingSubscribesOnServicesInitialOnly) {
    Use(std::string(R"({"messaging":{"token":")") + kToken + R"(","tokenDelayMs":100,
        "messages":[{"from":"/topics/daily","afterMs":1000}]}})");
    auto* manager = engine::GameObject::Create("Services")->AddComponent<game::MessageManager>();
    // Longer than both delays, 100 ms and 1000 ms, so the silence shows that nothing is under way
    // before the announcement.
    Run(2);
    auto& service = sdk::MessagingService::Instance();
    EXPECT_FALSE(manager->Subscribed());
    EXPECT_EQ(service.ListenerCount(), 0u);
    EXPECT_FALSE(Logged("Received a registration token"));

    engine->Events().Emit(game::EventVariables::ServicesInitial);
    // Checked without a step in between: the subscription happens inside Emit().
    EXPECT_TRUE(manager->Subscribed());
    EXPECT_EQ(service.ListenerCount(), 2u);
    engine->Events().Emit(game::EventVariables::ServicesInitial);  // once is enough
    EXPECT_EQ(service.ListenerCount(), 2u);
    // Passes the token's 100 ms but not the message's 1000 ms; Run(1.0) then brings the total to
    // 1.2 s. Both delays count from the subscription, since the two seconds before it did not use
    // them up.
    Run(0.2);
    EXPECT_TRUE(Logged("Received a registration token"));
    EXPECT_FALSE(Logged("Received a new message from: /topics/daily"));
    Run(1.0);
    EXPECT_TRUE(Logged("Received a new message from: /topics/daily"));

    // A message the driver hands over, heard in the next frame.
    service.DeliverMessage({"sender-42", "m1", {{"k", "v"}}});
    EXPECT_FALSE(Logged("Received a new message from: sender-42"));
    engine->Step(1.0f / 60.0f);
    EXPECT_TRUE(Logged("Received a new message from: sender-42"));

    const std::string log = EventLogText();
    // "waiting" dates from before the announcement. The second announcement adds no second
    // "subscribed", and the two messages are the scheduled one and the delivered one.
    EXPECT_EQ(Steps(log, "MessageManager"), (std::vector<std::string>{"waiting", "subscribed", "token_received",
                                                                      "message_received", "message_received"}));
    EXPECT_EQ(log.find(kToken), std::string::npos) << "the token was written";

    engine::Object::Destroy(&manager->gameObject());
    engine->Step(1.0f / 60.0f);
    // The service is a singleton and outlives the manager, so listeners left behind would point to
    // a destroyed object.
    EXPECT_EQ(service.ListenerCount(), 0u);
}
