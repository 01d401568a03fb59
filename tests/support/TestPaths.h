#pragma once

#include <string>

namespace qvtest {

// Directory that holds the built executable and its data: the build's, or a copy of it named by
// QV_TEST_RUNTIME_DIR (the test command stages one where another user can reach it).
std::string runtimeDir();
// Root of the source tree.
std::string sourceDir();
// The build tree, and the CMake that configured it (to install the build from a test).
std::string buildDir();
std::string cmakeCommand();

} // namespace qvtest
