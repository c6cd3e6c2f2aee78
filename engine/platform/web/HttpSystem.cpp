// The page's HttpSystem: no worker threads. The browser's fetches run beside the
// frames and their answers wait in finished_ for the next frame, as the desktop's
// workers' do; any other back-end (a test's) answers when the request is queued.
#include "engine/platform/HttpSystem.h"

#include <map>

#include "engine/platform/internal/HttpFetchBackend.h"

namespace engine {

namespace {
// Systems alive now, each with a serial of its own: an answer that arrives after its
// system is gone (or a new one took the address) is dropped.
std::map<const HttpSystem*, unsigned long>& Live() {
    static std::map<const HttpSystem*, unsigned long> live;
    return live;
}
unsigned long g_serial = 0;
std::map<const HttpSystem*, std::vector<int>>& Fetches() {
    static std::map<const HttpSystem*, std::vector<int>> fetches;
    return fetches;
}
}  // namespace

HttpSystem::HttpSystem(int) { Live()[this] = ++g_serial; }

HttpSystem::~HttpSystem() {
    Live().erase(this);
    stopping_ = true;
    abort_ = true;
    // Quitting must not wait for the network: the browser drops the transfers.
    auto it = Fetches().find(this);
    if (it != Fetches().end()) {
        std::vector<int> ids = std::move(it->second);
        Fetches().erase(it);
        for (int id : ids) HttpFetchBackend::Abort(id);
    }
}

void HttpSystem::Enqueue(std::shared_ptr<HttpOperation> op, std::shared_ptr<HttpBackend> backend,
                         HttpRequestSettings settings) {
    if (stopping_) return;
    settings.abort = &abort_;
    auto* fetch = dynamic_cast<HttpFetchBackend*>(backend.get());
    if (!fetch) {
        HttpResponse response = backend->Perform(op->Url(), settings);
        response.url = op->Url();
        finished_.push_back(Job{std::move(op), std::move(backend), std::move(settings), std::move(response)});
        return;
    }
    ++running_;
    struct Request {
        int id = 0;
        bool answered = false;
    };
    auto request = std::make_shared<Request>();
    const unsigned long serial = Live()[this];
    auto* self = this;
    const std::string url = op->Url();
    request->id = fetch->Start(url, settings, [self, serial, op, backend, request](HttpResponse response) {
        request->answered = true;
        auto it = Live().find(self);
        if (it == Live().end() || it->second != serial) return;
        std::erase(Fetches()[self], request->id);
        --self->running_;
        response.url = op->Url();
        self->finished_.push_back(Job{op, backend, {}, std::move(response)});
    });
    // A URL refused before any traffic has its answer already; nothing runs to abort.
    if (!request->answered) Fetches()[this].push_back(request->id);
}

size_t HttpSystem::Deliver() {
    std::vector<Job> done;
    done.swap(finished_);
    for (auto& job : done) job.op->Complete(std::move(job.response));
    return done.size();
}

size_t HttpSystem::Pending() const { return queue_.size() + running_ + finished_.size(); }

void HttpSystem::Work() {}

}  // namespace engine
