#pragma once

#include <deque>

#include <SFML/System/Vector2.hpp>

#include <qv/loop/InputSource.h>
#include <qv/loop/PadBindings.h>

namespace qv {

/// Lets the pads of the source it wraps play as the keyboard and mouse do: what it answers is the
/// source's keyboard and pointer with the pads folded in (PadBindings says which control does
/// what), so that the world, and a replay recording above it, hears a pad as those keys and that
/// pointer. A pad action held (past a third of its control's travel) holds the first key
/// KeyBindings has for it, with a press and a release event at its ends; the gun holds the left
/// button, without events; aiming moves the pointer, from where the mouse left it, across the
/// window in about two and a half seconds at full lean. Pads are read once a step, as the source's
/// events run out, and count only while the window has focus; plugged in or out, a pad counts from
/// the next step.
class GamepadInputSource : public InputSource {
public:
    /// Reads inner, which must outlive it.
    explicit GamepadInputSource(InputSource& inner) : m_inner(&inner) {}

    /// The source's events, then those of the pads' changes since the last step.
    bool pollEvent(sf::Event& event) override;
    /// The source's keys and the keys of the pads' actions held.
    HeldKeys readHeldKeys() override;
    /// The source's buttons and the gun's; where the pads aimed when they aimed last, else the
    /// source's pointer.
    PointerState readPointer() override;
    /// The source's focus.
    bool hasFocus() override { return m_inner->hasFocus(); }
    /// As live as the source.
    bool isLive() const override { return m_inner->isLive(); }
    /// None: the pads are heard through the keys and the pointer.
    PadStates readPads() override { return PadStates(); }

    /// How far a control must go for its action to hold, from 0 to 1.
    static constexpr float holdingStrength = 1.0f / 3.0f;
    /// Steps the pointer takes to cross the window's longer side at full lean.
    static constexpr float stepsToCross = 75.0f;

private:
    void readPadsOnce();
    void queueChange(PadAction action, bool held);
    void moveAim(float right, float down);
    void queueAimMove();

    InputSource* m_inner;
    std::deque<sf::Event> m_queue;
    bool m_padsRead = false;
    bool m_held[PadBindings::actionCount] = {};
    sf::Vector2f m_aim;
    bool m_aimKnown = false;
    bool m_padAimedLast = false;
};

} // namespace qv
