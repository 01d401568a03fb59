#pragma once

// Values the whole engine shares: table sizes, timing, event type names, file names and the
// keywords of the sprite file format.

namespace qv {

/// Game loop.
constexpr int frameTimeMs = 33;

/// Fixed-size storage.
constexpr int objectListCapacity = 5000;
/// The event types one manager's interest table holds.
constexpr int maxEventTypes = 100;
/// The event types one object may be subscribed to.
constexpr int maxSubscriptions = 100;
/// The sprites the resource manager holds.
constexpr int maxSprites = 1000;
/// The sounds the resource manager holds.
constexpr int maxSounds = 128;
/// The pieces of music the resource manager holds.
constexpr int maxMusic = 128;

/// Drawing layers run from 0 (drawn first) to highestLayer (drawn last).
constexpr int highestLayer = 4;

/// Engine event type names.
constexpr const char* undefinedEventType = "qv::undefined";
/// Sent by the game manager once every step that is not paused (EventStep).
constexpr const char* stepEventType = "qv::step";
/// Sent to both objects when a move runs one into another (EventCollision).
constexpr const char* collisionEventType = "qv::collision";
/// Sent to an object that has moved out of the world's bounds (EventOut).
constexpr const char* outEventType = "qv::out";
/// Sent to set or change the value of the view objects of a label (EventView).
constexpr const char* viewEventType = "qv::view";
/// Sent by the input manager for every key pressed, released or held (EventKeyboard).
constexpr const char* keyboardEventType = "qv::keyboard";
/// Sent by the input manager for every click, held button and move of the pointer (EventMouse).
constexpr const char* mouseEventType = "qv::mouse";

/// Files and window.
constexpr const char* logFileName = "quorvel.log";
/// The window's class (WM_CLASS) is named after its title when the window opens, and docks match it
/// to the desktop entry's StartupWMClass: the two change together.
constexpr const char* windowTitle = "Quorvel";
/// The font the graphics manager loads unless told another (GraphicsManager::setFontFile).
constexpr const char* fontFileName = "qv-font.ttf";

/// The most read from one file of each kind: far beyond any real one, well within memory.
constexpr long long maxFontFileBytes = 64LL << 20;
/// The most read of a sprite file.
constexpr long long maxSpriteFileBytes = 16LL << 20;
/// The most read of a sound file.
constexpr long long maxSoundFileBytes = 64LL << 20;
/// Music is streamed while it plays, so only its size is bounded, not what is held in memory.
constexpr long long maxMusicFileBytes = 1LL << 30;

/// Sprite file keywords.
constexpr const char* framesKeyword = "frames";
/// Starts the line that gives the frames' width in cells.
constexpr const char* widthKeyword = "width";
/// Starts the line that gives the frames' height in cells.
constexpr const char* heightKeyword = "height";
/// Starts the line that gives the characters' colour name, or the custom keyword.
constexpr const char* charColorKeyword = "charcolor";
/// Starts the line that gives the cells' background colour name, or the custom keyword.
constexpr const char* tileColorKeyword = "tilecolor";
/// The line between a frame's characters and its colour digits (custom colours only).
constexpr const char* breakKeyword = "break";
/// The line that ends each frame.
constexpr const char* endKeyword = "end";
/// The last line of a sprite file.
constexpr const char* eofKeyword = "eof";
/// Instead of a colour name: the frame's lines are followed by one colour digit per cell.
constexpr const char* customColorKeyword = "custom";
/// What ResourceManager::readLineStr returns for a line it could not read.
constexpr const char* readErrorValue = "error";

} // namespace qv
