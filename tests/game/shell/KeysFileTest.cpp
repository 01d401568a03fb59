/*
 * Feeds short texts to KeysFile and checks which bindings change and which lines are refused. The
 * table tests hand text straight to apply(), while the fixture tests go through load() with a real
 * file and look for the refusals in the log. Expected bindings start from the defaults with the
 * listed changes laid over them, so an unlisted change fails just as a missing one does. A clash
 * is judged with the other lines taken into account, which is why two actions can swap keys and
 * why one refusal can bring on another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <qv/loop/KeyBindings.h>
#include <qv/loop/PadBindings.h>

#include "OddFile.h"
#include "PlayerFolderTest.h"
#include "shell/CommandLine.h"
#include "shell/FileLocations.h"
#include "shell/KeysFile.h"

namespace {

using qv::KeyBindings;
using qv::PlayerAction;
using K = sf::Keyboard;
using Keys = std::vector<sf::Keyboard::Key>;

// One text and its outcome. An empty changed list together with refusals means that every action
// must end with its default keys.
struct KeysCase {
    const char* name;
    const char* text;
    // The actions whose keys the text changes, with their keys; every other action keeps its own.
    std::vector<std::pair<PlayerAction, Keys>> changed;
    // Words each refusal names, in order.
    std::vector<std::string> refusals;
};

// Nothing refused when no words are expected; else the words, in order, in what was refused.
void expectRefusals(const std::vector<std::string>& refused, const std::vector<std::string>& words) {
    std::string all;
    for (const std::string& line : refused) {
        all += line + "\n";
    }
    // Each search starts where the last word was found, which is what enforces the order. After a
    // miss it holds npos and the later searches miss too, so the first failure is the one to read.
    std::size_t at = 0;
    for (const std::string& word : words) {
        at = all.find(word, at);
        EXPECT_NE(at, std::string::npos) << word << " in\n" << all;
    }
    // With no words expected the loop checks nothing, so a surprise refusal is caught here.
    EXPECT_EQ(refused.empty(), words.empty()) << all;
}

TEST(KeysFileTextTest, EachValidLineRebindsItsActionAndEachBadOneIsRefusedAlone) {
    const KeysCase cases[] = {
        {"empty", "", {}, {}},
        {"comments_and_blanks", "# my keys\n\n   \n", {}, {}},
        {"one_action", "fire-cannon LControl\n", {{PlayerAction::fireCannon, {K::LControl}}}, {}},
        {"any_case_and_crlf", "pause f1 ESCAPE\r\n", {{PlayerAction::pause, {K::F1, K::Escape}}}, {}},
        // Q drives left only because give-up moves away from it, on a later line.
        {"azerty",
         "drive-up Z Up\ndrive-left Q Left\ngive-up G\n",
         {{PlayerAction::driveUp, {K::Z, K::Up}},
          {PlayerAction::driveLeft, {K::Q, K::Left}},
          {PlayerAction::giveUp, {K::G}}},
         {}},
        {"unknown_action",
         "jump Space\nmute N\n",
         {{PlayerAction::mute, {K::N}}},
         {"line 1", "\"jump\" is no action"}},
        {"unknown_key", "mute Banana\n", {}, {"line 1", "\"Banana\" is no key"}},
        {"no_key", "mute\n", {}, {"line 1", "names no key"}},
        {"named_twice", "mute N\nmute B\n", {{PlayerAction::mute, {K::N}}}, {"line 2", "earlier line"}},
        {"clash_with_a_default",
         "give-up W\n",
         {},
         {"line 1", "W already does drive-up", "give-up keeps its own"}},
        {"clash_between_lines",
         "mute N\nvolume-up N\n",
         {{PlayerAction::mute, {K::N}}},
         {"line 2", "N already does mute"}},
        {"swap",
         "fire-cannon A\ndrive-left Space\n",
         {{PlayerAction::fireCannon, {K::A}}, {PlayerAction::driveLeft, {K::Space}}},
         {}},
        // Refused, drive-left takes A back, which the first line took for the cannon.
        {"refusal_that_clashes_anew",
         "fire-cannon A\ndrive-left Q\n",
         {},
         {"line 2", "Q already does give-up", "line 1", "A already does drive-left"}},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBindings bindings;
        bindings.assign(PlayerAction::choose, {K::Tab}); // what was in force before is replaced
        const std::vector<std::string> refused = KeysFile::apply(c.text, bindings);
        // Bindings that nothing has touched supply the default keys to compare with.
        const KeyBindings defaults;
        // Walking the actions by number relies on PlayerAction counting up from 0 without gaps.
        for (int a = 0; a < KeyBindings::actionCount; ++a) {
            const auto action = static_cast<PlayerAction>(a);
            Keys expected = defaults.keysOf(action);
            for (const auto& change : c.changed) {
                if (change.first == action) {
                    expected = change.second;
                }
            }
            EXPECT_EQ(bindings.keysOf(action), expected) << KeyBindings::nameOf(action);
        }
        expectRefusals(refused, c.refusals);
        // Putting an action back to its own keys could itself create a clash, so the end state is
        // checked in every case. The three variables only receive the answer and are not read.
        sf::Keyboard::Key key;
        PlayerAction first;
        PlayerAction second;
        EXPECT_FALSE(bindings.findClash(key, first, second));
    }
}

// The pad counterpart of KeysCase. Controls are held as text and compared with what describe()
// returns, so they need its spelling, not that of the file.
struct PadLinesCase {
    const char* name;
    const char* text;
    // The pad actions the text changes, with their controls' names, on every pad.
    std::vector<std::pair<qv::PadAction, std::string>> changed;
    // Words each refusal names, in order.
    std::vector<std::string> refusals;
};

TEST(KeysFileTextTest, PadLinesGiveTheirActionOtherControlsOnEveryPad) {
    using qv::PadAction;
    using qv::PadBindings;
    // The first case writes "r+" and expects "R+", so control names are read in any case. SFML
    // numbers joystick buttons from 0 to 31, which makes Button32 the first that cannot exist. An
    // assignment holds for every pad, so a clash on a single one is enough to refuse the line for
    // all. In "with_keys" the mute line is for the keys and must not be refused as a bad pad line.
    const PadLinesCase cases[] = {
        {"gun_on_the_south_button",
         "pad-fire-gun Button0 r+\npad-choose Button1\n",
         {{PadAction::fireGun, "Button0 R+"}, {PadAction::choose, "Button1"}},
         {}},
        {"with_keys", "mute N\npad-give-up Button11\n", {{PadAction::giveUp, "Button11"}}, {}},
        // The left shoulder fires the cannon: choosing with it too would fire as it chose.
        {"clash_with_a_pads_own",
         "pad-choose Button4\n",
         {},
         {"line 1", "Button4 already does pad-fire-cannon", "pad-choose keeps its own controls"}},
        // Button6 is free on the usual pad but a PlayStation pad's L2, which fires the cannon.
        {"clash_on_one_pad_only",
         "pad-give-up Button6\n",
         {},
         {"line 1", "Button6 already does pad-fire-cannon"}},
        {"clash_between_lines",
         "pad-give-up Button11\npad-pause Button11\n",
         {{PadAction::giveUp, "Button11"}},
         {"line 2", "Button11 already does pad-give-up"}},
        {"swap",
         "pad-fire-cannon Z+\npad-choose Button4\n",
         {{PadAction::fireCannon, "Z+"}, {PadAction::choose, "Button4"}},
         {}},
        {"unknown_action", "pad-jump Button0\n", {}, {"line 1", "\"pad-jump\" is no pad action"}},
        {"unknown_control", "pad-choose Button32\n", {}, {"line 1", "\"Button32\" is no pad control"}},
        {"no_control", "pad-pause\n", {}, {"line 1", "names no pad control"}},
        {"named_twice",
         "pad-pause Button9\npad-pause Button8\n",
         {{PadAction::pause, "Button9"}},
         {"line 2", "earlier line"}},
    };
    // Any pad: the usual one and one with a mapping of its own.
    const std::pair<unsigned int, unsigned int> pads[] = {{0, 0}, {0x054c, 0x05c4}};
    for (const PadLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBindings keys;
        PadBindings bindings;
        bindings.assign(PadAction::aimUp, {qv::PadControl{}}); // what was in force before is replaced
        const std::vector<std::string> refused = KeysFile::apply(c.text, keys, bindings);
        const PadBindings usual;
        for (const auto& pad : pads) {
            for (int a = 0; a < PadBindings::actionCount; ++a) {
                const auto action = static_cast<PadAction>(a);
                // The defaults are asked for each pad in turn, since the same action can have
                // different controls on the two. A changed action must read the same on both.
                std::string expected = PadBindings::describe(usual.controlsOf(action, pad.first, pad.second));
                for (const auto& change : c.changed) {
                    if (change.first == action) {
                        expected = change.second;
                    }
                }
                EXPECT_EQ(PadBindings::describe(bindings.controlsOf(action, pad.first, pad.second)), expected)
                    << PadBindings::nameOf(action);
            }
        }
        expectRefusals(refused, c.refusals);
    }
}

// The names are what players write in the file, so each must lead back to its own key. Two keys
// sharing one name would fail here, because the name can return just one of them. The count starts
// at 0, which leaves out Unknown, as SFML gives it -1.
TEST(KeyBindingsTest, EveryKeyNameReadsBackAsItsKey) {
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code) {
        const auto key = static_cast<sf::Keyboard::Key>(code);
        const std::string name = KeyBindings::nameOf(key);
        ASSERT_FALSE(name.empty()) << code;
        // Starts as a value that no pass of the loop expects, so a lookup that leaves it untouched
        // cannot succeed by chance. PlayerAction::count does the same for the actions below.
        sf::Keyboard::Key read = sf::Keyboard::Unknown;
        EXPECT_TRUE(KeyBindings::keyNamed(name, read)) << name;
        EXPECT_EQ(read, key) << name;
    }
    for (int a = 0; a < KeyBindings::actionCount; ++a) {
        PlayerAction read = PlayerAction::count;
        EXPECT_TRUE(KeyBindings::actionNamed(KeyBindings::nameOf(static_cast<PlayerAction>(a)), read));
        EXPECT_EQ(static_cast<int>(read), a);
    }
}

class KeysFileTest : public qvtest::PlayerFolderTest {
protected:
    KeysFileTest() : PlayerFolderTest("keys-test", "keys.txt") {}
};

TEST_F(KeysFileTest, TheFileBesideTheSettingsRebindsAndSaysWhatItRefused) {
    // Ties the path rule to the fixture: the keys file lies in the folder of the settings file
    // under the name keys.txt, the very file written next.
    EXPECT_EQ(KeysFile::besideSettings(dir + "/settings.txt"), file);
    writeFile(file, "drive-up I\nfire-cannon W\n");
    KeyBindings bindings;
    KeysFile(file).load(bindings);
    EXPECT_EQ(bindings.keysOf(PlayerAction::driveUp), Keys{K::I});
    // W was freed by the first line.
    EXPECT_EQ(bindings.keysOf(PlayerAction::fireCannon), Keys{K::W});
    EXPECT_TRUE(logContains("Keys read from"));

    writeFile(file, "drive-up I\nmute Nothing\n");
    // The same bindings are loaded a second time. Lines are counted from 1 in the log, and the bad
    // one is named by its number and the word that was not understood.
    KeysFile(file).load(bindings);
    EXPECT_TRUE(logContains("line 2: \"Nothing\" is no key; refused."));
}

TEST_F(KeysFileTest, HelpShowsTheKeysAndPadControlsInForce) {
    LaunchContext player;
    // The home folder is the test's own, so the locations derived from it lead here and not to the
    // settings of whoever runs the test.
    player.home = dir;
    const FileLocations files = FileLocations::find(player);
    const std::string keys = KeysFile::besideSettings(files.settingsFile().string());
    // FileLocations only works out the paths here, and the folder that holds the keys may not
    // exist yet. Without it the file could not be written.
    std::filesystem::create_directories(std::filesystem::path(keys).parent_path());
    writeFile(keys, "give-up G\npad-give-up Button11\n");
    // helpText() is given the locations and no bindings, so it has to read the keys file itself,
    // which must be written by now.
    const std::string help = CommandLine::helpText(files);
    // The " +" takes up the padding between columns, whatever its width, and \b stops G from
    // matching the end of a longer name. The first two rows come from the file, while the last two
    // are defaults it leaves alone.
    for (const char* shown : {R"(\bG +give up the level)", R"(Button11 +pad-give-up, on every pad)",
                              R"(right stick +aim the machine gun)", R"(Escape +pause and resume)"}) {
        EXPECT_TRUE(std::regex_search(help, std::regex(shown))) << shown << " in\n" << help;
    }
}

TEST_F(KeysFileTest, PadLinesItRefusesAreLoggedAndTheRestCount) {
    writeFile(file, "pad-choose Button4\npad-jump Button0\npad-pause Button11\n");
    KeyBindings keys;
    qv::PadBindings pads;
    KeysFile(file).load(keys, pads);
    EXPECT_TRUE(logContains(
        "line 1: Button4 already does pad-fire-cannon, so pad-choose keeps its own controls; refused."));
    EXPECT_TRUE(logContains("line 2: \"pad-jump\" is no pad action; refused."));
    // assignedOf() shows what the file assigned, not the controls in force. Empty means that the
    // refused line left nothing behind and the pad's own controls for choosing still count.
    EXPECT_TRUE(pads.assignedOf(qv::PadAction::choose).empty());
    EXPECT_EQ(qv::PadBindings::describe(pads.assignedOf(qv::PadAction::pause)), "Button11");
}

TEST_F(KeysFileTest, AnOddFileLeavesTheUsualKeys) {
    for (const qvtest::OddFileCase& odd : qvtest::oddFileCases()) {
        SCOPED_TRACE(odd.name);
        // Each case has a path of its own, so the folder need not be emptied between them.
        const std::string path = dir + "/odd-" + odd.name;
        ASSERT_TRUE(qvtest::makeOddFile(odd.kind, path));
        KeyBindings bindings;
        // Mute is moved to N first so that a load which did nothing would show. The M expected
        // afterwards means that a file that cannot be used still resets the bindings to the
        // defaults.
        bindings.assign(PlayerAction::mute, {K::N});
        KeysFile(path).load(bindings);
        EXPECT_EQ(bindings.keysOf(PlayerAction::mute), Keys{K::M});
    }
}

} // namespace
