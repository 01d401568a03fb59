/*
 * Hands control to the autopilot except during listed pauses, each tapping its key at its start
 * and again length steps later.
 */
#include "PausingPilot.h"

#include "PilotInput.h"

void PausingPilot::control(PilotInput& input) {
    for (const Pause& pause : m_pauses) {
        if (m_step == pause.at) {
            input.tapKey(pause.key);
            ++m_step;
            return;
        }
        if (m_step > pause.at && m_step < pause.at + pause.length) {
            ++m_step;
            return;
        }
        // Without a return here, the autopilot can act on the resuming step too.
        if (m_step == pause.at + pause.length) {
            input.tapKey(pause.key);
        }
    }
    m_autopilot.control(input);
    ++m_step;
}
