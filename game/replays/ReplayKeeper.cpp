/*
 * Passes finished runs from the game's thread to a writer thread that puts them on the shelf.
 * keepRun and markBest queue tasks under m_mutex and wake the writer; writeWaiting then takes the
 * folder's lock if it can, empties the queue and writes each task in order. While another copy is
 * busy it returns retry and leaves the queue untouched.
 */
#include "replays/ReplayKeeper.h"

#include <utility>

#include <qv/core/LogManager.h>
#include <qv/files/FileLock.h>
#include <qv/files/OwnedFile.h>
#include <qv/files/PlayerFile.h>

namespace {

void log(const std::string& line) {
    qv::LogManager::getInstance().logMessage("%s", line.c_str());
}

} // namespace

// m_writer is the last member, so it is built after and destroyed before the others, which its
// callback uses through this.
ReplayKeeper::ReplayKeeper(std::string folder)
    : m_shelf(std::move(folder)), m_writer([this](bool last) { return writeWaiting(last); }, retryDelay) {}

void ReplayKeeper::keepRun(qv::Replay&& replay) {
    // Shared rather than copied, so that markBest can queue the same run again even after the
    // writer has finished with it.
    m_lastRun = std::make_shared<const qv::Replay>(std::move(replay));
    handOver(Task{m_lastRun, false});
}

void ReplayKeeper::markBest(int level) {
    if (m_lastRun && m_lastRun->level == level) {
        handOver(Task{m_lastRun, true});
    }
}

void ReplayKeeper::handOver(Task task) {
    {
        // The mutex is released before the writer is woken and covers just the push, so the game's
        // thread never waits for the disk here.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.push_back(std::move(task));
    }
    m_writer.request();
}

qv::SaveThread::Result ReplayKeeper::writeWaiting(bool last) {
    // Two copies of the game would otherwise number their runs alike and write over each other.
    qv::FileLock lock;
    std::string problem;
    // With no usable folder the lock is skipped, but the tasks still go to the shelf, whose
    // openFolder supplies the reason that write logs.
    if (!m_shelf.folder().empty() && qv::OwnedFile::createFolder(m_shelf.folder(), problem)) {
        const auto now = std::chrono::steady_clock::now();
        const qv::FileLock::Attempt attempt = lock.tryAcquire(m_shelf.lockPath(), problem);
        // Only the first busy attempt sets the time, so patience is counted from there across
        // retries. It also guarantees a value for the subtraction below.
        if (attempt == qv::FileLock::Attempt::busy && !last && !m_busySince) {
            m_busySince = now;
        }
        // A copy that holds the lock for longer than a save takes is not waited for any more.
        if (attempt == qv::FileLock::Attempt::busy && !last && now - *m_busySince < qv::PlayerFile::lockPatience) {
            return qv::SaveThread::Result::retry;
        }
        if (attempt != qv::FileLock::Attempt::held) {
            log("ReplayKeeper: writing without the lock: " + problem + ".");
        }
    }
    m_busySince.reset();
    std::vector<Task> tasks;
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        // The swap empties the queue in one short step; runs handed over during the writing wait
        // for the next call.
        tasks.swap(m_waiting);
    }
    // A task that fails is logged and not queued again.
    for (const Task& task : tasks) {
        write(task);
    }
    return qv::SaveThread::Result::done;
}

void ReplayKeeper::write(const Task& task) const {
    const qv::Replay& replay = *task.replay;
    std::string failure;
    if (task.best) {
        if (m_shelf.keepBest(replay, failure)) {
            log("ReplayKeeper: the best run of level " + std::to_string(replay.level) + " kept in \"" +
                m_shelf.bestRunOf(replay.level) + "\".");
        } else {
            log("ReplayKeeper: the best run of level " + std::to_string(replay.level) +
                " could not be kept: " + failure + ".");
        }
        return;
    }
    const ReplayShelf::Kept kept = m_shelf.keepRun(replay);
    if (!kept.written) {
        log("ReplayKeeper: the run of level " + std::to_string(replay.level) + " could not be kept: " +
            kept.failure + ".");
        return;
    }
    log("ReplayKeeper: the run of level " + std::to_string(replay.level) + " (" + qv::describe(replay.outcome) +
        ", " + std::to_string(replay.steps) + " steps, score " + std::to_string(replay.score) + ") kept in \"" +
        kept.path + "\".");
    if (!kept.dropProblem.empty()) {
        log("ReplayKeeper: an old run could not be dropped: " + kept.dropProblem + ".");
    }
}
