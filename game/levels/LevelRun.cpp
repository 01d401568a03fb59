/*
 * Seeds and starts levels and relays their start and end to a single listener. The listener and
 * the seed source are function-local statics, created on first use and reached through references
 * that the setters assign through.
 */
#include "levels/LevelRun.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <utility>

#include "levels/Level.h"

namespace {

LevelRun::Listener*& listener() {
    static LevelRun::Listener* current = nullptr;
    return current;
}

LevelRun::SeedSource& seedSource() {
    static LevelRun::SeedSource source;
    return source;
}

std::uint32_t clockSeed() {
    // Only the first call reads the clock; later calls advance the same generator.
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return static_cast<std::uint32_t>(generator());
}

} // namespace

LevelRun::Listener::~Listener() = default;

Level* LevelRun::start(int number, std::uint32_t seed) {
    // Seeding must come before the level is built, so that anything random during construction
    // also follows from the seed.
    std::srand(seed);
    Level* const level = Level::create(number);
    if (level != nullptr && listener() != nullptr) {
        listener()->levelStarted(number, seed, level->getId());
    }
    return level;
}

std::uint32_t LevelRun::drawSeed() {
    // The first call fetches the stored function, the second pair of parentheses runs it.
    return seedSource() ? seedSource()() : clockSeed();
}

void LevelRun::setSeedSource(SeedSource source) {
    seedSource() = std::move(source);
}

void LevelRun::setListener(Listener* newListener) {
    listener() = newListener;
}

LevelRun::Listener* LevelRun::getListener() {
    return listener();
}

void LevelRun::reportEnd(qv::ReplayOutcome outcome, int score) {
    if (listener() != nullptr) {
        listener()->levelEnded(outcome, score);
    }
}
