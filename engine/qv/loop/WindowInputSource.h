#pragma once

#include <qv/loop/DeviceQuery.h>
#include <qv/loop/InputSource.h>

namespace qv {

/// The real input: the graphics manager's window for events and focus (the focus asked of the
/// display only when the window's events say it moved), the display's keyboard and pointer for what
/// is held, each read whole in one query a step, and the window library's pads.
/// Without a window nothing is queued, held or focused: reading the devices needs a display, and no
/// input is meant for a game without a window.
class WindowInputSource : public InputSource {
public:
    bool pollEvent(sf::Event& event) override;
    HeldKeys readHeldKeys() override;
    PointerState readPointer() override;
    bool hasFocus() override;
    /// The pads as the window library last saw them: it looks at them, and notices pads plugged
    /// in or out, while the window's events are taken.
    PadStates readPads() override;

    /// Lets the display connection of the devices go (the next read opens one again); the input
    /// manager calls it at shut-down, while the display is still there.
    void disconnect() { m_devices.close(); }

private:
    DeviceQuery m_devices;
};

} // namespace qv
