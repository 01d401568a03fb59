#pragma once

namespace qv {
class Object;
}

// The pieces every end on the battlefield is made of. Each destroyed object combines them in its
// own order; keeping them here keeps the score label, the explosion and the death report the same
// for all of them.
class Demolition {
public:
    // A SmallExplosion on the object's cell.
    static void leaveExplosion(const qv::Object& object);
    // Adds points to the heads-up score.
    static void awardScore(int points);
    // Tells whoever keeps track of the object (a boss that sent it out) that it is gone.
    static void reportEnd(qv::Object* victim);
    // Hands the object to the world for deletion at its next update.
    static void remove(qv::Object* object);
    // Already handed to the world: destroyed (or cleared away) once, so a further hit in the same
    // step finds nothing left to destroy, score or report.
    static bool isRemoved(const qv::Object& object);
    // An opponent that leaves the world below its entry rows is gone for good: reported (when
    // reportEnd) and removed. One leaving above them is still on its way in and stays.
    static void retireOnExit(qv::Object* object, bool reportEnd);
    // The common end of scenery: explosion, sound (label may be null), score (when points > 0), removal;
    // nothing for scenery already removed.
    static void wreck(qv::Object* object, const char* soundLabel, int points);
};
