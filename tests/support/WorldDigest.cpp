/*
 * Forwards to gameDigest, so the tests keep no second formula.
 */
#include "WorldDigest.h"

#include "replays/GameDigest.h"

namespace qvtest {

std::uint32_t worldDigest() {
    return gameDigest();
}

} // namespace qvtest
