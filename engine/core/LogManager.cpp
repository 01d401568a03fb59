/*
 * Writes time-stamped lines to a log file that is open between startUp and shutDown. The file is
 * opened as a POSIX descriptor and then wrapped in a stdio stream. m_file is the state the methods
 * share: while it is null, logMessage writes nothing and returns -1.
 */
#include "LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "GameManager.h"

namespace qv {

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

LogManager::LogManager() {
    setTypeName("LogManager");
}

// Closes the file when shutDown has not run; shutDown nulls m_file, so the stream is never closed
// twice.
LogManager::~LogManager() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

int LogManager::startUp() {
    if (isStarted()) {
        return 0;
    }
    // Started even when the file fails to open, so a later start-up does not retry.
    setStarted(true);
    setStartFailure("");
    m_file = openLogFile();
    return m_file != nullptr ? 0 : -1;
}

// Like fopen(name, "w"), except that a FIFO without a reader in the log's place fails at
// once instead of blocking the start for ever.
std::FILE* LogManager::openLogFile() {
    // O_NONBLOCK makes the write-only open of a FIFO without a reader fail, O_NOCTTY keeps a
    // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of
    // programs started through exec.
    const int fd = ::open(m_fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        setStartFailure(std::string("cannot write the log file \"") + m_fileName + "\": " + std::strerror(errno));
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* const file = ::fdopen(fd, "w");
    // A failed fdopen leaves the descriptor open, so it is closed here, after errno has been read.
    if (file == nullptr) {
        setStartFailure(std::string("cannot write the log file \"") + m_fileName + "\": " + std::strerror(errno));
        ::close(fd);
    }
    return file;
}

// A later startUp opens the file with O_TRUNC, which discards the lines written before.
void LogManager::shutDown() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    setStarted(false);
}

int LogManager::logMessage(const char* format, ...) {
    if (m_file == nullptr) {
        return -1;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int prefixLength = std::fprintf(m_file, "%02d:%02d:%02d %d ", local.tm_hour, local.tm_min,
                                          local.tm_sec, GameManager::getInstance().getStepCount());
    if (prefixLength < 0) {
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    const int messageLength = std::vfprintf(m_file, format, arguments);
    va_end(arguments);
    if (messageLength < 0) {
        return -1;
    }
    std::fputc('\n', m_file);
    if (m_flushEachLine) {
        std::fflush(m_file);
    }
    // The newline is not counted: "12:05:09 7 " has 11 characters, so the message "ready" gives
    // 16.
    return prefixLength + messageLength;
}

} // namespace qv
