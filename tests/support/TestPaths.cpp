#include "TestPaths.h"

namespace qvtest {

std::string runtimeDir() {
    return QV_RUNTIME_DIR;
}
std::string sourceDir() {
    return QV_SOURCE_DIR;
}

} // namespace qvtest
