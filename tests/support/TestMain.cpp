// Runs every test process in its own scratch directory, so that parallel test processes never
// share a "quorvel.log" and the game's relative data paths ("sprites/...", "sounds/...") work.
// QV_KEEP_TEST_DIR keeps the directory afterwards. Unless ALSOFT_DRIVERS says otherwise, the audio
// library plays into its silent device, so sounds and music are played as on a machine with a sound
// card, and the tests can see them playing, whether or not this machine has one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ScratchDirectory.h"
#include "TestPaths.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ScratchDirectory scratch(qvtest::runtimeDir(), "quorvel-test");
    if (std::getenv("QV_KEEP_TEST_DIR") != nullptr) {
        scratch.keep();
    }
    const int result = RUN_ALL_TESTS();
    // A filter that matches nothing would otherwise pass without testing anything.
    if (!GTEST_FLAG_GET(list_tests) && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "%s: no test matched, so nothing was tested\n", argv[0]);
        return 1;
    }
    return result;
}
