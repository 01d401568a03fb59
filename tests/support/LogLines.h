#pragma once

#include <string>
#include <vector>

#include <qv/core/Constants.h>

namespace qvtest {

// What the log has written so far, read back from its file.
class LogLines {
public:
    // Lines of "quorvel.log" (or the given log file) without their time and step prefix.
    static std::vector<std::string> messages(const std::string& logFile = qv::logFileName);
    // Whether some message contains text.
    static bool contains(const std::string& text, const std::string& logFile = qv::logFileName);
};

} // namespace qvtest
