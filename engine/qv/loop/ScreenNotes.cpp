#include <qv/loop/ScreenNotes.h>

#include <algorithm>

#include <qv/graphics/GraphicsManager.h>
#include <qv/world/WorldManager.h>

namespace qv {

namespace {

// Rows below the view's top edge for the note: clear of the heads-up line and of the menus.
constexpr int noteRow = 4;

void drawLine(int centreX, int y, const std::string& text) {
    // Blank tiles clear whatever lies beneath, one more on each side; the words go on them
    // afterwards (a glyph reaches a little into the next cell) in the glyphs of every other text.
    const int length = static_cast<int>(text.size());
    const int start = centreX - length / 2;
    GraphicsManager& graphics = GraphicsManager::getInstance();
    for (int x = start - 1; x <= start + length; ++x) {
        graphics.drawGlyphOnTile(x, y, ' ', BLACK, BACKGROUND);
    }
    graphics.drawText(start, y, text, ALIGN_LEFT, BLACK);
}

// A panel of white tiles framed by rules, one row above and below the lines, wide enough for the
// longest with two cells to spare on either side; the lines are centred on it, a row apart.
void drawPanel(int centreX, int topLine, const std::string (&lines)[2]) {
    const int width = static_cast<int>(std::max(lines[0].size(), lines[1].size())) + 4;
    const int left = centreX - width / 2;
    const int top = topLine - 1;
    const int bottom = topLine + 3;
    GraphicsManager& graphics = GraphicsManager::getInstance();
    for (int y = top; y <= bottom; ++y) {
        const char fill = y == top || y == bottom ? '=' : ' ';
        for (int x = left; x < left + width; ++x) {
            graphics.drawGlyphOnTile(x, y, fill, BLACK, WHITE);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int length = static_cast<int>(lines[i].size());
        graphics.drawText(centreX - length / 2, topLine + 2 * i, lines[i], ALIGN_LEFT, BLACK);
    }
}

} // namespace

void ScreenNotes::showNote(const std::string& text, long long nowMs, long long durationMs) {
    m_note = text;
    m_noteUntil = nowMs + durationMs;
}

void ScreenNotes::clearNote(const std::string& text) {
    if (m_note == text) {
        m_note.clear();
        m_noteUntil = 0;
    }
}

std::string ScreenNotes::noteAt(long long nowMs) const {
    return nowMs < m_noteUntil ? m_note : std::string();
}

void ScreenNotes::draw(bool paused, long long nowMs) const {
    const Box view = WorldManager::getInstance().getViewBox();
    const int centreX = view.corner.x + view.width / 2;
    const int centreY = view.corner.y + view.height / 2;
    if (paused) {
        drawPanel(centreX, centreY - 1, {pausedText, resumeText});
    }
    const std::string note = noteAt(nowMs);
    if (!note.empty()) {
        drawLine(centreX, view.corner.y + noteRow, note);
    }
}

} // namespace qv
