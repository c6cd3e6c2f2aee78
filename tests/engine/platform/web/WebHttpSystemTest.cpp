// The page's HttpSystem (no threads): answers wait for the next frame's hand-over, a
// refused URL answers without a fetch, and a system gone before its answers drops them.
#include <gtest/gtest.h>

#include "engine/platform/HttpSystem.h"
#include "engine/platform/internal/HttpFetchBackend.h"

namespace engine {
namespace {

// Answers at once and puts both arguments into the body, so a test can prove that the queued URL
// and settings reached Perform. It leaves r.url empty, yet the first test expects it filled, so
// the system has to set it.
class FixedBackend : public HttpBackend {
public:
    HttpResponse Perform(const std::string& url, const HttpRequestSettings& settings) override {
        HttpResponse r;
        r.transportOk = true;
        r.status = 200;
        r.body = "for " + url + " within " + std::to_string(settings.maxBytes);
        return r;
    }
    std::string Describe() const override { return "fixed"; }
};

TEST(WebHttpSystem, AnswersAreHandedOverAtDeliverNotBefore) {
    HttpSystem system;
    auto op = std::make_shared<HttpOperation>("http://127.0.0.1/a");
    int calls = 0;
    op->OnComplete([&](const HttpResponse& r) {
        ++calls;
        EXPECT_EQ(r.url, "http://127.0.0.1/a");
        EXPECT_EQ(r.body, "for http://127.0.0.1/a within 77");
    });
    HttpRequestSettings settings;
    settings.maxBytes = 77;
    // This back-end never waits, so an operation already done here would have skipped the queue.
    system.Enqueue(op, std::make_shared<FixedBackend>(), settings);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(system.Pending(), 1u);
    EXPECT_EQ(system.Deliver(), 1u);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(system.Pending(), 0u);
    // A delivered answer leaves the queue, so a second call finds nothing to hand over.
    EXPECT_EQ(system.Deliver(), 0u);
}

TEST(WebHttpSystem, FetchBackendRefusesANonHttpUrlWithoutTraffic) {
    HttpSystem system;
    auto op = std::make_shared<HttpOperation>("file:///data/prefs.db");
    // The refusal is known without any network, but it still has to wait for Deliver like a real
    // answer.
    system.Enqueue(op, std::make_shared<HttpFetchBackend>(), HttpRequestSettings{});
    EXPECT_FALSE(op->IsDone());
    ASSERT_EQ(system.Deliver(), 1u);
    EXPECT_FALSE(op->Response().transportOk);
    EXPECT_EQ(op->Response().error, "not an http or https URL: \"file:///data/prefs.db\"");
    EXPECT_EQ(op->Response().url, "file:///data/prefs.db");
    EXPECT_EQ(system.Pending(), 0u);
}

TEST(WebHttpSystem, PerformOnTheFetchBackendSaysWhyItCannotBlock) {
    HttpFetchBackend fetch;
    HttpResponse r = fetch.Perform("https://example.invalid/", HttpRequestSettings{});
    EXPECT_FALSE(r.transportOk);
    // Only the word Start is required, as the pointer to the call that works here; the rest of the
    // message may change.
    EXPECT_NE(r.error.find("Start"), std::string::npos);
}

}  // namespace
}  // namespace engine
