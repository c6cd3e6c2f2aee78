/*
 * Starts HTTP GETs and holds the shared back-end that performs them. Get makes the operation,
 * picks a back-end and queues both on the engine's HttpSystem, adding that system if it is not
 * there yet. With no engine, the request runs on the calling thread and is complete when Get
 * returns.
 */
#include "engine/platform/HttpClient.h"

#include <mutex>

#include "engine/core/Connectivity.h"
#include "engine/core/Engine.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/internal/PlatformDefaults.h"

namespace engine {

namespace {
std::mutex& BackendMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<HttpBackend>& BackendSlot() {
    static std::shared_ptr<HttpBackend> backend;
    return backend;
}
}  // namespace

void Http::Use(std::shared_ptr<HttpBackend> backend) {
    std::lock_guard<std::mutex> lock(BackendMutex());
    BackendSlot() = std::move(backend);
}

std::shared_ptr<HttpBackend> Http::Backend() {
    std::lock_guard<std::mutex> lock(BackendMutex());
    if (!BackendSlot()) BackendSlot() = MakeDefaultHttpBackend();
    // The copy made under the lock shares ownership, so a request's back-end outlives a later Use.
    return BackendSlot();
}

namespace {
// A request that never leaves the machine still answers on the main thread.
class UnreachableBackend : public HttpBackend {
public:
    HttpResponse Perform(const std::string& url, const HttpRequestSettings&) override {
        HttpResponse r;
        r.url = url;
        r.error = "network not reachable";
        return r;
    }
    std::string Describe() const override { return "unreachable"; }
};
}  // namespace

std::shared_ptr<HttpOperation> Http::Get(const std::string& url, const HttpRequestSettings& settings,
                                         HttpOperation::Callback callback) {
    auto op = std::make_shared<HttpOperation>(url);
    // Attached before any work starts, so Complete finds it even when the answer comes in place
    // below.
    if (callback) op->OnComplete(std::move(callback));
    // Being offline only swaps the back-end, so that failure reaches the caller by the same route
    // as any other answer.
    std::shared_ptr<HttpBackend> backend =
        Connectivity::IsReachable() ? Backend() : std::make_shared<UnreachableBackend>();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // Tools without an engine: answer in place.
        HttpResponse r = backend->Perform(url, settings);
        r.url = url;
        op->Complete(std::move(r));
        return op;
    }
    auto* system = engine->GetSystem<HttpSystem>();
    if (!system) system = engine->AddSystem<HttpSystem>();
    system->Enqueue(op, std::move(backend), settings);
    return op;
}

}  // namespace engine
