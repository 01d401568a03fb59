#include <qv/loop/ScreenNotes.h>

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
        drawLine(centreX, centreY - 1, pausedText);
        drawLine(centreX, centreY + 1, resumeText);
    }
    const std::string note = noteAt(nowMs);
    if (!note.empty()) {
        drawLine(centreX, view.corner.y + noteRow, note);
    }
}

} // namespace qv
