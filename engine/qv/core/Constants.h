#pragma once

// Values the whole engine shares: table sizes, timing, event type names, file names and the
// keywords of the sprite file format.

namespace qv {

/// Game loop.
constexpr int frameTimeMs = 33;

/// Fixed-size storage.
constexpr int objectListCapacity = 5000;
constexpr int maxEventTypes = 100;
constexpr int maxSubscriptions = 100;
constexpr int maxSprites = 1000;
constexpr int maxSounds = 128;
constexpr int maxMusic = 128;

/// Drawing layers run from 0 (drawn first) to highestLayer (drawn last).
constexpr int highestLayer = 4;

/// Engine event type names.
constexpr const char* undefinedEventType = "qv::undefined";
constexpr const char* stepEventType = "qv::step";
constexpr const char* collisionEventType = "qv::collision";
constexpr const char* outEventType = "qv::out";
constexpr const char* viewEventType = "qv::view";
constexpr const char* keyboardEventType = "qv::keyboard";
constexpr const char* mouseEventType = "qv::mouse";

/// Files and window.
constexpr const char* logFileName = "quorvel.log";
/// The window's class (WM_CLASS) is named after its title when the window opens, and docks match it
/// to the desktop entry's StartupWMClass: the two change together.
constexpr const char* windowTitle = "Quorvel";
constexpr const char* fontFileName = "qv-font.ttf";

/// The most read from one file of each kind: far beyond any real one, well within memory.
constexpr long long maxFontFileBytes = 64LL << 20;
constexpr long long maxSpriteFileBytes = 16LL << 20;
constexpr long long maxSoundFileBytes = 64LL << 20;
/// Music is streamed while it plays, so only its size is bounded, not what is held in memory.
constexpr long long maxMusicFileBytes = 1LL << 30;

/// Sprite file keywords.
constexpr const char* framesKeyword = "frames";
constexpr const char* widthKeyword = "width";
constexpr const char* heightKeyword = "height";
constexpr const char* charColorKeyword = "charcolor";
constexpr const char* tileColorKeyword = "tilecolor";
constexpr const char* breakKeyword = "break";
constexpr const char* endKeyword = "end";
constexpr const char* eofKeyword = "eof";
constexpr const char* customColorKeyword = "custom";
constexpr const char* readErrorValue = "error";

} // namespace qv
