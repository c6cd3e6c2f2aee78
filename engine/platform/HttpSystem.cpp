/*
 * Worker threads take jobs from queue_, run the transfer without holding the lock and park the
 * answers in finished_, from where Deliver completes them on its caller's thread. One mutex guards
 * both lists, running_ and stopping_; abort_ is atomic because a running transfer reads it through
 * its settings.
 */
#include "engine/platform/HttpSystem.h"

namespace engine {

HttpSystem::HttpSystem(int workers) {
    if (workers < 1) workers = 1;
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

HttpSystem::~HttpSystem() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    abort_ = true;
    wake_.notify_all();
    // A running request stops at its next check (the curl back-end: within 50 ms).
    for (auto& t : threads_) t.join();
}

void HttpSystem::Enqueue(std::shared_ptr<HttpOperation> op, std::shared_ptr<HttpBackend> backend,
                         HttpRequestSettings settings) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        settings.abort = &abort_;
        queue_.push_back(Job{std::move(op), std::move(backend), std::move(settings), {}});
    }
    wake_.notify_one();
}

void HttpSystem::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is touched, so shutdown wins over waiting work.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        job.response = job.backend->Perform(job.op->Url(), job.settings);
        job.response.url = job.op->Url();
        // Lowering running_ and storing the answer under one lock keeps Pending from missing the
        // job in between.
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        finished_.push_back(std::move(job));
    }
}

size_t HttpSystem::Deliver() {
    std::vector<Job> done;
    {
        // Taking the whole list first lets Complete run unlocked, so a completion may call
        // Enqueue.
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
    }
    for (auto& job : done) job.op->Complete(std::move(job.response));
    return done.size();
}

size_t HttpSystem::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + running_ + finished_.size();
}

}  // namespace engine
