#pragma once

#include <ostream>
#include <string>
#include <vector>

class FileLocations;

// What the program's arguments ask for. With none it plays; --help and --version are answered on
// standard output without a display or any of the game's files; anything else is refused with one
// line on standard error. Every answer ends the program with its exit code.
class CommandLine {
public:
    enum class Request { play, help, version, refuse };

    CommandLine(int argc, const char* const* argv);

    Request request() const { return m_request; }
    bool playsGame() const { return m_request == Request::play; }
    // Writes the answer to a request other than play; returns the program's exit code.
    int answer(std::ostream& out, std::ostream& err) const;
    // The help text, with the files this run would read and write.
    static std::string helpText(const FileLocations& files);
    static std::string versionText();

private:
    Request m_request = Request::play;
    std::string m_refused; // the argument not understood
};
