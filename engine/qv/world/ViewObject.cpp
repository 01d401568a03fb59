/*
 * Places a labelled number at one of the view's slots and draws it there as text. Slot and border
 * flag together decide the cell, so changing either computes the position again from the view's
 * size at that moment. View events change the stored number, and each draw builds the text afresh
 * from label and number.
 */
#include <qv/world/ViewObject.h>

#include <qv/core/Saturating.h>
#include <qv/world/EventView.h>
#include <qv/world/WorldManager.h>

namespace qv {

namespace {

Position screenCellOf(ViewLocation location, bool border) {
    const Box view = WorldManager::getInstance().getViewBox();
    const int w = view.width;
    const int h = view.height;
    // With a border the text starts at row 1, since drawBorder puts a line on the row above it.
    const int topRow = border ? 1 : 0;
    // Without a border a bottom slot falls one row below the view; no view object uses that.
    const int bottomRow = border ? h - 1 : h;
    // The columns are the middles of three equal thirds: a view 60 wide gives 10, 30 and 50.
    switch (location) {
    case ViewLocation::topLeft:
        return {w / 6, topRow};
    case ViewLocation::topCenter:
        return {3 * w / 6, topRow};
    case ViewLocation::topRight:
        return {5 * w / 6, topRow};
    case ViewLocation::centerCenter:
        return {3 * w / 6, h / 2};
    case ViewLocation::bottomLeft:
        return {w / 6, bottomRow};
    case ViewLocation::bottomCenter:
        return {3 * w / 6, bottomRow};
    case ViewLocation::bottomRight:
        return {5 * w / 6, bottomRow};
    }
    return {0, 0};
}

} // namespace

ViewObject::ViewObject() {
    setCollisionKind(CollisionKind::intangible);
    setLayer(highestLayer);
    setTypeName("ViewObject");
    markAsViewObject();
    setLocation(ViewLocation::topCenter);
    subscribe(viewEventType);
}

void ViewObject::setBorder(bool border) {
    if (border == m_border) {
        return;
    }
    m_border = border;
    setLocation(m_location);
}

void ViewObject::setLocation(ViewLocation location) {
    m_location = location;
    setPosition(screenCellOf(location, m_border));
}

int ViewObject::handleEvent(const Event& event) {
    if (event.getTypeName() != viewEventType) {
        return 0;
    }
    // The type name tested above is what makes this cast valid.
    const auto& view = static_cast<const EventView&>(event);
    if (view.getLabel() != m_label) {
        return 0;
    }
    m_value = view.isDelta() ? Saturating::add(m_value, view.getValue()) : view.getValue();
    return 1;
}

std::string ViewObject::displayText() const {
    const std::string value = toText(m_value);
    return m_border ? " " + m_label + " " + value + " " : m_label + " " + value;
}

void ViewObject::draw() {
    const std::string text = displayText();
    const Position corner = WorldManager::getInstance().getViewBox().corner;
    // The position counts from the view's corner while graphics draws in world cells, so adding
    // the corner keeps the text still when the view scrolls.
    const int x = getPosition().x + corner.x;
    const int y = getPosition().y + corner.y;
    const int length = static_cast<int>(text.size());
    GraphicsManager& graphics = GraphicsManager::getInstance();
    for (int i = 0; i < length; ++i) {
        if (graphics.drawGlyph(x - length / 2 + i, y, text[i], m_color) != 0) {
            break;
        }
    }
    if (m_border) {
        drawBorder(x, y, length);
    }
}

void ViewObject::drawBorder(int x, int y, int length) const {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const int half = (length + 2) / 2;
    for (int j = 1; j <= length; ++j) {
        graphics.drawGlyph(x - half + j, y - 1, '-', m_color);
        graphics.drawGlyph(x - half + j, y + 1, '-', m_color);
    }
    graphics.drawGlyph(x - half, y, '|', m_color);
    // Even lengths sit one cell left of centre. Length 4 gives half 3, text from x - 2 to x + 1
    // and bars at x - 3 and x + 2; length 5 has its bars at x - 3 and x + 3.
    graphics.drawGlyph(length % 2 == 0 ? x + half - 1 : x + half, y, '|', m_color);
}

} // namespace qv
