#include "shell/GameInfo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileLock.h"
#include "LogManager.h"
#include "RegularFile.h"

namespace {

constexpr const char* damagedSuffix = ".bad";
constexpr int maxDamagedCopies = 100;

qv::LogManager& logger() {
    return qv::LogManager::getInstance();
}

// Writes bytes to a new file at name, never over an existing one; false with errno set otherwise.
bool writeNewFile(const std::string& name, const std::string& bytes) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(name.c_str());
    }
    return written;
}

} // namespace

GameInfo::GameInfo(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string GameInfo::scoresText(const int (&scores)[levelCount]) const {
    std::string text;
    for (int level = 0; level < levelCount; ++level) {
        text += (level == 0 ? "" : ", ") + std::to_string(scores[level]);
    }
    return text;
}

GameInfo::FileContent GameInfo::readFile() const {
    FileContent file;
    std::error_code error;
    // A dangling symbolic link is still something in the file's place, not a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_fileName, error))) {
        return file;
    }
    if (!qv::RegularFile::readWhole(m_fileName, maxFileBytes, file.bytes, file.failure)) {
        file.state = FileState::damaged;
        return file;
    }
    file.bytesRead = true;
    file.reading = GameInfoText::parse(file.bytes);
    file.state = file.reading.wellFormed ? FileState::readable : FileState::damaged;
    file.failure = file.reading.problem;
    return file;
}

int GameInfo::load() {
    const FileContent file = readFile();
    for (int level = 0; level < levelCount; ++level) {
        m_bestScores[level] = file.reading.bestScores[level];
    }
    const char* const name = m_fileName.c_str();
    switch (file.state) {
    case FileState::missing:
        logger().logMessage("GameInfo::load(): No \"%s\" yet: every best score starts at 0.", name);
        return 0;
    case FileState::readable:
        logger().logMessage("GameInfo::load(): Best scores %s read from \"%s\".", scoresText(m_bestScores).c_str(),
                            name);
        return 0;
    case FileState::damaged:
        break;
    }
    logger().logMessage("GameInfo::load(): Error! \"%s\" %s; best scores %s kept from %d valid line(s); its bytes "
                        "will be kept beside it before the next save replaces it.",
                        name, file.failure.c_str(), scoresText(m_bestScores).c_str(), file.reading.validLines);
    return -1;
}

int GameInfo::save() {
    std::string failure;
    qv::FileLock lock;
    if (!lock.acquire(m_fileName + ".lock", lockTimeoutMs, failure)) {
        return failSave(failure);
    }
    // Whoever holds the lock writes its temporary and renames it before letting go: any
    // temporary found now was left by a copy that died half-way.
    removeStaleTemporaries();
    const FileContent file = readFile();
    if (file.state == FileState::damaged && !keepDamagedFile(file, failure)) {
        return failSave(failure);
    }
    int merged[levelCount] = {};
    for (int level = 0; level < levelCount; ++level) {
        const int theirs = file.reading.bestScores[level];
        merged[level] = theirs > m_bestScores[level] ? theirs : m_bestScores[level];
    }
    if (!qv::AtomicFile::replace(m_fileName, GameInfoText::format(merged), failure)) {
        return failSave(failure);
    }
    for (int level = 0; level < levelCount; ++level) {
        m_bestScores[level] = merged[level];
    }
    logger().logMessage("GameInfo::save(): Best scores %s saved to \"%s\".", scoresText(merged).c_str(),
                        m_fileName.c_str());
    return 0;
}

// The damaged file's bytes go beside it before it is replaced: as a second name for the same file
// where the file system allows (whatever it is, even unreadable), as a copy of what was read
// otherwise. Earlier copies are never overwritten.
bool GameInfo::keepDamagedFile(const FileContent& file, std::string& failure) const {
    for (int copy = 1; copy <= maxDamagedCopies; ++copy) {
        const std::string name = m_fileName + damagedSuffix + (copy == 1 ? "" : "-" + std::to_string(copy));
        const bool kept = ::link(m_fileName.c_str(), name.c_str()) == 0 ||
                          (errno != EEXIST && file.bytesRead && writeNewFile(name, file.bytes));
        if (kept) {
            logger().logMessage("GameInfo::save(): \"%s\" %s; its bytes are kept in \"%s\".", m_fileName.c_str(),
                                file.failure.c_str(), name.c_str());
            return true;
        }
        if (errno != EEXIST) {
            failure = "its damaged content could not be kept beside it (" + std::string(std::strerror(errno)) + ")";
            return false;
        }
    }
    failure = "too many damaged copies lie beside it already";
    return false;
}

void GameInfo::removeStaleTemporaries() const {
    namespace fs = std::filesystem;
    const fs::path file(m_fileName);
    const std::string prefix = qv::AtomicFile::temporaryPrefix(file.filename().string());
    const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) {
            fs::remove(it->path(), error);
        }
    }
}

int GameInfo::failSave(const std::string& failure) const {
    // The player's record is at stake: when the log cannot say so, the terminal does.
    if (logger().logMessage("GameInfo::save(): Error! Could not save \"%s\": %s; the previous file is kept.",
                            m_fileName.c_str(), failure.c_str()) < 0) {
        std::fprintf(stderr, "quorvel: could not save \"%s\": %s; the previous file is kept.\n", m_fileName.c_str(),
                     failure.c_str());
    }
    return -1;
}

int GameInfo::getBestScore(int level) const {
    return level >= 0 && level < levelCount ? m_bestScores[level] : 0;
}

void GameInfo::setBestScore(int level, int score) {
    if (level >= 0 && level < levelCount) {
        m_bestScores[level] = score;
    }
}
