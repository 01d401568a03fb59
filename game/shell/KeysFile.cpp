/*
 * Turns the player's rebinding text into keyboard and pad bindings, with a sentence for each
 * refused line. apply sorts the lines into two lists through take and readLine; withoutClashes
 * then lays each list over the defaults and drops lines until no clash is left. The same templates
 * serve both lists, with KeyLines and PadLines supplying the types, the lookups and the wording.
 * load reads the file, puts both outputs at their defaults and logs what apply refused.
 */
#include "shell/KeysFile.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <qv/core/LogManager.h>
#include <qv/loop/PadBindings.h>

#include "shell/TextLines.h"

namespace {

using qv::KeyBindings;
using qv::PadAction;
using qv::PadBindings;
using qv::PadControl;
using qv::PlayerAction;

// What a line rebinds: the keyboard's keys of an action, or the pads' controls of a pad action.
struct KeyLines {
    using Bindings = KeyBindings;
    using Action = PlayerAction;
    using Control = sf::Keyboard::Key;
    static constexpr const char* actionWord = "action";
    static constexpr const char* controlWord = "key";
    static constexpr const char* controlsWord = "keys";
    // Gives the lookup one name for both kinds, since the bindings classes call theirs keyNamed
    // and controlNamed.
    static bool controlNamed(const std::string& name, Control& key) {
        return KeyBindings::keyNamed(name, key);
    }
};

struct PadLines {
    using Bindings = PadBindings;
    using Action = PadAction;
    using Control = PadControl;
    static constexpr const char* actionWord = "pad action";
    static constexpr const char* controlWord = "pad control";
    static constexpr const char* controlsWord = "controls";
    static bool controlNamed(const std::string& name, Control& control) {
        return PadBindings::controlNamed(name, control);
    }
};

// One accepted line. Its number is kept because a clash shows up only after all lines are read,
// and the refusal must still say which line it was.
template <typename Kind> struct Rebinding {
    int lineNumber;
    typename Kind::Action action;
    std::vector<typename Kind::Control> controls;
};

template <typename Kind> using Rebindings = std::vector<Rebinding<Kind>>;

std::string lineName(int lineNumber) {
    return "line " + std::to_string(lineNumber);
}

// Needs at least one word, which apply has checked. A first word shorter than the prefix, such as
// "pad", just compares unequal. The prefix is not cut off: the action is looked up by the whole
// word.
bool isPadLine(const std::vector<std::string>& words) {
    return words[0].compare(0, 4, "pad-") == 0;
}

// The line's action and controls; false, with why, for a line that names something unknown.
template <typename Kind>
bool readLine(const std::vector<std::string>& words, Rebinding<Kind>& rebinding, std::string& problem) {
    if (!Kind::Bindings::actionNamed(words[0], rebinding.action)) {
        problem = "\"" + words[0] + "\" is no " + Kind::actionWord;
        return false;
    }
    if (words.size() < 2) {
        problem = std::string("names no ") + Kind::controlWord + " for " + words[0];
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        typename Kind::Control control{};
        if (!Kind::controlNamed(words[i], control)) {
            problem = "\"" + words[i] + "\" is no " + Kind::controlWord;
            return false;
        }
        // A control repeated on the line counts once: "drive-up Z Z" binds a single Z.
        if (std::find(rebinding.controls.begin(), rebinding.controls.end(), control) ==
            rebinding.controls.end()) {
            rebinding.controls.push_back(control);
        }
    }
    return true;
}

// Keeps the line's rebinding, or says why it is refused.
template <typename Kind>
void take(const std::vector<std::string>& words, int lineNumber, Rebindings<Kind>& rebindings,
          std::vector<std::string>& refused) {
    // count only fills the place until readLine finds the action; a line that fails there is not
    // kept.
    Rebinding<Kind> rebinding{lineNumber, Kind::Action::count, {}};
    std::string problem;
    if (!readLine(words, rebinding, problem)) {
        refused.push_back(lineName(lineNumber) + ": " + problem);
    } else if (std::any_of(rebindings.begin(), rebindings.end(),
                           [&](const Rebinding<Kind>& r) { return r.action == rebinding.action; })) {
        // Only kept lines are compared, so a line refused for an unknown key does not block a
        // later, valid line for the same action.
        refused.push_back(lineName(lineNumber) + ": " + words[0] + " is named on an earlier line");
    } else {
        rebindings.push_back(rebinding);
    }
}

// Starts from the default bindings, so an action without a line in the list keeps its own
// controls.
template <typename Kind> typename Kind::Bindings bindingsWith(const Rebindings<Kind>& rebindings) {
    typename Kind::Bindings bindings;
    for (const Rebinding<Kind>& rebinding : rebindings) {
        bindings.assign(rebinding.action, rebinding.controls);
    }
    return bindings;
}

// The rebinding that takes the blame for a clash: the later line of two, or the one line when the
// other action kept its own keys.
template <typename Kind>
typename Rebindings<Kind>::iterator blamed(Rebindings<Kind>& rebindings, typename Kind::Action first,
                                           typename Kind::Action second) {
    // The search does not stop at the first match: the list is in line order, so the last match is
    // the later line. end() would mean that neither action was rebound; the caller dereferences
    // the result, so it relies on the defaults having no clash among themselves.
    auto line = rebindings.end();
    for (auto it = rebindings.begin(); it != rebindings.end(); ++it) {
        if (it->action == first || it->action == second) {
            line = it;
        }
    }
    return line;
}

// The rebindings in force: each clash refuses one line, whose action takes its own keys back; that
// may clash anew.
template <typename Kind>
typename Kind::Bindings withoutClashes(Rebindings<Kind>& rebindings, std::vector<std::string>& refused) {
    using Bindings = typename Kind::Bindings;
    Bindings result = bindingsWith<Kind>(rebindings);
    typename Kind::Control control{};
    typename Kind::Action first = Kind::Action::count;
    typename Kind::Action second = Kind::Action::count;
    while (result.findClash(control, first, second)) {
        const auto line = blamed<Kind>(rebindings, first, second);
        const auto other = line->action == first ? second : first;
        // Built before the erase, which makes the iterator invalid.
        refused.push_back(lineName(line->lineNumber) + ": " + Bindings::nameOf(control) + " already does " +
                          Bindings::nameOf(other) + ", so " + Bindings::nameOf(line->action) +
                          " keeps its own " + Kind::controlsWord);
        rebindings.erase(line);
        // Rebuilt from the defaults, which is how the refused line's action gets its own controls
        // back.
        result = bindingsWith<Kind>(rebindings);
    }
    return result;
}

} // namespace

