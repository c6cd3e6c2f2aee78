/*
 * Runs the HTTP client against a small local server and checks how answers and failures reach the
 * caller. Requests are started on the test's thread and finish only while the engine is pumped, so
 * each test starts them, pumps until they are done and then reads the response. The same path is
 * tried through a callback, by polling the operation and from a coroutine.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Connectivity.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpSystem.h"
#include "sdk/PumpEngine.h"
#include "sdk/TestHttpServer.h"

using namespace engine;
using testing_support::PumpUntil;
using testing_support::TestHttpAnswer;
using testing_support::TestHttpServer;

namespace {
struct HttpTest : ::testing::Test {
    void SetUp() override { engine::ProcessState::Reset(); }
    void TearDown() override { engine::ProcessState::Reset(); }
};

// Component that awaits a request from a coroutine.
class Fetcher : public Component {
public:
    std::string url;
    std::string body;
    bool finished = false;
    // Suspends until the request is done, then copies the body. The finished flag is set last
    // because the test stops pumping as soon as it sees it.
    Routine Run() {
        auto op = Http::Get(url);
        co_await WaitAsync(op);
        body = op->Response().body;
        finished = true;
    }
};
}  // namespace

TEST_F(HttpTest, AnswerArrivesOnTheMainThreadWithStatusBodyAndHeaders) {
    Engine e;
    TestHttpServer server([](const std::string& path) {
        TestHttpAnswer a;
        a.body = "hello " + path;
        // Sent with padding and mixed case, to be read back trimmed and under a lower-case name.
        a.headers["X-Thing"] = "  spaced  ";
        return a;
    });
    const auto mainThread = std::this_thread::get_id();
    // A default id matches no running thread, so the comparison below also fails if the callback
    // never ran.
    std::thread::id calledOn;
    auto op = Http::Get(server.Url("/a?b=1"), DefaultHttpRequestSettings(),
                        [&](const HttpResponse&) { calledOn = std::this_thread::get_id(); });
    // Holds however fast the server is, since completion waits for the engine to be pumped.
    EXPECT_FALSE(op->IsDone());
    ASSERT_TRUE(PumpUntil(e, [&] { return op->IsDone(); }));
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_TRUE(op->Response().Succeeded());
    EXPECT_EQ(op->Response().status, 200);
    EXPECT_EQ(op->Response().body, "hello /a?b=1");
    EXPECT_EQ(op->Response().Header("x-thing"), "spaced");
}

// Four requests are in flight together, each failing in its own way, so one failure must not
// disturb the others.
TEST_F(HttpTest, FailuresSayWhy) {
    Engine e;
    TestHttpServer server([](const std::string& path) {
        TestHttpAnswer a;
        if (path == "/big") a.body = std::string(5000, 'x');
        if (path == "/slow") a.delayMs = 600;
        if (path == "/missing") a.status = 404;
        return a;
    });
    HttpRequestSettings small = DefaultHttpRequestSettings();
    // The body of 5000 bytes is five times this limit.
    small.maxBytes = 1000;
    HttpRequestSettings quick = DefaultHttpRequestSettings();
    // The server waits 600 ms, three times what this request allows.
    quick.totalTimeoutMs = 200;
    auto big = Http::Get(server.Url("/big"), small);
    auto slow = Http::Get(server.Url("/slow"), quick);
    auto missing = Http::Get(server.Url("/missing"));
    auto scheme = Http::Get("file:///etc/passwd");
    ASSERT_TRUE(PumpUntil(e, [&] { return big->IsDone() && slow->IsDone() && missing->IsDone() && scheme->IsDone(); }));
    EXPECT_FALSE(big->Response().transportOk);
    EXPECT_NE(big->Response().error.find("larger than 1000 bytes"), std::string::npos) << big->Response().error;
    // A body over the limit is dropped whole, not handed over cut short.
    EXPECT_TRUE(big->Response().body.empty());
    EXPECT_FALSE(slow->Response().transportOk);
    EXPECT_FALSE(slow->Response().error.empty());
    // A 404 is a complete answer: the transport worked and only the status makes it a failure.
    EXPECT_TRUE(missing->Response().transportOk);
    EXPECT_FALSE(missing->Response().Succeeded());
    EXPECT_EQ(missing->Response().status, 404);
    EXPECT_NE(scheme->Response().error.find("not an http or https URL"), std::string::npos);
}

TEST_F(HttpTest, UnreachableNetworkSendsNothing) {
    Engine e;
    TestHttpServer server([](const std::string&) { return TestHttpAnswer{}; });
    Connectivity::SetOverride(false);
    auto op = Http::Get(server.Url());
    ASSERT_TRUE(PumpUntil(e, [&] { return op->IsDone(); }));
    EXPECT_EQ(op->Response().error, "network not reachable");
    // The server is up and would have answered, so a count of zero shows the request was stopped
    // before it was sent.
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(HttpTest, RoutineAwaitsRequest) {
    Engine e;
    TestHttpServer server([](const std::string&) {
        TestHttpAnswer a;
        a.body = "done";
        return a;
    });
    auto* f = GameObject::Create("F")->AddComponent<Fetcher>();
    f->url = server.Url();
    // The routine runs on the component itself, so its url has to be set before this.
    f->StartCoroutine(f->Run());
    ASSERT_TRUE(PumpUntil(e, [&] { return f->finished; }));
    EXPECT_EQ(f->body, "done");
}
