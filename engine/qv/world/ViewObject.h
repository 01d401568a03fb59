#pragma once

#include <string>

#include <qv/graphics/GraphicsManager.h>
#include <qv/world/Object.h>

namespace qv {

/// Screen slots a view object can stand in.
enum class ViewLocation : int {
    topLeft = 0,
    topCenter = 1,
    topRight = 2,
    centerCenter = 3,
    bottomLeft = 4,
    bottomCenter = 5,
    bottomRight = 6,
};

/// A labelled number fixed to the screen (score, lives, health). Its position is a screen cell
/// counted from the view's corner. View events carrying its label set or add to its value.
class ViewObject : public Object {
public:
    ViewObject();

    int handleEvent(const Event& event) override;
    void draw() override;

    /// The label drawn before the value; view events are matched on it.
    const std::string& getLabel() const { return m_label; }
    /// Sets the label.
    void setLabel(const std::string& label) { m_label = label; }
    /// The value drawn after the label.
    int getValue() const { return m_value; }
    /// Sets the value.
    void setValue(int value) { m_value = value; }
    /// Whether the text is drawn with a space on each side.
    bool hasBorder() const { return m_border; }
    /// Sets whether the text has a border.
    void setBorder(bool border);
    /// The colour of the text.
    ColorCode getColor() const { return m_color; }
    /// Sets the colour of the text.
    void setColor(ColorCode color) { m_color = color; }
    /// The screen slot the object stands in.
    ViewLocation getLocation() const { return m_location; }
    /// Moves the object to a screen slot.
    void setLocation(ViewLocation location);

    /// The text drawn: with a border " label value ", without "label value".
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
