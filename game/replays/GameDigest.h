#pragma once

#include <cstdint>

// The world's digest as the game's replays take it: every object from firstObjectId on, in world
// order (what the engine digests of each), and the tank's health and lives. A level's objects have
// the ids from the level's own on, so the menus' objects, which a run checked without them never
// had, stay out.
std::uint32_t gameDigest(int firstObjectId = 0);
