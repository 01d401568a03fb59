/*
 * Keeps one table that pairs a reader's name with its check function; lookup by name walks that
 * table.
 */
#include "FuzzReaders.h"

#include "PlayerTextCheck.h"
#include "ReplayBytesCheck.h"
#include "SpriteFileCheck.h"

namespace qvfuzz {

namespace {

// Fits the sprite check to the table's signature. The int status can be dropped because a failure
// also fills outcome.problem.
std::string checkSprite(const std::uint8_t* data, std::size_t size) {
    SpriteFileOutcome outcome;
    checkSpriteFile(data, size, &outcome);
    return outcome.problem;
}

} // namespace

const std::vector<FuzzReader>& FuzzReaders::all() {
    static const std::vector<FuzzReader> readers{
        {"sprite", checkSprite},
        {"replay", checkReplayBytes},
        {"gameinfo", checkGameInfoText},
        {"settings", checkSettingsText},
    };
    return readers;
}

const FuzzReader* FuzzReaders::find(const std::string& name) {
    for (const FuzzReader& reader : all()) {
        if (name == reader.name) {
            return &reader;
        }
    }
    return nullptr;
}

} // namespace qvfuzz