KeysFile::KeysFile(std::string fileName) : m_file(std::move(fileName), maxFileBytes) {}

// Only the folder of settingsFile is used. A bare "settings.txt" has an empty parent path, so the
// result is just "keys.txt".
std::string KeysFile::besideSettings(const std::string& settingsFile) {
    return (std::filesystem::path(settingsFile).parent_path() / defaultFileName).string();
}

std::vector<std::string> KeysFile::apply(const std::string& text, KeyBindings& bindings) {
    // The pad bindings are thrown away, but refused pad lines still appear in the returned list.
    PadBindings pads;
    return apply(text, bindings, pads);
}

std::vector<std::string> KeysFile::apply(const std::string& text, KeyBindings& bindings, PadBindings& pads) {
    std::vector<std::string> refused;
    Rebindings<KeyLines> keyLines;
    Rebindings<PadLines> padLines;
    const std::vector<std::string> lines = TextLines::split(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> words = TextLines::wordsOf(lines[i]);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        // Counts blank and comment lines too, so the number matches what the player's editor
        // shows.
        const int lineNumber = static_cast<int>(i + 1);
        if (isPadLine(words)) {
            take(words, lineNumber, padLines, refused);
        } else {
            take(words, lineNumber, keyLines, refused);
        }
    }
    bindings = withoutClashes(keyLines, refused);
    pads = withoutClashes(padLines, refused);
    return refused;
}

void KeysFile::load(KeyBindings& bindings) const {
    PadBindings pads;
    load(bindings, pads);
}

void KeysFile::load(KeyBindings& bindings, PadBindings& pads) const {
    const qv::PlayerFile::Content file = m_file.read();
    qv::LogManager& log = qv::LogManager::getInstance();
    const char* const name = getFileName().c_str();
    // Set before the early returns, so a missing or refused file leaves the defaults rather than
    // whatever the caller passed in.
    bindings = KeyBindings();
    pads = PadBindings();
    if (file.state == qv::PlayerFile::State::missing) {
        return;
    }
    if (file.state == qv::PlayerFile::State::refused) {
        log.logMessage("KeysFile::load(): Error! \"%s\" %s: the usual keys are used.", name,
                       file.failure.c_str());
        return;
    }
    // Not a reason to stop: the lines that were read are still applied below.
    if (!file.complete) {
        log.logMessage("KeysFile::load(): Error! \"%s\" %s: only the lines before that count.", name,
                       file.failure.c_str());
    }
    for (const std::string& refusal : apply(file.bytes, bindings, pads)) {
        log.logMessage("KeysFile::load(): Error! \"%s\" %s; refused.", name, refusal.c_str());
    }
    log.logMessage("KeysFile::load(): Keys read from \"%s\".", name);
}
