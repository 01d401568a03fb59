// The keeper between the engine's settings and the file: what the file says takes effect at the
// start, each change the player makes is saved off the game's thread, and a save that meets
// another copy's lock is retried until it lands.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <qv/files/FileLock.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/Palette.h>
#include <qv/loop/Shortcuts.h>
#include <qv/resources/ResourceManager.h>

#include "LogLines.h"
#include "PlayerFolderTest.h"
#include "shell/SettingsKeeper.h"

namespace {

namespace fs = std::filesystem;

// A key as the window reports it.
sf::Event keyPress(sf::Keyboard::Key code) {
    // The braces zero the whole event, so the key's modifier flags read as not pressed instead of
    // holding leftover bits.
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = code;
    return event;
}

// The level, the mute and the palette live in engine singletons that outlast a test, so each test
// puts them back; the expectations below count from volume 100, unmuted, with the standard
// palette.
class SettingsKeeperTest : public qvtest::PlayerFolderTest {
protected:
    SettingsKeeperTest() : PlayerFolderTest("keeper-test", "settings.txt") {}
    void TearDown() override {
        // The keeper is a local of the test body and is already destroyed here, so this reset is
        // not taken for a change by the player and saved.
        volume().set(qv::MasterVolume::loudest, false);
        qv::GraphicsManager::getInstance().setPalette(qv::Palette::standard());
        PlayerFolderTest::TearDown();
    }
    static qv::MasterVolume& volume() { return qv::ResourceManager::getInstance().getVolume(); }
    // Counts messages, not occurrences: a message that holds the text twice still adds one.
    static int countLines(const std::string& text) {
        int count = 0;
        for (const std::string& message : qvtest::LogLines::messages()) {
            count += message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

// The key raises 60 by a step of 10 and lifts the mute as well, hence "volume 70" and "muted off".
// The unknown "scale 2" has to come through the keeper's save too.
TEST_F(SettingsKeeperTest, TheFilesSettingsTakeEffectAndTheKeysChangesAreSaved) {
    writeFile(file, "quorvel-settings 1\nvolume 60\nmuted on\nscale 2\n");
    SettingsKeeper keeper(file);
    EXPECT_EQ(volume().getLevel(), 60);
    EXPECT_TRUE(volume().isMuted());

    qv::Shortcuts::take(keyPress(sf::Keyboard::Add));
    // The write happens on another thread, so reading the file without this wait would race with
    // it.
    keeper.waitForWrites();
    EXPECT_EQ(readFile(file),
              "quorvel-settings 1\nfullscreen off\nvolume 70\nmuted off\npalette standard\nscale 2\n");
    EXPECT_TRUE(logContains("SettingsFile::save(): Settings saved to \"" + file + "\": fullscreen off, volume 70."));
}

// F9 moves on from the palette the file chose to the next one, tritanopia to high-contrast. The
// file says nothing of the volume, so the default of 100 is what gets written.
TEST_F(SettingsKeeperTest, TheFilesPaletteIsDrawnAndThePaletteKeysChoiceIsSaved) {
    writeFile(file, "quorvel-settings 1\npalette tritanopia\n");
    SettingsKeeper keeper(file);
    EXPECT_EQ(qv::GraphicsManager::getInstance().getPalette().getName(), "tritanopia");

    qv::Shortcuts::take(keyPress(sf::Keyboard::F9));
    keeper.waitForWrites();
    EXPECT_EQ(readFile(file),
              "quorvel-settings 1\nfullscreen off\nvolume 100\nmuted off\npalette high-contrast\n");
    EXPECT_TRUE(logContains("Settings saved to \"" + file +
                            "\": fullscreen off, volume 100, palette high-contrast."));
}

TEST_F(SettingsKeeperTest, AKeyThatChangesNothingWritesNothing) {
    SettingsKeeper keeper(file);
    // Already as loud as it goes.
    qv::Shortcuts::take(keyPress(sf::Keyboard::Add));
    // Without the wait, a wrongly started write could still be under way and the missing file
    // would prove nothing.
    keeper.waitForWrites();
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsKeeperTest, AChangeMetByAnotherCopysLockReturnsAtOnceAndLandsLater) {
    qv::FileLock other;
    std::string failure;
    // The save takes the lock of this same name, so while it is held here no write through the
    // keeper can land.
    ASSERT_EQ(other.tryAcquire(file + ".lock", failure), qv::FileLock::Attempt::held) << failure;
    SettingsKeeper keeper(file);
    const auto start = std::chrono::steady_clock::now();
    qv::Shortcuts::take(keyPress(sf::Keyboard::M));
    // The key is handled on the calling thread, so this limit fails if the handler itself waits
    // for the lock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // Three delays leave time for several retries to meet the lock, which is what gives the count
    // of one log line below its meaning.
    std::this_thread::sleep_for(SettingsKeeper::retryDelay * 3);
    EXPECT_FALSE(fs::exists(file));
    other.release();
    keeper.waitForWrites();
    EXPECT_EQ(readFile(file), "quorvel-settings 1\nfullscreen off\nvolume 100\nmuted on\npalette standard\n");
    // Said once, however many times it was tried meanwhile.
    EXPECT_EQ(countLines("fullscreen off, volume 100, muted to \"" + file + "\" again later."), 1);
    EXPECT_EQ(countLines("Settings saved to \"" + file + "\": fullscreen off, volume 100, muted."), 1);
}

// The line of a save follows the change it saved, not the player's next change.
TEST_F(SettingsKeeperTest, EachSaveIsLoggedWithItsValuesAsItLands) {
    SettingsKeeper keeper(file);
    // Each press takes 10 off, so the lines expected are 90 and then 80.
    for (const int volume : {90, 80}) {
        SCOPED_TRACE(volume);
        qv::Shortcuts::take(keyPress(sf::Keyboard::Hyphen));
        const std::string saved =
            "Settings saved to \"" + file + "\": fullscreen off, volume " + std::to_string(volume) + ".";
        // The log is polled instead of calling waitForWrites(), because the line has to appear
        // with no further call or key; the five seconds only bound a failing run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!logContains(saved) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(logContains(saved));
    }
}

TEST_F(SettingsKeeperTest, TheLastChangeIsSavedWhenTheKeeperGoes) {
    {
        // Nothing waits for the writes inside this block, so it is the keeper's destructor that
        // must get the second press, 80, into the file before it returns.
        SettingsKeeper keeper(file);
        qv::Shortcuts::take(keyPress(sf::Keyboard::Hyphen));
        qv::Shortcuts::take(keyPress(sf::Keyboard::Hyphen));
    }
    EXPECT_EQ(readFile(file), "quorvel-settings 1\nfullscreen off\nvolume 80\nmuted off\npalette standard\n");
    // Gone, it hears no more changes.
    qv::Shortcuts::take(keyPress(sf::Keyboard::Hyphen));
    // A keeper still listening would have brought the file to 70.
    EXPECT_EQ(readFile(file), "quorvel-settings 1\nfullscreen off\nvolume 80\nmuted off\npalette standard\n");
}

} // namespace
