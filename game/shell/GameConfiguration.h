#pragma once

// The game's screen and world geometry, applied in two steps around the engine's start-up.

// Grid and window size; must run before the engine starts, or the pixel size is ignored.
void configureGraphics();
// Widens the world beyond the screen and places the view at the world's top centre.
void setUpWorld();
