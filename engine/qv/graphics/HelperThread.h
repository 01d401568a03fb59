#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

/// One thread kept waiting for work, so that handing it a task costs a wake-up rather than the
/// start of a thread: the second band of every composed frame runs on it.
class HelperThread {
public:
    HelperThread() = default;
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    /// Starts the task on the thread (started on first use); one task at a time.
    void start(std::function<void()> task);
    /// Returns once the task started last has finished.
    void wait();

private:
    void run();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_task;
    bool m_busy = false;
    bool m_stopping = false;
};

} // namespace qv
