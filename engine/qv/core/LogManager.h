#pragma once

#include <atomic>
#include <cstdio>
#include <string>

#include <qv/core/Constants.h>
#include <qv/core/Manager.h>

namespace qv {

/// Writes "quorvel.log" (or the file set before start-up): one line per message, "HH:MM:SS step message".
///
/// The log is one of the player's files (OwnedFile): never written through a link, nor into a file
/// or folder of another user. A log that cannot be written is no reason not to play: the lines
/// then go to standard error, and standard error says so once.
class LogManager : public Manager {
public:
    /// The one log of the program, created on the first call and living until the program ends.
    static LogManager& getInstance();
    ~LogManager() override;

    /// 0, the log then in its file or on standard error; from then until shutDown it also takes
    /// what the window and audio libraries write (LibraryMessages).
    int startUp() override;
    /// Closes the log file (the library messages go back to standard error first); a later startUp opens it
    /// again.
    void shutDown() override;

    /// Whether the lines go to standard error, the file being unusable.
    bool isOnStandardError() const { return m_file != nullptr && m_file == stderr; }

    /// The file the next startUp opens; empty sends the log to standard error.
    void setFileName(const std::string& fileName) { m_fileName = fileName; }
    /// The file set for the next startUp.
    const std::string& getFileName() const { return m_fileName; }

    /// Whether every line is flushed as it is written, so that a crash loses none; off by default.
    void setFlushEachLine(bool flush) { m_flushEachLine = flush; }
    /// Whether every line is flushed as it is written.
    bool getFlushEachLine() const { return m_flushEachLine; }

    /// The step number each line carries; the game loop hands it over as it counts its steps.
    void setStep(int step) { m_step.store(step, std::memory_order_relaxed); }
    /// The step number the next line carries.
    int getStep() const { return m_step.load(std::memory_order_relaxed); }

    /// printf-style; returns the characters written for prefix and message, or -1. Control
    /// characters in the message are written escaped ("\n", "\x1b"), so a message is one line.
    /// Each line is written by one call, so lines of another thread (a saver's) stay whole.
    int logMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    LogManager();
    std::FILE* openLogFile(std::string& failure);

    std::string m_fileName = logFileName;
    bool m_flushEachLine = false;
    // Atomic: a saver's thread logs while the loop counts.
    std::atomic<int> m_step{0};
    std::FILE* m_file = nullptr;
};

} // namespace qv
