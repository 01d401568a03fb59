#include "shell/KeysFile.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <qv/core/LogManager.h>

#include "shell/TextLines.h"

namespace {

using qv::KeyBindings;
using qv::PlayerAction;

struct Rebinding {
    int lineNumber;
    PlayerAction action;
    std::vector<sf::Keyboard::Key> keys;
};

std::string lineName(int lineNumber) {
    return "line " + std::to_string(lineNumber);
}

// The line's action and keys; false, with why, for a line that names something unknown.
bool readLine(const std::vector<std::string>& words, Rebinding& rebinding, std::string& problem) {
    if (!KeyBindings::actionNamed(words[0], rebinding.action)) {
        problem = "\"" + words[0] + "\" is no action";
        return false;
    }
    if (words.size() < 2) {
        problem = "names no key for " + words[0];
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        sf::Keyboard::Key key = sf::Keyboard::Unknown;
        if (!KeyBindings::keyNamed(words[i], key)) {
            problem = "\"" + words[i] + "\" is no key";
            return false;
        }
        if (std::find(rebinding.keys.begin(), rebinding.keys.end(), key) == rebinding.keys.end()) {
            rebinding.keys.push_back(key);
        }
    }
    return true;
}

KeyBindings bindingsWith(const std::vector<Rebinding>& rebindings) {
    KeyBindings bindings;
    for (const Rebinding& rebinding : rebindings) {
        bindings.assign(rebinding.action, rebinding.keys);
    }
    return bindings;
}

// The rebinding that takes the blame for a clash: the later line of two, or the one line when the
// other action kept its own keys.
std::vector<Rebinding>::iterator blamed(std::vector<Rebinding>& rebindings, PlayerAction first,
                                        PlayerAction second) {
    auto line = rebindings.end();
    for (auto it = rebindings.begin(); it != rebindings.end(); ++it) {
        if (it->action == first || it->action == second) {
            line = it;
        }
    }
    return line;
}

} // namespace

KeysFile::KeysFile(std::string fileName) : m_file(std::move(fileName), maxFileBytes) {}

std::string KeysFile::besideSettings(const std::string& settingsFile) {
    return (std::filesystem::path(settingsFile).parent_path() / defaultFileName).string();
}

std::vector<std::string> KeysFile::apply(const std::string& text, KeyBindings& bindings) {
    std::vector<std::string> refused;
    std::vector<Rebinding> rebindings;
    const std::vector<std::string> lines = TextLines::split(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> words = TextLines::wordsOf(lines[i]);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        Rebinding rebinding{static_cast<int>(i + 1), PlayerAction::count, {}};
        std::string problem;
        if (!readLine(words, rebinding, problem)) {
            refused.push_back(lineName(rebinding.lineNumber) + ": " + problem);
        } else if (std::any_of(rebindings.begin(), rebindings.end(),
                               [&](const Rebinding& r) { return r.action == rebinding.action; })) {
            refused.push_back(lineName(rebinding.lineNumber) + ": " + words[0] +
                              " is named on an earlier line");
        } else {
            rebindings.push_back(rebinding);
        }
    }
    // Each clash refuses one line, whose action takes its own keys back; that may clash anew.
    KeyBindings result = bindingsWith(rebindings);
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    PlayerAction first = PlayerAction::count;
    PlayerAction second = PlayerAction::count;
    while (result.findClash(key, first, second)) {
        const auto line = blamed(rebindings, first, second);
        const PlayerAction other = line->action == first ? second : first;
        refused.push_back(lineName(line->lineNumber) + ": " + KeyBindings::nameOf(key) + " already does " +
                          KeyBindings::nameOf(other) + ", so " + KeyBindings::nameOf(line->action) +
                          " keeps its own keys");
        rebindings.erase(line);
        result = bindingsWith(rebindings);
    }
    bindings = result;
    return refused;
}

void KeysFile::load(KeyBindings& bindings) const {
    const qv::PlayerFile::Content file = m_file.read();
    qv::LogManager& log = qv::LogManager::getInstance();
    const char* const name = getFileName().c_str();
    bindings = KeyBindings();
    if (file.state == qv::PlayerFile::State::missing) {
        return;
    }
    if (file.state == qv::PlayerFile::State::refused) {
        log.logMessage("KeysFile::load(): Error! \"%s\" %s: the usual keys are used.", name,
                       file.failure.c_str());
        return;
    }
    if (!file.complete) {
        log.logMessage("KeysFile::load(): Error! \"%s\" %s: only the lines before that count.", name,
                       file.failure.c_str());
    }
    for (const std::string& refusal : apply(file.bytes, bindings)) {
        log.logMessage("KeysFile::load(): Error! \"%s\" %s; refused.", name, refusal.c_str());
    }
    log.logMessage("KeysFile::load(): Keys read from \"%s\".", name);
}
