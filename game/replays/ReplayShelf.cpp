/*
 * Names, lists, writes and drops the replay files of one folder. The directory itself is the only
 * record: each keepRun lists it again, takes the highest number plus one and removes the surplus
 * from the low end. Nothing here locks, so callers that share the folder must hold the lock at
 * lockPath around keepRun, or two of them could choose the same number.
 */
#include "replays/ReplayShelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <qv/files/OwnedFile.h>
#include <qv/replay/ReplayFile.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* runPrefix = "run-";
// More digits than a player will ever play runs; a longer number (not the game's) is not a run.
constexpr std::size_t maxNumberDigits = 18;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The number of a run's file name, "run-000042-level2.qvreplay"; false for any other name.
bool runNumber(const std::string& name, std::uint64_t& number) {
    const std::size_t prefix = std::char_traits<char>::length(runPrefix);
    // A name shorter than the prefix simply compares unequal.
    if (name.compare(0, prefix, runPrefix) != 0 || !endsWith(name, qv::ReplayFile::extension)) {
        return false;
    }
    std::size_t end = prefix;
    number = 0;
    // Eighteen digits fit in 64 bits, so the sum cannot overflow. "run-000042-level2" gives 42 and
    // stops at the '-'; with nineteen digits the loop stops before the last one, and the check
    // below turns the name down.
    while (end < name.size() && name[end] >= '0' && name[end] <= '9' && end - prefix < maxNumberDigits) {
        number = number * 10 + static_cast<std::uint64_t>(name[end] - '0');
        ++end;
    }
    return end > prefix && (name[end] == '-' || name[end] == '.');
}

// Six digits are a minimum, not a limit: 42 becomes "000042", while 1000000 keeps its seven.
std::string runName(std::uint64_t number, int level) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%06llu", static_cast<unsigned long long>(number));
    return runPrefix + std::string(digits) + "-level" + std::to_string(level) + qv::ReplayFile::extension;
}

} // namespace

std::string ReplayShelf::bestRunOf(int level) const {
    return path("best-level" + std::to_string(level) + qv::ReplayFile::extension);
}

bool ReplayShelf::openFolder(std::string& failure) const {
    std::string problem;
    if (m_folder.empty()) {
        failure = "there is no folder to keep replays in";
        return false;
    }
    if (!qv::OwnedFile::createFolder(m_folder, problem)) {
        failure = "the folder \"" + m_folder + "\" " + problem;
        return false;
    }
    return true;
}

std::vector<ReplayShelf::Numbered> ReplayShelf::numberedRuns() const {
    std::vector<Numbered> found;
    std::error_code error;
    // The error code keeps the iterator from throwing. A folder that cannot be opened gives an
    // empty list, and an error on the way ends the list with what was found so far.
    for (fs::directory_iterator entry(m_folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::uint64_t number = 0;
        if (runNumber(name, number)) {
            found.push_back(Numbered{number, name});
        }
    }
    // Sorted by number because names of different lengths would sort wrongly as text; equal
    // numbers fall back to the name, so the order does not depend on the directory's.
    std::sort(found.begin(), found.end(), [](const Numbered& a, const Numbered& b) {
        return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    return found;
}

std::vector<std::string> ReplayShelf::runs() const {
    std::vector<std::string> paths;
    for (const Numbered& run : numberedRuns()) {
        paths.push_back(path(run.name));
    }
    return paths;
}

ReplayShelf::Kept ReplayShelf::keepRun(const qv::Replay& replay) const {
    Kept result;
    if (!openFolder(result.failure)) {
        return result;
    }
    std::vector<Numbered> kept = numberedRuns();
    // The list is sorted, so its last entry has the highest number. Gaps left by dropped runs are
    // not filled.
    const std::uint64_t next = kept.empty() ? 1 : kept.back().number + 1;
    const std::string name = runName(next, replay.level);
    result.path = path(name);
    std::string problem;
    // A failed write returns before anything is dropped, so no old run is lost for a new one that
    // is not there.
    if (!qv::ReplayFile::write(result.path, replay, problem)) {
        result.failure = "\"" + result.path + "\": " + problem;
        return result;
    }
    result.written = true;
    // The new run has the highest number, so appending it keeps the list sorted. With 50 runs
    // already there, the size is now 51, the surplus 1, and kept[0] goes.
    kept.push_back(Numbered{next, name});
    const std::size_t surplus = kept.size() > keptRuns ? kept.size() - keptRuns : 0;
    // A file that is already gone gives false without an error and is no problem. A failed removal
    // does not stop the loop; the last failure is the one reported.
    for (std::size_t i = 0; i < surplus; ++i) {
        std::error_code error;
        // A link is removed itself, never what it points at.
        if (!fs::remove(path(kept[i].name), error) && error) {
            result.dropProblem = "\"" + path(kept[i].name) + "\" could not be removed: " + error.message();
        }
    }
    return result;
}

// Scores are not compared here: the caller must know that this run is the best, as it replaces the
// one there.
bool ReplayShelf::keepBest(const qv::Replay& replay, std::string& failure) const {
    if (!openFolder(failure)) {
        return false;
    }
    std::string problem;
    if (!qv::ReplayFile::write(bestRunOf(replay.level), replay, problem)) {
        failure = "\"" + bestRunOf(replay.level) + "\": " + problem;
        return false;
    }
    return true;
}
