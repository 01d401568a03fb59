#include <qv/files/PlayerFile.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include <qv/files/AtomicFile.h>
#include <qv/files/FileLock.h>
#include <qv/files/OwnedFile.h>
#include <qv/files/RegularFile.h>

namespace qv {

namespace {

// How long the last save of a run waits for another copy to finish its own.
constexpr int lastChanceLockWaitMs = 500;

std::string damagedCopyName(const std::string& path, int number) {
    return path + ".bad" + (number == 1 ? "" : "-" + std::to_string(number));
}

bool folderRefused(const std::string& path, std::string& failure) {
    const std::string folder = OwnedFile::folderOf(path);
    std::string problem;
    if (OwnedFile::checkFolder(folder, problem)) {
        return false;
    }
    failure = "lies in the folder \"" + folder + "\", which " + problem;
    return true;
}

// A link or another user's file in the file's place is refused; anything else odd is only unreadable.
bool refusedInPlace(const struct stat& status) {
    return S_ISLNK(status.st_mode) || status.st_uid != ::geteuid();
}

// Drops a last line cut short by the cap or a failure: its number may have lost digits.
void keepWholeLines(std::string& bytes) {
    const std::size_t lastEnd = bytes.find_last_of('\n');
    bytes.erase(lastEnd == std::string::npos ? 0 : lastEnd + 1);
}

} // namespace

PlayerFile::PlayerFile(std::string path, std::int64_t readCap) : m_path(std::move(path)), m_readCap(readCap) {}

PlayerFile::Content PlayerFile::read() const {
    Content content;
    if (folderRefused(m_path, content.failure)) {
        content.state = State::refused;
        return content;
    }
    struct stat status {};
    if (::lstat(m_path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            content.state = State::unreadable;
            content.failure = std::string("could not be examined: ") + std::strerror(errno);
        }
        return content;
    }
    if (refusedInPlace(status)) {
        content.state = State::refused;
        content.failure = OwnedFile::problemWith(status);
        return content;
    }
    RegularFile file;
    // The size is no reason to refuse: the lines below the cap are read all the same.
    if (!file.open(m_path, INT64_MAX, RegularFile::Owner::player)) {
        content.state = State::unreadable;
        content.failure = file.getFailure();
        return content;
    }
    content.state = State::read;
    content.bytes.resize(static_cast<std::size_t>(m_readCap) + 1);
    const std::int64_t count = file.read(&content.bytes[0], m_readCap + 1);
    content.bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count < 0) {
        content.state = State::unreadable;
        content.failure = file.getFailure();
    } else if (count > m_readCap) {
        content.bytes.resize(static_cast<std::size_t>(m_readCap));
        keepWholeLines(content.bytes);
        content.failure = "is larger than " + std::to_string(m_readCap) + " bytes; only the lines before that were read";
    } else {
        content.complete = true;
    }
    return content;
}

PlayerFile::SaveReport PlayerFile::save(const Merge& merge) {
    SaveReport report;
    if (folderRefusesSave(report)) {
        return report;
    }
    FileLock lock;
    std::string problem;
    const FileLock::Attempt attempt = lock.tryAcquire(lockPath(), problem);
    if (attempt == FileLock::Attempt::busy) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_pending) {
            m_pending = true;
            m_pendingSince = now;
        }
        if (now - m_pendingSince < lockPatience) {
            report.outcome = Outcome::pending;
            report.failure = problem;
            return report;
        }
        problem += " for more than " + std::to_string(lockPatience.count() / 1000) + " s";
    }
    return saveWith(merge, attempt == FileLock::Attempt::held, problem);
}

PlayerFile::SaveReport PlayerFile::saveNow(const Merge& merge) {
    SaveReport report;
    if (folderRefusesSave(report)) {
        return report;
    }
    FileLock lock;
    std::string problem;
    const bool held = lock.acquire(lockPath(), lastChanceLockWaitMs, problem);
    return saveWith(merge, held, problem);
}

bool PlayerFile::folderRefusesSave(SaveReport& report) {
    if (!folderRefused(m_path, report.failure)) {
        return false;
    }
    // Trying again cannot help until the player mends the folder: nothing stays pending.
    m_pending = false;
    return true;
}

PlayerFile::SaveReport PlayerFile::saveWith(const Merge& merge, bool lockHeld, const std::string& lockProblem) {
    m_pending = false;
    SaveReport report;
    report.withoutLock = !lockHeld;
    report.lockProblem = lockHeld ? "" : lockProblem;
    // Whoever holds the lock writes its temporary and renames it before letting go: any
    // temporary found now was left by a copy that died half-way. Without the lock one may be
    // another copy's work in progress.
    if (lockHeld) {
        removeStaleTemporaries();
    }
    const Content current = read();
    if (current.state == State::refused) {
        report.failure = current.failure;
        return report;
    }
    const Update update = merge(current);
    const bool damaged = current.state != State::missing && (!current.complete || !update.damage.empty());
    if (damaged && !keepDamagedCopy(current, report.keptCopy, report.failure)) {
        report.failure = "its damaged content could not be kept beside it (" + report.failure + ")";
        return report;
    }
    if (!AtomicFile::replace(m_path, update.text, report.failure)) {
        return report;
    }
    report.outcome = Outcome::saved;
    return report;
}

// As a second name for the same file where the file system allows (whatever it holds, even
// unreadable, and with its own permission bits), as a private copy of what was read otherwise.
bool PlayerFile::keepDamagedCopy(const Content& current, std::string& copy, std::string& failure) const {
    rotateDamagedCopies();
    copy = damagedCopyName(m_path, 1);
    if (::link(m_path.c_str(), copy.c_str()) == 0) {
        return true;
    }
    failure = std::strerror(errno);
    if (!current.complete) {
        return false;
    }
    // Private, as every file the player's saves leave: the bytes may be private.
    return AtomicFile::replace(copy, current.bytes, failure);
}

// Each copy moves one number up and the oldest kept is overwritten; a copy that cannot move
// (another kind of thing at its name) is left where it is.
void PlayerFile::rotateDamagedCopies() const {
    for (int number = keptDamagedCopies; number > 1; --number) {
        ::rename(damagedCopyName(m_path, number - 1).c_str(), damagedCopyName(m_path, number).c_str());
    }
}

void PlayerFile::removeStaleTemporaries() const {
    namespace fs = std::filesystem;
    const std::string name = fs::path(m_path).filename().string();
    const std::string prefixes[] = {AtomicFile::temporaryPrefix(name),
                                    AtomicFile::temporaryPrefix(damagedCopyName(name, 1))};
    std::error_code error;
    for (fs::directory_iterator it(OwnedFile::folderOf(m_path), error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (entry.compare(0, prefix.size(), prefix) == 0) {
                std::error_code ignored;
                fs::remove(it->path(), ignored);
            }
        }
    }
}

} // namespace qv
