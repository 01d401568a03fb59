/*
 * Gives each test an empty folder and a running log, and removes the folder afterwards. The
 * remaining methods are thin helpers for writing files and reading them, or the log, back.
 */
#include "PlayerFolderTest.h"

#include <filesystem>
#include <fstream>

#include <qv/core/LogManager.h>

#include "GameProcess.h"
#include "LogLines.h"

namespace qvtest {

// Only builds the paths, such as "settings-test/settings.txt"; the folder itself is made in SetUp.
PlayerFolderTest::PlayerFolderTest(const std::string& folder, const std::string& fileName)
    : dir(folder), file(folder + "/" + fileName) {}

void PlayerFolderTest::SetUp() {
    // A run that was cut short may have left its folder behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    qv::LogManager::getInstance().startUp();
    // logContains reads the log from disk while it is still being written, so lines must not wait
    // in a buffer.
    qv::LogManager::getInstance().setFlushEachLine(true);
}

void PlayerFolderTest::TearDown() {
    qv::LogManager::getInstance().shutDown();
    std::filesystem::remove_all(dir);
}

bool PlayerFolderTest::logContains(const std::string& text) {
    return LogLines::contains(text);
}

void PlayerFolderTest::writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string PlayerFolderTest::readFile(const std::string& path) {
    return fileText(path);
}

} // namespace qvtest
