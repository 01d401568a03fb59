#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/FileLocations.h"

namespace fs = std::filesystem;

namespace {

CommandLine commandLineOf(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "quorvel");
    return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

struct RequestCase {
    std::vector<const char*> arguments;
    CommandLine::Request request;
};

TEST(CommandLineTest, ReadsWhatTheArgumentsAsk) {
    using Request = CommandLine::Request;
    const RequestCase cases[] = {
        {{}, Request::play},
        {{"--help"}, Request::help},
        {{"-h"}, Request::help},
        {{"--version"}, Request::version},
        {{"--bogus"}, Request::refuse},
        {{"-v"}, Request::refuse},
        {{"help"}, Request::refuse},
        {{""}, Request::refuse},
        {{"--help", "--version"}, Request::refuse}, // one request at a time
        {{"--version", "extra"}, Request::refuse},
    };
    for (const RequestCase& c : cases) {
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(commandLineOf(c.arguments).request(), c.request) << shown;
    }
}

TEST(CommandLineTest, RefusesWithOneLineOnStandardErrorAndExitCodeTwo) {
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{"--fullscreen"}, std::vector<const char*>{"--version", "now"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(commandLineOf(arguments).answer(out, err), 2);
        EXPECT_EQ(out.str(), "");
        const std::string line = err.str();
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_NE(line.find(std::string("'") + arguments.back() + "'"), std::string::npos) << line;
    }
}

TEST(CommandLineTest, AnswersHelpAndVersionOnStandardOutput) {
    for (const char* option : {"--help", "--version"}) {
        std::ostringstream out, err;
        EXPECT_EQ(commandLineOf({option}).answer(out, err), 0) << option;
        EXPECT_EQ(err.str(), "") << option;
        EXPECT_NE(out.str().find("quorvel"), std::string::npos) << option;
    }
    // --version > /dev/full: the answer did not reach the player, so the exit code says so.
    std::ostringstream broken, err;
    broken.setstate(std::ios::badbit);
    EXPECT_EQ(commandLineOf({"--version"}).answer(broken, err), 1);
}

TEST(CommandLineTest, TheVersionIsTheBuildsOwn) {
    const std::string version = CommandLine::versionText();
    EXPECT_EQ(version.rfind("quorvel ", 0), 0u) << version;
    EXPECT_EQ(version.find("unknown"), std::string::npos) << "the build did not pass its version";
    EXPECT_EQ(version.back(), '\n');
}

TEST(CommandLineTest, HelpNamesTheFilesOfThisStart) {
    LaunchContext installed;
    installed.currentDirectory = "/home/player";
    installed.executableDirectory = "/nowhere/bin";
    installed.home = "/home/player";
    installed.xdgStateHome = "/state";
    const std::string help = CommandLine::helpText(FileLocations::find(installed));
    EXPECT_NE(help.find("/state/quorvel/quorvel.log"), std::string::npos) << help;
    EXPECT_NE(help.find("/home/player/.local/share/quorvel/gameinfo.txt"), std::string::npos) << help;
    EXPECT_NE(help.find("/home/player/.local/share/quorvel/settings.txt"), std::string::npos) << help;
    EXPECT_NE(help.find("(not found)"), std::string::npos) << "no data anywhere: " << help;

    LaunchContext homeless = installed;
    homeless.home.clear();
    homeless.xdgStateHome.clear();
    EXPECT_NE(CommandLine::helpText(FileLocations::find(homeless)).find("no home folder"), std::string::npos);
}

} // namespace
