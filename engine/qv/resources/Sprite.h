#pragma once

#include <string>
#include <vector>

#include <qv/resources/Frame.h>

namespace qv {

// A labelled sequence of frames of one size, as read from a sprite file.
class Sprite {
public:
    explicit Sprite(int capacity);

    // 0, or -1 when the sprite already holds capacity frames.
    int pushFrame(const Frame& frame);
    // The frame at index, or the empty frame outside 0..frameCount-1.
    const Frame& frameAt(int index) const;

    int getFrameCount() const { return static_cast<int>(m_frames.size()); }
    int getCapacity() const { return m_capacity; }
    int getWidth() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    int getHeight() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    const std::string& getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_capacity;
    std::vector<Frame> m_frames;
    std::string m_label = "sprite";
};

} // namespace qv
