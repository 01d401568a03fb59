#include "TestPaths.h"

namespace qvtest {

std::string runtimeDir() {
    return QV_RUNTIME_DIR;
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
