/*
 * Reads the log file afresh on each call and cuts off the line prefixes, so a search sees message
 * text only. Lines the logger has not flushed yet are not found, and a file that cannot be opened
 * gives no messages.
 */
#include "LogLines.h"

#include <fstream>

namespace qvtest {

std::vector<std::string> LogLines::messages(const std::string& logFile) {
    std::vector<std::string> messages;
    std::ifstream file(logFile);
    std::string line;
    while (std::getline(file, line)) {
        // "HH:MM:SS step message": the message starts after the second space.
        const size_t first = line.find(' ');
        // In "12:00:05 42 Ready" the spaces are at 8 and 11, so the message starts at 12. A line
        // with fewer than two spaces is kept whole.
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        messages.push_back(second == std::string::npos ? line : line.substr(second + 1));
    }
    return messages;
}

bool LogLines::contains(const std::string& text, const std::string& logFile) {
    for (const std::string& message : messages(logFile)) {
        if (message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace qvtest
