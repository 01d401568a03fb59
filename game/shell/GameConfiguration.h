#pragma once

// The game's screen and world geometry, applied in two steps around the engine's start-up, and
// the start-up itself.

// Grid and window size; must run before the engine starts, or the pixel size is ignored.
void configureGraphics();
// Widens the world beyond the screen and places the view at the world's top centre.
void setUpWorld();
// The program's start, shared by the game and its headless runs: the graphics geometry, the
// engine's managers, the world, a log flushed line by line, the game's data and the background.
// 0 when the game can run; -1 when the game manager did not start (logged).
int startUpGame();
