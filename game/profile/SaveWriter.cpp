/*
 * Passes save jobs to one worker thread through a queue guarded by mutex_. The first threaded
 * Submit starts the thread, and Loop runs each job and commits before taking the next. Flush and
 * Busy look at both the queue and running_ to tell whether work is left.
 */
#include "game/profile/SaveWriter.h"

#include "engine/core/DurableFiles.h"
#include "engine/core/StdCompat.h"

SaveWriter& SaveWriter::Shared() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::Submit(std::function<void()> job) {
    if constexpr (!eng::kHasThreads) {
        // One thread: the job runs now, so jobs still finish in the order they came.
        job();
        eng::DurableFiles::Commit();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

// Not for use inside a job on the worker thread: running_ would stay true and the wait would not
// end.
void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool SaveWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return !jobs_.empty() || running_;
}

void SaveWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything is written
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // The job has left the queue but is not done; without this mark Flush could return too
        // early.
        running_ = true;
        lock.unlock();
        job();
        eng::DurableFiles::Commit();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}
