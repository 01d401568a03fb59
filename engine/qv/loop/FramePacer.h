#pragma once

namespace qv {

/// Decides, frame by frame, how many steps of the world the game loop runs before it shows a
/// picture: a replay watched faster than it was played runs several, one watched slower or held
/// runs none and shows the world standing still. The world's results never depend on it: every
/// step runs whole, only the pictures between them are left unshown (GameManager::stepUnseen).
class FramePacer {
public:
    virtual ~FramePacer();

    /// Called at the start of every frame of GameManager::run: the steps this frame holds; 0 or
    /// less for a still frame (GameManager::showStill).
    virtual int stepsForFrame() = 0;
};

} // namespace qv
