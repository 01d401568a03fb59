#pragma once

#include <string>
#include <vector>

#include <qv/resources/Frame.h>

namespace qv {

/// A labelled sequence of frames of one size, as read from a sprite file.
class Sprite {
public:
    /// An empty sprite that can hold capacity frames (a negative capacity counts as 0).
    explicit Sprite(int capacity);

    /// 0, or -1 when the sprite already holds capacity frames.
    int pushFrame(const Frame& frame);
    /// The frame at index, or the empty frame outside 0..frameCount-1.
    const Frame& frameAt(int index) const;

    /// How many frames were pushed.
    int getFrameCount() const { return static_cast<int>(m_frames.size()); }
    /// The most frames it can hold.
    int getCapacity() const { return m_capacity; }
    /// The size of every frame, in cells, as the sprite file declares it.
    int getWidth() const { return m_width; }
    /// Sets the width in cells.
    void setWidth(int width) { m_width = width; }
    /// The height of every frame, in cells.
    int getHeight() const { return m_height; }
    /// Sets the height in cells.
    void setHeight(int height) { m_height = height; }
    /// The name the sprite is found by (ResourceManager::findSprite).
    const std::string& getLabel() const { return m_label; }
    /// Sets the name the sprite is found by.
    void setLabel(const std::string& label) { m_label = label; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_capacity;
    std::vector<Frame> m_frames;
    std::string m_label = "sprite";
};

} // namespace qv
