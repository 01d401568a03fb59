#pragma once

#include <string>

// The game's files, screen and world geometry, applied around the engine's start-up, and the
// start-up itself.

class FileLocations;

// Points the log and the font at their folders and creates the folders the game writes into; must
// run before the engine starts. Problems the player would not otherwise see go to standard error.
void configureFiles(const FileLocations& files);

// Grid and window size; must run before the engine starts, or the pixel size is ignored.
void configureGraphics();
// Widens the world beyond the screen and places the view at the world's top centre.
void setUpWorld();
// The program's start, shared by the game and its headless runs: the graphics geometry, the
// engine's managers, the world, a log flushed line by line, the background, then the game's data
// (from dataDirectory, or the current folder when empty) and the window's icon drawn from it.
// 0 when the game can run; -1 when the game manager did not start (logged).
int startUpGame(const std::string& dataDirectory = "");
// The same start without the game's data: for tests of how the game copes when it is missing.
int startUpGameWithoutData();
