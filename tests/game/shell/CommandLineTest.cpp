/*
 * Checks how the game's arguments become one request with a list of ignored words, and what is
 * then printed for it. The tests build a command line from plain strings, read back its request
 * and leftovers, and let it write its warnings and answers into string streams. The help text is
 * made from file locations worked out for an invented launch, so its paths do not depend on who
 * runs the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/FileLocations.h"

namespace fs = std::filesystem;

namespace {

// Puts the program's name first, as main receives it. Unlike in main, no null pointer closes the
// array, so the count alone bounds the reading. The array is gone when this returns, so the result
// must not hold on to it; the strings are literals and live on.
CommandLine commandLineOf(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "quorvel");
    return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

struct RequestCase {
    std::vector<const char*> arguments;
    CommandLine::Request request;
    std::vector<std::string> ignored;
};

TEST(CommandLineTest, ReadsWhatTheArgumentsAskAndIgnoresTheRest) {
    using Request = CommandLine::Request;
    // The first request found wins and a later one joins the ignored words: --help --version asks
    // for help and ignores --version. A word before the request is ignored without hiding it.
    const RequestCase cases[] = {
        {{}, Request::play, {}},
        {{"--help"}, Request::help, {}},
        {{"-h"}, Request::help, {}},
        {{"--version"}, Request::version, {}},
        {{"--bogus"}, Request::play, {"--bogus"}},
        {{"-v"}, Request::play, {"-v"}},
        {{"help"}, Request::play, {"help"}},
        {{""}, Request::play, {""}},
        {{"--fullscreen", "%f"}, Request::play, {"--fullscreen", "%f"}}, // a launcher's leftovers
        {{"--help", "--version"}, Request::help, {"--version"}},         // one request at a time
        {{"extra", "--version"}, Request::version, {"extra"}},
        // Every argument after --verify is a replay to check, whatever it looks like.
        {{"--verify", "a.qvreplay", "--help"}, Request::verify, {}},
        {{"--verify"}, Request::verify, {}},
        {{"--help", "--verify"}, Request::help, {"--verify"}},
    };
    for (const RequestCase& c : cases) {
        // The empty argument list is a case too, and front() on an empty vector is undefined, so
        // it gets a label of its own.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        const CommandLine commandLine = commandLineOf(c.arguments);
        EXPECT_EQ(commandLine.request(), c.request) << shown;
        EXPECT_EQ(commandLine.ignored(), c.ignored) << shown;
    }
}

TEST(CommandLineTest, NamesEachIgnoredArgumentOnItsOwnLine) {
    std::ostringstream err;
    commandLineOf({"--fullscreen", "two words"}).warnAboutIgnored(err);
    // The quotes keep an argument that contains a space readable as one.
    EXPECT_EQ(err.str(), "quorvel: ignoring the argument '--fullscreen' (see 'quorvel --help')\n"
                         "quorvel: ignoring the argument 'two words' (see 'quorvel --help')\n");
    std::ostringstream quiet;
    commandLineOf({"--version"}).warnAboutIgnored(quiet);
    EXPECT_EQ(quiet.str(), "");
}

TEST(CommandLineTest, AnswersHelpAndVersionOnStandardOutput) {
    for (const char* option : {"--help", "--version"}) {
        std::ostringstream out;
        EXPECT_EQ(commandLineOf({option}).answer(out), 0) << option;
        EXPECT_NE(out.str().find("quorvel"), std::string::npos) << option;
    }
    // --version > /dev/full: the answer did not reach the player, so the exit code says so.
    std::ostringstream broken;
    // A stream with badbit set refuses all output, which stands in for the full device.
    broken.setstate(std::ios::badbit);
    EXPECT_EQ(commandLineOf({"--version"}).answer(broken), 1);
}

TEST(CommandLineTest, TheVersionIsTheBuildsOwn) {
    const std::string version = CommandLine::versionText();
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the name.
    EXPECT_EQ(version.rfind("quorvel ", 0), 0u) << version;
    EXPECT_EQ(version.find("unknown"), std::string::npos) << "the build did not pass its version";
    EXPECT_EQ(version.back(), '\n');
}

TEST(CommandLineTest, HelpNamesTheFilesOfThisStart) {
    LaunchContext installed;
    installed.currentDirectory = "/home/player";
    // No data lies near this program folder, which brings out the not-found note. Only the state
    // folder is set, so the log goes below /state while the saves fall back to the home folder.
    installed.executableDirectory = "/nowhere/bin";
    installed.home = "/home/player";
    installed.xdgStateHome = "/state";
    const std::string help = CommandLine::helpText(FileLocations::find(installed));
    EXPECT_NE(help.find("/state/quorvel/quorvel.log"), std::string::npos) << help;
    EXPECT_NE(help.find("/home/player/.local/share/quorvel/gameinfo.txt"), std::string::npos) << help;
    EXPECT_NE(help.find("/home/player/.local/share/quorvel/settings.txt"), std::string::npos) << help;
    EXPECT_NE(help.find("(not found)"), std::string::npos) << "no data anywhere: " << help;

    // With the home and the state folder both cleared, nothing is left to build a write folder
    // from, and the help has to say so instead of showing a path.
    LaunchContext homeless = installed;
    homeless.home.clear();
    homeless.xdgStateHome.clear();
    EXPECT_NE(CommandLine::helpText(FileLocations::find(homeless)).find("no home folder"), std::string::npos);
}

TEST(CommandLineTest, HelpSaysHowToQuitAndWhatShieldsTheLastBossWithinATerminalsWidth) {
    const std::string help = CommandLine::helpText(FileLocations::find(LaunchContext()));
    // One phrase contains a line break, so wrapping the help text differently fails here even when
    // the words stay the same.
    for (const char* named :
         {"Q gives up a level", "Back, then Quit to\nDesktop", "close button does nothing",
          "four power cells", "Enter", "F9", "deuteranopia, protanopia, tritanopia"}) {
        EXPECT_NE(help.find(named), std::string::npos) << named << " in\n" << help;
    }
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        // The size is in bytes, which equals columns as long as the help stays plain ASCII.
        EXPECT_LE(line.size(), 80u) << line;
    }
}

} // namespace
