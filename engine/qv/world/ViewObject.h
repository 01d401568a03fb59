#pragma once

#include <string>

#include <qv/graphics/GraphicsManager.h>
#include <qv/world/Object.h>

namespace qv {

// Screen slots a view object can stand in.
enum class ViewLocation : int {
    topLeft = 0,
    topCenter = 1,
    topRight = 2,
    centerCenter = 3,
    bottomLeft = 4,
    bottomCenter = 5,
    bottomRight = 6,
};

// A labelled number fixed to the screen (score, lives, health). Its position is a screen cell
// counted from the view's corner. View events carrying its label set or add to its value.
class ViewObject : public Object {
public:
    ViewObject();

    int handleEvent(const Event& event) override;
    void draw() override;

    const std::string& getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }
    int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }
    bool hasBorder() const { return m_border; }
    void setBorder(bool border);
    ColorCode getColor() const { return m_color; }
    void setColor(ColorCode color) { m_color = color; }
    ViewLocation getLocation() const { return m_location; }
    void setLocation(ViewLocation location);

    // The text drawn: with a border " label value ", without "label value".
    std::string displayText() const;

private:
    void drawBorder(int x, int y, int length) const;

    std::string m_label;
    int m_value = 0;
    bool m_border = true;
    ColorCode m_color = TRANSPARENT;
    ViewLocation m_location = ViewLocation::topCenter;
};

} // namespace qv
