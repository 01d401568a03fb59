#include <qv/core/LogManager.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <qv/core/LibraryMessages.h>
#include <qv/files/OwnedFile.h>

namespace qv {

namespace {

std::string formatted(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) {
        return "";
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// One message, one line: what a message carries (a folder's name, a file's words) may hold a line
// end that would start a forged line, or a terminal's escape sequence.
std::string escapedControls(const std::string& text) {
    static const char hexDigits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else {
            escaped += "\\x";
            escaped += hexDigits[byte >> 4];
            escaped += hexDigits[byte & 0xf];
        }
    }
    return escaped;
}

} // namespace

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

LogManager::LogManager() {
    setTypeName("LogManager");
}

LogManager::~LogManager() {
    if (m_file != nullptr && m_file != stderr) {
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
    std::string failure;
    m_file = openLogFile(failure);
    if (m_file == nullptr) {
        // Named after the program, not the engine: the player knows the game they started.
        std::fprintf(stderr, "%s: cannot write the log file \"%s\": %s; the log goes to standard error.\n",
                     program_invocation_short_name, m_fileName.c_str(), failure.c_str());
        m_file = stderr;
    }
    LibraryMessages::capture();
    return 0;
}

// Like fopen(name, "w") for the player's own file only: a link, another user's file or folder, or a
// FIFO without a reader (which would block the start for ever) fail at once. Truncated only once
// it is known to be the player's.
std::FILE* LogManager::openLogFile(std::string& failure) {
    if (m_fileName.empty()) {
        failure = "no folder to keep it in";
        return nullptr;
    }
    const std::string folder = OwnedFile::folderOf(m_fileName);
    std::string problem;
    if (!OwnedFile::checkFolder(folder, problem)) {
        failure = "its folder \"" + folder + "\" " + problem;
        return nullptr;
    }
    const int fd = OwnedFile::open(m_fileName, O_WRONLY | O_CREAT, problem);
    if (fd < 0) {
        failure = "it " + problem;
        return nullptr;
    }
    std::FILE* const file = ::ftruncate(fd, 0) == 0 ? ::fdopen(fd, "w") : nullptr;
    if (file == nullptr) {
        failure = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

void LogManager::shutDown() {
    LibraryMessages::release();
    if (m_file == stderr) {
        std::fflush(m_file);
        m_file = nullptr;
    } else if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    setStarted(false);
}

int LogManager::logMessage(const char* format, ...) {
    if (m_file == nullptr) {
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    const std::string message = escapedControls(formatted(format, arguments));
    va_end(arguments);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A whole line at once: a saver's thread logs too, and its lines must not cut into the loop's.
    const int length = std::fprintf(m_file, "%02d:%02d:%02d %d %s\n", local.tm_hour, local.tm_min,
                                    local.tm_sec, m_step.load(std::memory_order_relaxed), message.c_str());
    if (length < 0) {
        return -1;
    }
    if (m_flushEachLine) {
        std::fflush(m_file);
    }
    return length - 1;
}

} // namespace qv
