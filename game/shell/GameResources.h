#pragma once

#include <string>

// What the game loads at start, in load order.
struct GameResource {
    enum class Kind { sprite, sound, music };
    Kind kind;
    const char* label;
    const char* file;
};

extern const GameResource gameResources[];
extern const int gameResourceCount;

// Loads every resource of the table, logging "Successfully loaded <file>." for each one that
// loads; a failed load is reported by the resource manager alone, and loading goes on. The table's
// paths are taken from the given data folder, or from the working directory when it is empty.
void loadResources(const std::string& dataDirectory = "");
