#pragma once

#include <string>
#include <vector>

// The reading of a player's text file that starts with a header line (the best scores, the
// settings): its lines are split by TextLines' rules, blank lines are passed over, the first line
// with words must be the header, and every other line with words goes to takeLine with where it
// stands ("line 3"). A line in the header's place is not the header: that is the problem, and the
// line is taken all the same, so its content is not lost. Only the first problem is kept, for the log.
//
//   class Parser : public HeaderedText {
//       void takeLine(const Words& words, const std::string& where) override;
//   };
//   Parser parser(header);
//   parser.read(text);
class HeaderedText {
public:
    using Words = std::vector<std::string>;

    explicit HeaderedText(std::string header);
    virtual ~HeaderedText() = default;

    // Reads the whole text; call once.
    void read(const std::string& text);

    bool sawContent() const { return m_sawContent; }
    bool headerFound() const { return m_headerFound; }
    // The first thing found wrong; empty when nothing was.
    const std::string& problem() const { return m_problem; }

protected:
    // A line with words other than the header.
    virtual void takeLine(const Words& words, const std::string& where) = 0;
    // Keeps problem unless an earlier one was kept.
    void complain(const std::string& problem);

private:
    std::string m_header;
    bool m_sawContent = false;
    bool m_headerFound = false;
    std::string m_problem;
};
