#pragma once

#include <cstdint>
#include <functional>

#include <qv/replay/Replay.h>

class Level;

// Where a level's play begins and ends, as a replay needs to know it: every level starts its
// randomness (std::rand) from a seed of its own, so that its seed and the input it hears are all
// it depends on. The game draws the seed; a replay brings its own. Whoever records or checks runs
// listens here.
class LevelRun {
public:
    class Listener {
    public:
        virtual ~Listener();
        // The level was built; objects from firstObjectId on are the level's.
        virtual void levelStarted(int level, std::uint32_t seed, int firstObjectId) = 0;
        // The level ended in the step in progress with this score (also when lost or given up).
        virtual void levelEnded(qv::ReplayOutcome outcome, int score) = 0;
    };
    using SeedSource = std::function<std::uint32_t()>;

    // Seeds std::rand with seed, builds level 1, 2 or 3 and tells the listener; null (and nothing
    // told) for any other number.
    static Level* start(int number, std::uint32_t seed);
    // A fresh seed: from a generator seeded once by the clock, unless a source was set.
    static std::uint32_t drawSeed();
    // Where drawSeed takes its seeds (a simulation fixes them); empty restores the clock's.
    static void setSeedSource(SeedSource source);
    // The one listener, not owned; null for none.
    static void setListener(Listener* listener);
    static Listener* getListener();
    // Called by a level as it ends.
    static void reportEnd(qv::ReplayOutcome outcome, int score);
};
