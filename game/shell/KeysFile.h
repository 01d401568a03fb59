#pragma once

#include <string>
#include <vector>

#include <qv/files/PlayerFile.h>
#include <qv/loop/KeyBindings.h>
#include <qv/loop/PadBindings.h>

// "keys.txt" beside settings.txt: the player's own keys, written by hand, never by the game. One
// action a line, then the keys that do it instead of its own, in the words of TextLines:
//
//   # An AZERTY keyboard: drive with Z Q S D, give up with G
//   drive-up Z Up
//   drive-left Q Left
//   give-up G
//
// Lines of pad actions name the pad controls that do them on every pad instead (PadBindings):
//
//   # Fire the gun with the south button, choose with the east one
//   pad-fire-gun Button0 R+
//   pad-choose Button1
//
// Lines starting with '#' are comments. A line is refused, with a log line, and its action keeps
// its own keys when it names an unknown action or key, an action named on an earlier line, or a
// key another action keeps (its own or from an earlier line); the rest of the file still counts.
// Pad lines alike: a control another pad action keeps on any pad (PadBindings::findClash) is
// refused, so a pad's button never does two things.
// The file is read as the player's files are (PlayerFile: the player's own regular file, read
// whole up to a cap, never through a link).
class KeysFile {
public:
    static constexpr const char* defaultFileName = "keys.txt";
    // Far more than the file ever holds; only the lines before it are read of a longer file.
    static constexpr long long maxFileBytes = 64 * 1024;

    explicit KeysFile(std::string fileName = defaultFileName);
    // The keys file in the folder of the settings file.
    static std::string besideSettings(const std::string& settingsFile);

    // The file's keys over the defaults, into bindings; a missing file leaves the defaults
    // without a word, anything else it refuses is logged.
    void load(qv::KeyBindings& bindings) const;
    // As load, and the file's pad controls over the pads' own mappings, into pads.
    void load(qv::KeyBindings& bindings, qv::PadBindings& pads) const;
    // The text's keys over the defaults, into bindings; what was refused, one sentence a line.
    static std::vector<std::string> apply(const std::string& text, qv::KeyBindings& bindings);
    // As apply, and the text's pad controls over the pads' own mappings, into pads.
    static std::vector<std::string> apply(const std::string& text, qv::KeyBindings& bindings,
                                          qv::PadBindings& pads);

    const std::string& getFileName() const { return m_file.getPath(); }

private:
    qv::PlayerFile m_file;
};
