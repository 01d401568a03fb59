/*
 * Runs the owner's save on one worker thread, steered by flags kept under m_mutex. The worker and
 * the callers of waitUntilIdle sleep on the same condition variable, so each change wakes them
 * all. The mutex is released during a save, which lets request return without waiting for it.
 */
#include <qv/files/SaveThread.h>

#include <utility>

namespace qv {

SaveThread::SaveThread(Save save, std::chrono::milliseconds retryDelay)
    : m_save(std::move(save)), m_retryDelay(retryDelay) {
    m_thread = std::thread([this] { run(); });
}

SaveThread::~SaveThread() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SaveThread::request() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_all();
}

void SaveThread::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return isIdle(); });
}

void SaveThread::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const auto woken = [this] { return m_requested || m_stopping; };
        if (m_retrying) {
            m_wake.wait_for(lock, m_retryDelay, woken);
        } else {
            m_wake.wait(lock, woken);
        }
        if (m_requested) {
            // Cleared before the save, so a request made while it runs leads to another.
            m_requested = false;
        } else if (!m_retrying) {
            return; // stopping, nothing left to save
        }
        // Taken before unlocking: if stopping begins during this save and it answers retry, one
        // more run follows with last true.
        const bool last = m_stopping;
        m_saving = true;
        lock.unlock();
        const Result result = m_save(last);
        lock.lock();
        m_saving = false;
        m_retrying = !last && result == Result::retry;
        m_wake.notify_all();
        if (last) {
            return;
        }
    }
}

} // namespace qv
