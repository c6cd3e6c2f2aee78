#pragma once
// Runs HTTP requests on worker threads and hands the answers over on the main thread,
// at the start of each frame. Created by Http::Get when absent.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HttpBackend.h"
#include "engine/platform/HttpOperation.h"

namespace engine {

class HttpSystem : public EngineSystem {
public:
    explicit HttpSystem(int workers = 2);
    ~HttpSystem() override;
    HttpSystem(const HttpSystem&) = delete;
    HttpSystem& operator=(const HttpSystem&) = delete;

    int Order() const override { return -100; }
    void PreUpdate() override { Deliver(); }

    void Enqueue(std::shared_ptr<HttpOperation> op, std::shared_ptr<HttpBackend> backend, HttpRequestSettings settings);
    // Hands finished answers to their operations; the main thread's job.
    size_t Deliver();
    // Requests queued or running, answers not yet delivered included.
    size_t Pending() const;

private:
    struct Job {
        std::shared_ptr<HttpOperation> op;
        std::shared_ptr<HttpBackend> backend;
        HttpRequestSettings settings;
        HttpResponse response;
    };
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Job> finished_;
    size_t running_ = 0;
    bool stopping_ = false;
    // Tells running transfers to stop: quitting must not wait out a time-out.
    std::atomic<bool> abort_{false};
    std::vector<std::thread> threads_;
};

}  // namespace engine
