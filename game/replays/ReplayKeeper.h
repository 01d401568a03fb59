#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <qv/files/SaveThread.h>
#include <qv/replay/Replay.h>

#include "replays/ReplayShelf.h"

// Keeps the runs played in the window in the replays folder (ReplayShelf) without ever holding up
// a frame: the game's thread only hands a run over; a thread of its own (SaveThread) writes it,
// taking turns with other copies of the game on the folder's lock, and logs what it did. Going, it
// writes what is still waiting.
//
//   ReplayKeeper replays(files.replaysDirectory().string());
//   RunRecorder recorder([&replays](qv::Replay&& run) { replays.keepRun(std::move(run)); });
class ReplayKeeper {
public:
    // How long a write that found another copy writing waits before it tries again.
    static constexpr std::chrono::milliseconds retryDelay{250};

    explicit ReplayKeeper(std::string folder);

    ReplayKeeper(const ReplayKeeper&) = delete;
    ReplayKeeper& operator=(const ReplayKeeper&) = delete;

    // A run ended (won, lost, given up or left unfinished): it joins the latest runs.
    void keepRun(qv::Replay&& replay);
    // The run handed over last, of this level, set the level's best score: it is kept as its best.
    void markBest(int level);
    // Where the level's best run lies, whether or not there is one.
    std::string bestRunOf(int level) const { return m_shelf.bestRunOf(level); }
    // Waits until everything handed over is written (or has failed) and logged.
    void waitForWrites() { m_writer.waitUntilIdle(); }

private:
    struct Task {
        std::shared_ptr<const qv::Replay> replay;
        bool best = false;
    };
    void handOver(Task task);
    // On the writer's thread.
    qv::SaveThread::Result writeWaiting(bool last);
    void write(const Task& task) const;

    ReplayShelf m_shelf;
    // The writer's alone: since when another copy holds the folder's lock.
    std::optional<std::chrono::steady_clock::time_point> m_busySince;
    // The game's thread's alone: the last run handed over.
    std::shared_ptr<const qv::Replay> m_lastRun;
    std::mutex m_mutex;
    // Guarded by m_mutex: what waits to be written, in order.
    std::vector<Task> m_waiting;
    qv::SaveThread m_writer;
};
