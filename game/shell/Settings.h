#pragma once

#include <string>

#include <qv/graphics/Palette.h>

// What the player chose about the game's window, colours and sound, kept between runs in "settings.txt"
// (SettingsText, SettingsFile). The defaults are a new player's.
struct Settings {
    bool fullscreen = false;
    // 0 (silent) to 100 (loudest).
    int volume = 100;
    bool muted = false;
    // The name of one of the engine's palettes.
    std::string palette = qv::Palette::standard().getName();

    bool operator==(const Settings& other) const {
        return fullscreen == other.fullscreen && volume == other.volume && muted == other.muted &&
               palette == other.palette;
    }
    bool operator!=(const Settings& other) const { return !(*this == other); }
};
