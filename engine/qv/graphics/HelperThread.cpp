/*
 * Runs tasks one at a time on a single kept thread. start() stores the task and raises m_busy
 * under the mutex, run() takes it and lowers m_busy afterwards, and wait() sleeps until then.
 */
#include <qv/graphics/HelperThread.h>

#include <utility>

namespace qv {

HelperThread::~HelperThread() {
    if (!m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HelperThread::start(std::function<void()> task) {
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] { run(); });
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_task = std::move(task);
        m_busy = true;
    }
    m_changed.notify_all();
}

void HelperThread::wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
}

void HelperThread::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_busy; });
        // Tested before the task is taken, so work not yet picked up at destruction is dropped.
        if (m_stopping) {
            return;
        }
        const std::function<void()> task = std::move(m_task);
        // Unlocked while the task runs, so that wait() and the destructor can take the mutex
        // meanwhile.
        lock.unlock();
        task();
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace qv
