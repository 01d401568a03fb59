#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

// A fresh folder of the test's own for one of the player's files, with the log started and written
// line by line, since those files say in the log what they did; both go at the end.
//
//   class SettingsFileTest : public qvtest::PlayerFolderTest {
//   protected:
//       SettingsFileTest() : PlayerFolderTest("settings-test", "settings.txt") {}
//   };
class PlayerFolderTest : public ::testing::Test {
protected:
    PlayerFolderTest(const std::string& folder, const std::string& fileName);
    void SetUp() override;
    void TearDown() override;

    static bool logContains(const std::string& text);
    static void writeFile(const std::string& path, const std::string& content);
    // The whole file, or "" when it cannot be read.
    static std::string readFile(const std::string& path);

    const std::string dir;
    // The file's path in the folder.
    const std::string file;
};

} // namespace qvtest
