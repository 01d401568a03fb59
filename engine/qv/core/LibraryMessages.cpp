#include <qv/core/LibraryMessages.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <streambuf>
#include <string>

#include <dlfcn.h>

#include <SFML/System/Err.hpp>

#include <qv/core/LogManager.h>

namespace qv {

namespace {

// Collects what is written into lines and logs each whole one. The audio library writes from
// its own threads as well, hence the lock.
class LogLineBuffer : public std::streambuf {
public:
    void flushLine() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        logLine();
    }

protected:
    int_type overflow(int_type character) override {
        if (traits_type::eq_int_type(character, traits_type::eof())) {
            return traits_type::not_eof(character);
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        const char c = traits_type::to_char_type(character);
        if (c == '\n') {
            logLine();
        } else if (m_line.size() < longestLine) {
            m_line += c;
        }
        return character;
    }

private:
    // A runaway message without line ends must not grow without bound.
    static constexpr std::size_t longestLine = 1000;

    void logLine() {
        if (!m_line.empty()) {
            LogManager::getInstance().logMessage("%s%s", LibraryMessages::libraryLinePrefix, m_line.c_str());
            m_line.clear();
        }
    }

    std::mutex m_mutex;
    std::string m_line;
};

LogLineBuffer& logLines() {
    static LogLineBuffer buffer;
    return buffer;
}

std::streambuf*& standardErrorBuffer() {
    static std::streambuf* buffer = nullptr;
    return buffer;
}

// The sound system's handler type, declared here so that neither its header nor its library is
// needed to build or to play.
using SoundErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                   const char* format, ...);
using SetSoundErrorHandler = int (*)(SoundErrorHandler handler);

void logSoundError(const char* file, int line, const char* function, int /*error*/, const char* format, ...) {
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format != nullptr ? format : "", arguments);
    va_end(arguments);
    // The words the library itself would have printed.
    LogManager::getInstance().logMessage("ALSA lib %s:%d:(%s) %s", file != nullptr ? file : "?", line,
                                         function != nullptr ? function : "?", message);
}

// The sound system's library is loaded (and kept) under its one name, so the audio library that
// opens it later gets the same copy and so the same handler. Null when the machine has none.
SetSoundErrorHandler soundHandlerSetter() {
    static SetSoundErrorHandler setter = []() -> SetSoundErrorHandler {
        void* const library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        return library != nullptr
                   ? reinterpret_cast<SetSoundErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"))
                   : nullptr;
    }();
    return setter;
}

} // namespace

void LibraryMessages::capture() {
    if (isCaptured()) {
        return;
    }
    standardErrorBuffer() = sf::err().rdbuf(&logLines());
    if (const SetSoundErrorHandler setter = soundHandlerSetter()) {
        setter(&logSoundError);
    }
    // Read when the audio back end starts, which comes later.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
}

void LibraryMessages::release() {
    if (!isCaptured()) {
        return;
    }
    logLines().flushLine();
    sf::err().rdbuf(standardErrorBuffer());
    standardErrorBuffer() = nullptr;
    if (const SetSoundErrorHandler setter = soundHandlerSetter()) {
        setter(nullptr);
    }
}

bool LibraryMessages::isCaptured() {
    return standardErrorBuffer() != nullptr;
}

} // namespace qv
