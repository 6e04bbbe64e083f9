#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs the disk side of saves on a thread of its own, one job at a time in the order they
// were handed in, so the frame that ends a level does not wait for two flushes to the disk.
// The jobs must not touch game objects: they get everything they need by value.
class SaveWriter {
public:
    static SaveWriter& Shared();
    ~SaveWriter();  // runs what is left, then stops the thread

    void Submit(std::function<void()> job);
    // Returns once every job handed in before the call has run.
    void Flush();
    // Whether a job is waiting or running.
    bool Busy() const;

private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false, stopping_ = false;
    std::thread thread_;
};
