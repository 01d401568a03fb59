#pragma once

// Strings the game's classes share. Each is also a tag that receivers compare exactly, so every
// sender uses these constants instead of spelling the text again.

// Heads-up display labels, each with one trailing space; view events carry them to the display.
constexpr const char* scoreLabel = "Score: ";
constexpr const char* livesLabel = "Lives: ";
constexpr const char* healthLabel = "Health: ";

// The game's own event types.
constexpr const char* levelCompleteEventType = "levelcomplete";
constexpr const char* levelFailedEventType = "levelfailed";
constexpr const char* levelHandledEventType = "levelhandled";
constexpr const char* footSoldierDeathEventType = "footsoldierdeath";
