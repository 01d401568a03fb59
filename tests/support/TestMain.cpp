// Runs every test process in its own scratch directory, so that parallel test processes never
// share a "quorvel.log" and the game's relative data paths ("sprites/...", "sounds/...") work.
// QV_KEEP_TEST_DIR keeps the directory afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ScratchDirectory.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ScratchDirectory scratch(QV_RUNTIME_DIR, "quorvel-test");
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
