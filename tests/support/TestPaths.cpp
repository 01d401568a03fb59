/*
 * Answers with paths fixed at compile time by macros; only the runtime directory can be overridden
 * from the environment.
 */
#include "TestPaths.h"

#include <cstdlib>

namespace qvtest {

std::string runtimeDir() {
    const char* const staged = std::getenv("QV_TEST_RUNTIME_DIR");
    // A variable set to nothing counts as unset.
    return staged != nullptr && *staged != '\0' ? staged : QV_RUNTIME_DIR;
}
std::string sourceDir() {
    return QV_SOURCE_DIR;
}
std::string buildDir() {
    return QV_BUILD_DIR;
}
std::string cmakeCommand() {
    return QV_CMAKE_COMMAND;
}

} // namespace qvtest
