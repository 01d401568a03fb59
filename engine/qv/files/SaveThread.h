#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

/// A thread of its own that runs the owner's save whenever it is asked to, so that the game's
/// thread never waits on the disk or on another copy's lock. Requests made while a save runs fold
/// into one more save (the save takes the newest state itself); a save that answers retry is run
/// again after the retry delay, until it is done or a new request comes. Going, it runs one last
/// save (last = true) when a request is still open or a retry is waiting, then ends.
///
///   SaveThread writer([this](bool last) { return saveNewest(last); }, std::chrono::milliseconds(250));
///   writer.request(); // returns at once
///
/// Declare it after everything the save uses, so that it is destroyed (and its last save run)
/// before them.
class SaveThread {
public:
    /// What a save asks of the thread.
    enum class Result {
        done,  ///< finished, written or failed for good (its report is the save's to log)
        retry, ///< put off (another copy holds a lock): run again after the retry delay
    };
    /// Runs on the thread; last is true for the save of the owner's going, which may wait a little.
    using Save = std::function<Result(bool last)>;

    /// Starts the thread; save is called on it, never on the caller's.
    SaveThread(Save save, std::chrono::milliseconds retryDelay);
    /// Runs the last save when one is due, then joins the thread.
    ~SaveThread();
    SaveThread(const SaveThread&) = delete;
    SaveThread& operator=(const SaveThread&) = delete;

    /// Asks for a save; returns at once.
    void request();
    /// Returns once no save is asked for, running or waiting for a retry.
    void waitUntilIdle();

private:
    void run();
    bool isIdle() const { return !m_requested && !m_saving && !m_retrying; }

    Save m_save;
    std::chrono::milliseconds m_retryDelay;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    bool m_requested = false;
    bool m_saving = false;
    bool m_retrying = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace qv
