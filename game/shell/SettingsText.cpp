/*
 * Reads settings from text, with a verdict on how well formed it was, and writes them back. For
 * parse, HeaderedText walks the lines and Parser's takeLine sorts each into a known setting, a
 * line to carry over or a problem; finish then copies the verdict into reading. format writes the
 * header, the four settings in a fixed order and the carried lines. Both directions share the same
 * keywords and switch words.
 */
#include "shell/SettingsText.h"

#include <set>

#include <qv/graphics/Palette.h>

#include "shell/HeaderedText.h"
#include "shell/TextLines.h"

namespace {

constexpr const char* fullscreenKeyword = "fullscreen";
constexpr const char* volumeKeyword = "volume";
constexpr const char* mutedKeyword = "muted";
constexpr const char* paletteKeyword = "palette";
constexpr int loudest = 100;

using Words = std::vector<std::string>;

const char* switchWord(bool on) {
    return on ? "on" : "off";
}

// "on" or "off"; false for anything else.
bool readSwitch(const std::string& word, bool& on) {
    // The word is a std::string, so these compare text, not pointers. On a bad word the setting is
    // left as it was.
    if (word != switchWord(true) && word != switchWord(false)) {
        return false;
    }
    on = word == switchWord(true);
    return true;
}

// The setting a keyword names, or null for a keyword this version does not know.
const char* knownKeyword(const std::string& word) {
    // Returns the constant itself rather than the caller's word, so the pointer stays valid after
    // the line's words are gone.
    for (const char* known : {fullscreenKeyword, volumeKeyword, mutedKeyword, paletteKeyword}) {
        if (word == known) {
            return known;
        }
    }
    return nullptr;
}

// Applies the line of a known setting; false when its value makes no sense.
bool readSetting(const Words& words, Settings& settings) {
    // Exactly a keyword and one value: "volume 50 60" is turned down.
    if (words.size() != 2) {
        return false;
    }
    if (words[0] == fullscreenKeyword) {
        return readSwitch(words[1], settings.fullscreen);
    }
    if (words[0] == mutedKeyword) {
        return readSwitch(words[1], settings.muted);
    }
    if (words[0] == paletteKeyword) {
        if (qv::Palette::named(words[1]) == nullptr) {
            return false;
        }
        settings.palette = words[1];
        return true;
    }
    // Only volume is left here, since takeLine passes on known keywords alone. A negative result
    // is taken to mean that the word is no valid volume.
    const long long volume = TextLines::numberOf(words[1], loudest);
    if (volume < 0) {
        return false;
    }
    settings.volume = static_cast<int>(volume);
    return true;
}

// A keyword and words of printable characters, as a later version would write a setting.
bool isLaterVersionLine(const Words& words) {
    if (words.size() < 2 || !TextLines::isKeyword(words[0])) {
        return false;
    }
    for (const std::string& word : words) {
        for (const char c : word) {
            // Plain char may be signed: the UTF-8 byte 0xC3 would then be -61, fall below 0x20 and
            // pass for a control character.
            const unsigned char byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f) {
                return false;
            }
        }
    }
    return true;
}

// What a player editing the file can write instead, where the values are not plain.
std::string validValuesOf(const char* keyword) {
    // Made a std::string so that the text is compared, not the two pointers.
    return std::string(keyword) == paletteKeyword ? " (the palettes are " + qv::Palette::listNames() + ")"
                                                  : "";
}

class Parser : public HeaderedText {
public:
    SettingsText::Reading reading;

    Parser() : HeaderedText(SettingsText::header) {}

    void finish() {
        // An empty file is no damage: it says nothing, and the defaults stand.
        if (sawContent() && !headerFound()) {
            complain(std::string("the header \"") + SettingsText::header + "\" is missing");
        }
        reading.problem = problem();
        reading.wellFormed = reading.problem.empty();
    }

private:
    void takeLine(const Words& words, const std::string& where) override {
        if (const char* const keyword = knownKeyword(words[0])) {
            takeSetting(words, keyword, where);
        } else if (headerFound() && isLaterVersionLine(words)) {
            // The header is required first; without it, stray lines of some unrelated text could
            // be carried along as settings.
            reading.otherLines.push_back(TextLines::joined(words));
        } else {
            complain(where + " is not a setting");
        }
    }

    void takeSetting(const Words& words, const char* keyword, const std::string& where) {
        // A valid value takes effect at once, while a bad one leaves the default or the value of
        // an earlier line.
        if (!readSetting(words, reading.settings)) {
            complain(where + " has no valid value for \"" + keyword + "\"" + validValuesOf(keyword));
            return;
        }
        // Checked after the value is applied, so the last valid line wins: "volume 30" then
        // "volume 70" gives 70 and a problem. A line with a bad value returns before this and is
        // not counted as seen.
        if (!m_seen.insert(keyword).second) {
            complain("\"" + std::string(keyword) + "\" appears twice");
        }
    }

    std::set<std::string> m_seen;
};

} // namespace

// Each call uses a new Parser, as read is meant to run once, and finish must follow it to fill in
// the verdict.
SettingsText::Reading SettingsText::parse(const std::string& text) {
    Parser parser;
    parser.read(text);
    parser.finish();
    return parser.reading;
}

std::string SettingsText::format(const Settings& settings, const std::vector<std::string>& otherLines) {
    // The header must come first, because reading expects it on the first line with words.
    std::string text = std::string(header) + "\n";
    text += std::string(fullscreenKeyword) + " " + switchWord(settings.fullscreen) + "\n";
    text += std::string(volumeKeyword) + " " + std::to_string(settings.volume) + "\n";
    text += std::string(mutedKeyword) + " " + switchWord(settings.muted) + "\n";
    text += std::string(paletteKeyword) + " " + settings.palette + "\n";
    // Written after the known settings, one to a line, so a later version finds its own lines
    // again.
    for (const std::string& line : otherLines) {
        text += line + "\n";
    }
    return text;
}
