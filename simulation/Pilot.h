#pragma once

class PilotInput;

// Whoever works the controls in a simulation: called once before every step to set the keys,
// the button and the pointer for that step.
class Pilot {
public:
    virtual ~Pilot();

    virtual void control(PilotInput& input) = 0;
};
