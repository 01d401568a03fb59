#pragma once

#include <string>

namespace qvtest {

// Directory that holds the built executable and its data.
std::string runtimeDir();
// Root of the source tree.
std::string sourceDir();
// The build tree, and the CMake that configured it (to install the build from a test).
std::string buildDir();
std::string cmakeCommand();

} // namespace qvtest
