/*
 * Checks that lines the window and sound libraries would print to standard error land in the
 * game's log while it is open, and that closing the log ends this. Each test captures standard
 * error around the library's output, so that a line leaking past the log is noticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <dlfcn.h>

#include <SFML/System/Err.hpp>

#include <qv/core/LibraryMessages.h>
#include <qv/core/LogManager.h>

#include "LogLines.h"

namespace {

using SoundErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                   const char* format, ...);

// The handler the sound system calls now, or null when the machine has no such library.
SoundErrorHandler currentSoundHandler() {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does
    // not load it.
    void* const library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return nullptr;
    }
    // The symbol is a variable that holds the handler, so dlsym returns the variable's address and
    // one more dereference gives the function.
    auto* const handler = static_cast<SoundErrorHandler*>(::dlsym(library, "snd_lib_error"));
    return handler != nullptr ? *handler : nullptr;
}

class LibraryMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(log.startUp(), 0);
        // Lets a test read a message back while the log is still open.
        log.setFlushEachLine(true);
    }
    void TearDown() override { log.shutDown(); }

    qv::LogManager& log = qv::LogManager::getInstance();
};

TEST_F(LibraryMessagesTest, TheWindowLibrarysLinesBecomeLogLinesWhileTheLogIsOpen) {
    ASSERT_TRUE(qv::LibraryMessages::isCaptured());
    testing::internal::CaptureStderr();
    sf::err() << "Setting vertical sync not supported" << std::endl;
    // The flush must not end the line: both parts are expected as one log line, and only the
    // newline starts the next.
    sf::err() << "first part, " << std::flush << "second part\nleft unfinished";
    log.shutDown();
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "");
    const std::vector<std::string> lines = qvtest::LogLines::messages();
    // Closing the log writes what was left without a line end.
    EXPECT_EQ(lines, (std::vector<std::string>{"SFML: Setting vertical sync not supported",
                                               "SFML: first part, second part", "SFML: left unfinished"}));
    EXPECT_FALSE(qv::LibraryMessages::isCaptured());

    // Once the log is closed the stream is standard error's again.
    testing::internal::CaptureStderr();
    sf::err() << "after the log" << std::endl;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the log\n");
}

TEST_F(LibraryMessagesTest, TheSoundSystemsComplaintsBecomeLogLines) {
    const SoundErrorHandler handler = currentSoundHandler();
    if (handler == nullptr) {
        GTEST_SKIP() << "no sound system library on this machine";
    }
    testing::internal::CaptureStderr();
    // Called as the library would call it, with the format and its argument apart; file, line and
    // function become the prefix "pcm.c:2666:(snd_pcm_open_noupdate)".
    handler("pcm.c", 2666, "snd_pcm_open_noupdate", -2, "Unknown PCM %s", "default");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(
        qvtest::LogLines::contains("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default"));
    log.shutDown();
    // The library must no longer point to the handler that writes to the log once the log is
    // closed.
    EXPECT_NE(currentSoundHandler(), handler);
}

} // namespace
