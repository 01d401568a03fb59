// Runs every test process in its own scratch directory, so that parallel test processes never
// share a "quorvel.log" and the game's relative data paths ("sprites/...", "sounds/...") work.
// QV_KEEP_TEST_DIR keeps the directory afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScratchDirectory.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    ScratchDirectory scratch(QV_RUNTIME_DIR, "quorvel-test");
    if (std::getenv("QV_KEEP_TEST_DIR") != nullptr) {
        scratch.keep();
    }
    return RUN_ALL_TESTS();
}
