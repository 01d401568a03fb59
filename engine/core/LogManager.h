#pragma once

#include <cstdio>
#include <string>

#include "Constants.h"
#include "Manager.h"

namespace qv {

// Writes "quorvel.log" (or the file set before start-up): one line per message, "HH:MM:SS step message".
class LogManager : public Manager {
public:
    static LogManager& getInstance();
    ~LogManager() override;

    // 0, or -1 when the file cannot be opened.
    int startUp() override;
    void shutDown() override;

    // The file the next startUp opens.
    void setFileName(const std::string& fileName) { m_fileName = fileName; }
    const std::string& getFileName() const { return m_fileName; }

    void setFlushEachLine(bool flush) { m_flushEachLine = flush; }
    bool getFlushEachLine() const { return m_flushEachLine; }

    // printf-style; returns the characters written for prefix and message, or -1.
    int logMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    LogManager();
    std::FILE* openLogFile();

    std::string m_fileName = logFileName;
    bool m_flushEachLine = false;
    std::FILE* m_file = nullptr;
};

} // namespace qv
