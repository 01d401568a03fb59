#pragma once

#include <utility>
#include <vector>

#include <SFML/Window/Keyboard.hpp>

#include "Autopilot.h"
#include "Pilot.h"

// Flies the autopilot but, over each pause, only works the pause key: the autopilot is not asked
// while the game stands still, so it takes up where it stopped, as the game does.
class PausingPilot : public Pilot {
public:
    struct Pause {
        int at;     // the step whose input pauses
        int length; // steps paused; the step after them resumes and plays on
        sf::Keyboard::Key key;
    };

    explicit PausingPilot(std::vector<Pause> pauses) : m_pauses(std::move(pauses)) {}

    void control(PilotInput& input) override;

private:
    Autopilot m_autopilot;
    std::vector<Pause> m_pauses;
    int m_step = 0;
};
