#include <qv/resources/Sprite.h>

namespace qv {

namespace {
const Frame emptyFrame;
}

Sprite::Sprite(int capacity) : m_capacity(capacity < 0 ? 0 : capacity) {
    // Frames are reserved lazily: a header may promise more frames than the file holds.
}

int Sprite::pushFrame(const Frame& frame) {
    if (getFrameCount() >= m_capacity) {
        return -1;
    }
    m_frames.push_back(frame);
    return 0;
}

const Frame& Sprite::frameAt(int index) const {
    if (index < 0 || index >= getFrameCount()) {
        return emptyFrame;
    }
    return m_frames[static_cast<size_t>(index)];
}

} // namespace qv
