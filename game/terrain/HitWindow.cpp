/*
 * Limits wear to one hit point per window: registerHit opens it, step closes it, and takeHitFrame
 * grants one hit frame in between.
 */
#include "terrain/HitWindow.h"

HitWindow::HitWindow(int hitPoints, int duration)
    : m_countdown(duration), m_duration(duration), m_hitPoints(hitPoints) {}

bool HitWindow::registerHit() {
    if (m_open) {
        return false;
    }
    --m_hitPoints;
    m_open = true;
    // Without this reset only the first window would flash.
    m_hitFrameShown = false;
    m_countdown = m_duration;
    return true;
}

void HitWindow::step() {
    if (!m_open) {
        return;
    }
    if (--m_countdown < 0) {
        m_countdown = 0;
        m_open = false;
    }
}

bool HitWindow::takeHitFrame() {
    if (!m_open || m_hitFrameShown) {
        return false;
    }
    m_hitFrameShown = true;
    return true;
}
