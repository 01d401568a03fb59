/*
 * Sorts the program's arguments into one request and writes the texts that answer help and
 * version. The constructor settles the request and keeps either the replay files or the arguments
 * left over; answer then prints the matching text, or nothing for a request that is carried out
 * elsewhere. The help describes this very start: its key lines come from the bindings after the
 * player's keys file is loaded, and its paths from FileLocations.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <qv/graphics/Palette.h>
#include <qv/loop/KeyBindings.h>
#include <qv/loop/PadBindings.h>

#include "shell/FileLocations.h"
#include "shell/KeysFile.h"

#ifndef QV_VERSION
// Stands in when the build defines no version; replays then carry this word too, through
// version().
#define QV_VERSION "unknown"
#endif

namespace {

constexpr const char* programName = "quorvel";

// Each key line: where it works, the keys, what they do. Kept beside the manual page's KEYS section.
struct KeyLine {
    // Empty when the line belongs to the same section as the line above it.
    std::string where;
    std::string keys;
    std::string does;
};

// The key lines of the keys in force.
std::vector<KeyLine> keyLinesOf(const qv::KeyBindings& keys) {
    using A = qv::PlayerAction;
    // The order here is the printed order, and a line with an empty first field falls under the
    // last section named before it, so moving a line can change its section. The Replay keys are
    // plain text, not bindings: they have to be kept in step with the key constants of
    // ReplayViewer by hand.
    return {
        {"Menus", keys.describe(A::driveUp) + " / " + keys.describe(A::driveDown), "move the cursor"},
        {"", keys.describe(A::choose), "choose"},
        {"Level", keys.describe(A::driveUp), "drive up"},
        {"", keys.describe(A::driveLeft), "drive left"},
        {"", keys.describe(A::driveDown), "drive down"},
        {"", keys.describe(A::driveRight), "drive right"},
        {"", "mouse", "aim the machine gun (the red +)"},
        {"", "mouse button, held", "fire the machine gun towards the +"},
        {"", keys.describe(A::fireCannon) + ", held", "fire the cannon straight ahead"},
        {"", keys.describe(A::giveUp), "give up the level"},
        {"", keys.describe(A::pause), "pause and resume; leaving the window pauses too"},
        {"List", "Back, " + keys.describe(A::choose), "the title, where Quit to Desktop ends the game"},
        {"", "R", "watch the best run of the level at the cursor"},
        {"Replay", "K", "pause and go on"},
        {"", "N", "one step (pauses)"},
        {"", "comma, period", "slower, faster: 1/4x to 16x"},
        {"", "J", "jump 30 seconds ahead"},
        {"", "Backspace", "stop watching"},
        {"Anywhere", keys.describe(A::mute), "mute and unmute"},
        {"", keys.describe(A::volumeDown), "volume down, in steps of 10 %"},
        {"", keys.describe(A::volumeUp), "volume up, in steps of 10 %"},
        {"", keys.describe(A::palette), "the next palette (colour-blind, high contrast)"},
        {"", keys.describe(A::fullscreen) + " or Alt+Enter", "fullscreen and back"},
    };
}

// The pads' lines: the usual controls of each group of actions, unless the player gave one of them
// controls of their own (keys.txt), which follow, each on every pad.
std::vector<KeyLine> padLinesOf(const qv::PadBindings& pads) {
    using P = qv::PadAction;
    struct Usual {
        std::vector<P> actions;
        KeyLine line;
    };
    const Usual usual[] = {
        {{P::driveUp, P::driveLeft, P::driveDown, P::driveRight},
         {"", "left stick, d-pad", "drive; move the cursor"}},
        {{P::aimUp, P::aimLeft, P::aimDown, P::aimRight},
         {"", "right stick", "aim the machine gun (the red +)"}},
        {{P::fireGun}, {"", "right trigger", "fire the machine gun (the right shoulder too)"}},
        {{P::fireCannon}, {"", "left trigger", "fire the cannon (the left shoulder too)"}},
        {{P::choose}, {"", "south button", "choose"}},
        {{P::pause}, {"", "Start", "pause and resume"}},
    };
    std::vector<KeyLine> lines;
    for (const Usual& group : usual) {
        // One action with controls of its own is enough to drop the group's line: a control given
        // to aimUp alone removes the right stick line, and the loop below adds a line for aimUp.
        if (std::all_of(group.actions.begin(), group.actions.end(),
                        [&pads](P action) { return pads.assignedOf(action).empty(); })) {
            lines.push_back(group.line);
        }
    }
    // Walks the actions by number, so it relies on PadAction's values running from 0 to
    // actionCount - 1.
    for (int a = 0; a < qv::PadBindings::actionCount; ++a) {
        const auto action = static_cast<P>(a);
        if (!pads.assignedOf(action).empty()) {
            lines.push_back({"", qv::PadBindings::describe(pads.assignedOf(action)),
                             std::string(qv::PadBindings::nameOf(action)) + ", on every pad"});
        }
    }
    // Set last, because only now is it known which line comes first. The list is not empty here: a
    // group is left out only when one of its actions has assigned controls, and that action has
    // then got a line from the second loop.
    lines.front().where = "Pads";
    return lines;
}

std::string shown(const std::filesystem::path& path) {
    return path.empty() ? "(none: no home folder)" : path.string();
}

// The data folder is empty both when nothing was found and when the data lies in the current
// directory, so hasData has to be asked first to tell the two apart.
std::string dataShown(const FileLocations& files) {
    if (!files.hasData()) {
        return "(not found)";
    }
    return files.dataDirectory().empty() ? "the current folder" : files.dataDirectory().string();
}

} // namespace

CommandLine::CommandLine(int argc, const char* const* argv) {
    // These two count only as the first argument, and everything after them is taken as a file
    // name, even something that looks like an option: "--verify a --help" yields the files "a" and
    // "--help" and ignores nothing.
    if (argc > 1 && (std::string(argv[1]) == "--verify" || std::string(argv[1]) == "--play")) {
        m_request = std::string(argv[1]) == "--verify" ? Request::verify : Request::watch;
        // With no file named, argc is 2, both ends of the range meet and the list stays empty.
        m_files.assign(argv + 2, argv + argc);
        return;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool asksHelp = argument == "--help" || argument == "-h";
        // A request still at play means nothing has been asked for yet, so the first option wins:
        // "--help --version" gives help and puts "--version" among the ignored. A --verify or
        // --play that is not first ends up there as well.
        if (m_request == Request::play && asksHelp) {
            m_request = Request::help;
        } else if (m_request == Request::play && argument == "--version") {
            m_request = Request::version;
        } else {
            m_ignored.push_back(argument);
        }
    }
}

void CommandLine::warnAboutIgnored(std::ostream& err) const {
    for (const std::string& argument : m_ignored) {
        err << programName << ": ignoring the argument '" << argument << "' (see '" << programName
            << " --help')\n";
    }
    err.flush();
}

int CommandLine::answer(std::ostream& out) const {
    switch (m_request) {
    case Request::play:
    case Request::verify:
    case Request::watch:
        return EXIT_SUCCESS;
    case Request::help:
        // The folders are looked up only for help, so --version answers without searching for any
        // data.
        out << helpText(FileLocations::find(LaunchContext::ofThisProcess()));
        break;
    case Request::version:
        out << versionText();
        break;
    }
    // Flushed before the stream is tested, as a failed write (a full disk, say) may show only when
    // the buffer is emptied.
    out.flush();
    return out ? EXIT_SUCCESS : EXIT_FAILURE;
}

std::string CommandLine::helpText(const FileLocations& files) {
    std::ostringstream text;
    text << "Usage: " << programName << " [--help | --version | --verify FILE... | --play FILE]\n"
         << "A top-down tank shooter drawn as coloured characters on a grid.\n"
         << "Opens the game's window; any other argument is named and ignored.\n\n"
         << "  -h, --help     show this help and exit\n"
         << "      --version  show the name and version and exit\n"
         << "      --verify FILE...\n"
         << "                 play each replay (.qvreplay) again without a window and\n"
         << "                 say whether it ends as recorded, a line per file; exit 0\n"
         << "                 when all match, 1 when one goes out of sync, 2 when one\n"
         << "                 is refused (not a replay, damaged)\n"
         << "      --play FILE\n"
         << "                 show a replay in the window, at the pace the Replay keys\n"
         << "                 set; ends with the run, saying how it went as --verify\n"
         << "                 does (exit 2 for a refused file)\n\n"
         << "Keys:\n";
    qv::KeyBindings keys;
    qv::PadBindings pads;
    // Without a save folder there is no keys file to look for, and both sets keep the bindings
    // they were constructed with.
    if (!files.settingsFile().empty()) {
        KeysFile(KeysFile::besideSettings(files.settingsFile().string())).load(keys, pads);
    }
    std::vector<KeyLine> lines = keyLinesOf(keys);
    const std::vector<KeyLine> padLines = padLinesOf(pads);
    lines.insert(lines.end(), padLines.begin(), padLines.end());
    // The least width of the keys column. It grows to the longest keys text plus two spaces, so a
    // text of 25 characters makes it 27; setw never cuts, and a longer text would otherwise run
    // into its description.
    std::size_t keysWidth = 20;
    for (const KeyLine& line : lines) {
        keysWidth = std::max(keysWidth, line.keys.size() + 2);
    }
    for (const KeyLine& line : lines) {
        // setw holds for the next output only, so each padded column sets its own, while the last
        // column needs none.
        text << "  " << std::left << std::setw(10) << line.where << std::setw(static_cast<int>(keysWidth))
             << line.keys << line.does << "\n";
    }
    text << "\nKeys of your own: "
         << (files.settingsFile().empty() ? std::string("keys.txt")
                                          : KeysFile::besideSettings(files.settingsFile().string()))
         << " (see quorvel(6)).\n";
    text << "\nTo quit: Q gives up a level; in the level list choose Back, then Quit to\n"
         << "Desktop. The window's close button does nothing, by design: a stray click\n"
         << "never ends a level.\n"
         << "The third boss is shielded until its four power cells are destroyed.\n"
         << "Palettes, in the order F9 takes them (the choice is kept with the settings):\n"
         << "  " << qv::Palette::listNames() << ".\n";
    // Only names the paths that were worked out; asking for help creates no folder.
    text << "\nFiles for a start from here:\n"
         << "  data      " << dataShown(files) << " (font, sprites, sounds)\n"
         << "  scores    " << shown(files.gameInfoFile()) << "\n"
         << "  settings  " << shown(files.settingsFile()) << " (volume, mute, palette, fullscreen)\n"
         << "  log       " << shown(files.logFile()) << "\n\n"
         << "Started from a folder that holds the data, the game keeps its scores, settings\n"
         << "and log there; otherwise under $XDG_DATA_HOME and $XDG_STATE_HOME\n"
         << "(~/.local/share, ~/.local/state).\n"
         << "See quorvel(6).\n";
    return text.str();
}

std::string CommandLine::version() {
    return QV_VERSION;
}

std::string CommandLine::versionText() {
    return std::string(programName) + " " + QV_VERSION + "\n";
}
