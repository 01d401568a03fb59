#pragma once

#include <string>

namespace qvtest {

// Directory that holds the built executable and its data.
std::string runtimeDir();
// Root of the source tree.
std::string sourceDir();

} // namespace qvtest
