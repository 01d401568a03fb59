/*
 * Walks a text line by line, settles the header question at the first line with words, and passes
 * the remaining lines with words to the subclass.
 */
#include "shell/HeaderedText.h"

#include <utility>

#include "shell/TextLines.h"

HeaderedText::HeaderedText(std::string header) : m_header(std::move(header)) {}

void HeaderedText::read(const std::string& text) {
    const Words header = TextLines::wordsOf(m_header);
    int number = 0;
    for (const std::string& line : TextLines::split(text)) {
        const Words words = TextLines::wordsOf(line);
        const std::string where = "line " + std::to_string(++number);
        if (words.empty()) {
            continue;
        }
        if (!m_sawContent) {
            m_sawContent = true;
            if (words == header) {
                m_headerFound = true;
                continue;
            }
            complain(where + " is not the header \"" + m_header + "\"");
        }
        takeLine(words, where);
    }
}

void HeaderedText::complain(const std::string& problem) {
    if (m_problem.empty()) {
        m_problem = problem;
    }
}
