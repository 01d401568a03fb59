/*
 * Loads and saves the settings by joining SettingsText's format to PlayerFile's file handling.
 * load parses what was read and remembers the lines meant for a later version in m_otherLines.
 * save and saveNow hand PlayerFile a callback to merged, which makes the new text from the file's
 * current content, the given settings and those lines; reportOf then words the outcome for the
 * log. Only load fills m_otherLines, so it should come before the first save.
 */
#include "shell/SettingsFile.h"

#include <utility>

#include <qv/core/LogManager.h>

namespace {

using Content = qv::PlayerFile::Content;
using State = qv::PlayerFile::State;

// An unreadable file is still parsed for the bytes that came with it; a missing or refused one
// gives an empty Reading, whose settings are the defaults.
SettingsText::Reading readingOf(const Content& content) {
    return content.state == State::read || content.state == State::unreadable ? SettingsText::parse(content.bytes)
                                                                              : SettingsText::Reading{};
}

// Mentions muting and the palette only when they differ from the defaults: a new player's settings
// read "fullscreen off, volume 100".
std::string describe(const Settings& settings) {
    return std::string("fullscreen ") + (settings.fullscreen ? "on" : "off") + ", volume " +
           std::to_string(settings.volume) + (settings.muted ? ", muted" : "") +
           (settings.palette != Settings().palette ? ", palette " + settings.palette : "");
}

} // namespace

SettingsFile::SettingsFile(std::string fileName) : m_file(std::move(fileName), maxFileBytes) {}

Settings SettingsFile::load() {
    const Content file = m_file.read();
    const SettingsText::Reading reading = readingOf(file);
    // Kept for merged, in case the file has lost these lines by the time of a save.
    m_otherLines = reading.otherLines;
    qv::LogManager& log = qv::LogManager::getInstance();
    const char* const name = getFileName().c_str();
    const std::string settings = describe(reading.settings);
    if (file.state == State::missing) {
        log.logMessage("SettingsFile::load(): No \"%s\" yet: %s.", name, settings.c_str());
    } else if (file.state == State::refused) {
        log.logMessage("SettingsFile::load(): Error! \"%s\" %s: it is neither read nor replaced; the defaults are "
                       "used (%s).",
                       name, file.failure.c_str(), settings.c_str());
    } else if (file.state == State::read && file.complete && reading.wellFormed) {
        log.logMessage("SettingsFile::load(): Settings read from \"%s\": %s.", name, settings.c_str());
    } else {
        // A file cut short may also look malformed, so the reading failure is named ahead of the
        // parser's problem.
        const std::string& problem = file.complete ? reading.problem : file.failure;
        log.logMessage("SettingsFile::load(): Error! \"%s\" %s; the defaults stand for what it does not say validly "
                       "(%s); its bytes will be kept beside it before the next save replaces it.",
                       name, problem.c_str(), settings.c_str());
    }
    return reading.settings;
}

// This copy's settings, the lines of a later version the file has now (or, when it has none any
// more, those it had), and whether what was read is damaged.
qv::PlayerFile::Update SettingsFile::merged(const Content& current, const Settings& settings) const {
    // Parsed afresh at each save, because another copy of the game may have written the file since
    // load.
    const SettingsText::Reading reading = readingOf(current);
    qv::PlayerFile::Update update;
    update.text = SettingsText::format(settings, reading.otherLines.empty() ? m_otherLines : reading.otherLines);
    // A missing file holds nothing worth keeping, so it is not called damaged.
    if (current.state != State::missing && !reading.wellFormed) {
        update.damage = reading.problem;
    }
    return update;
}

SettingsFile::SaveResult SettingsFile::save(const Settings& settings) {
    // Taken before the save, which may change it; afterwards a first wait could not be told from a
    // repeated one.
    const bool wasPending = m_file.isPending();
    SaveResult result =
        reportOf(m_file.save([&](const Content& current) { return merged(current, settings); }), settings);
    // A retry that is still pending has nothing new to say.
    if (result.outcome == qv::PlayerFile::Outcome::pending && wasPending) {
        result.report.clear();
    }
    return result;
}

SettingsFile::SaveResult SettingsFile::saveNow(const Settings& settings) {
    // Nothing is silenced here, even after a pending save: this is the last attempt, so its
    // outcome is always reported.
    return reportOf(m_file.saveNow([&](const Content& current) { return merged(current, settings); }), settings);
}

// A pending or failed save gives a single line. A successful one may add a line about the missing
// lock and one about the kept copy, always ending with the line that says what was saved.
SettingsFile::SaveResult SettingsFile::reportOf(const qv::PlayerFile::SaveReport& report,
                                                const Settings& settings) const {
    SaveResult result;
    result.outcome = report.outcome;
    const std::string name = "\"" + getFileName() + "\"";
    switch (report.outcome) {
    case qv::PlayerFile::Outcome::pending:
        result.report.push_back("SettingsFile::save(): " + report.failure + ": saving " + describe(settings) +
                                " to " + name + " again later.");
        return result;
    case qv::PlayerFile::Outcome::failed:
        result.report.push_back("SettingsFile::save(): Error! Could not save " + name + ": " + report.failure +
                                "; the previous file is kept and the settings last for this run.");
        return result;
    case qv::PlayerFile::Outcome::saved:
        break;
    }
    if (report.withoutLock) {
        result.report.push_back("SettingsFile::save(): " + report.lockProblem + "; " + name +
                                " was merged and replaced without the lock.");
    }
    if (!report.keptCopy.empty()) {
        result.report.push_back("SettingsFile::save(): " + name + " could not be read whole or was damaged; its bytes "
                                "are kept in \"" + report.keptCopy + "\".");
    }
    result.report.push_back("SettingsFile::save(): Settings saved to " + name + ": " + describe(settings) + ".");
    return result;
}
