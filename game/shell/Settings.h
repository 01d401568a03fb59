#pragma once

#include <string>

// What the player chose about the game's window, colours and sound, kept between runs in "settings.txt"
// (SettingsText, SettingsFile). The defaults are a new player's.
struct Settings {
    bool fullscreen = false;
    // 0 (silent) to 100 (loudest).
    int volume = 100;
    bool muted = false;
    // The name of one of the engine's palettes (qv::Palette).
    std::string palette = "standard";

    bool operator==(const Settings& other) const {
        return fullscreen == other.fullscreen && volume == other.volume && muted == other.muted &&
               palette == other.palette;
    }
    bool operator!=(const Settings& other) const { return !(*this == other); }
};
