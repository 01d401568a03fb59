#pragma once

#include <ostream>
#include <string>
#include <vector>

class FileLocations;

// What the program's arguments ask for. With none it plays; --help and --version are answered on
// standard output without a display or any of the game's files, and end the program. The game
// takes no other argument: one it does not understand (a launcher's "%f", a habit from another
// game) is named on standard error and ignored, and the game starts as it would without it.
// --verify FILE... (the first argument) checks replays without a display; main runs it, as it
// needs the game's data. --play FILE (the first argument) shows a replay in the window.
class CommandLine {
public:
    enum class Request { play, help, version, verify, watch };

    // The first --help (or -h) or --version is the request; every other argument is ignored.
    CommandLine(int argc, const char* const* argv);

    Request request() const { return m_request; }
    bool playsGame() const { return m_request == Request::play; }
    // The arguments that asked for nothing, in their order.
    const std::vector<std::string>& ignored() const { return m_ignored; }
    // One line on err for each ignored argument, naming it; nothing when there is none.
    void warnAboutIgnored(std::ostream& err) const;
    // Writes the answer to help or version and returns the program's exit code (1 when the
    // answer could not be written); play has no answer and returns 0.
    int answer(std::ostream& out) const;
    // The help text, with the files this run would read and write.
    static std::string helpText(const FileLocations& files);
    static std::string versionText();
    // The version alone ("1.0.0"), as replays record it.
    static std::string version();
    // The replays --verify or --play names (none, or more than one to play, is an error main
    // reports).
    const std::vector<std::string>& files() const { return m_files; }

private:
    Request m_request = Request::play;
    std::vector<std::string> m_ignored;
    std::vector<std::string> m_files;
};
