#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

#include <qv/core/Constants.h>
#include <qv/core/Manager.h>
#include <qv/resources/Frame.h>
#include <qv/resources/MasterVolume.h>
#include <qv/resources/Music.h>
#include <qv/resources/Sound.h>
#include <qv/resources/Sprite.h>

namespace qv {

/// Owns every sprite, sound and piece of music, found by label; the first loaded wins.
class ResourceManager : public Manager {
public:
    /// The one resource manager, created on the first call and living until the program ends.
    static ResourceManager& getInstance();
    ~ResourceManager() override;

    /// 0 always; forgets what was loaded before it (sprites deleted, sounds and music no longer found) and
    /// asks once whether there is an audio device. Calling it again while started changes nothing.
    int startUp() override;
    /// Deletes every sprite; sounds and music stay until program exit.
    void shutDown() override;

    /// Reads a sprite file and registers it under label: 0, or -1 after logging why.
    int loadSprite(const std::string& filename, const std::string& label);
    /// The sprite loaded under label, still owned by the manager (until shutDown); null when none is.
    Sprite* findSprite(const std::string& label) const;
    /// How many sprites are loaded, at most maxSprites.
    int getSpriteCount() const { return m_spriteCount; }

    /// Loads a sound file and registers it under label: 0, or -1 after logging why (the table is full, the
    /// file refused or unreadable). The manager owns the sound.
    int loadSound(const std::string& filename, const std::string& label);
    /// The sound loaded under label, owned by the manager; null when none is.
    Sound* findSound(const std::string& label) const;
    /// How many sounds are loaded.
    int getSoundCount() const { return m_soundCount; }
    /// Holds every playing sound (a looping engine, say) while the game is paused, and lets them go
    /// on afterwards; music is not held.
    void pauseSounds();
    /// Lets the sounds held by pauseSounds go on from where they were.
    void resumeSounds();

    /// Opens a music file and registers it under label: 0, or -1 after logging why (the table is full, the
    /// file refused or unreadable). The manager owns the music.
    int loadMusic(const std::string& filename, const std::string& label);
    /// The music loaded under label, owned by the manager; null when none is.
    Music* findMusic(const std::string& label) const;
    /// How many pieces of music are loaded.
    int getMusicCount() const { return m_musicCount; }

    /// The loudness of everything played, as the player set it.
    MasterVolume& getVolume() { return m_volume; }

    /// The sprite file readers; lineCount is the caller's running line counter.
    int readLineInt(std::istream& stream, int& lineCount, const char* keyword);
    /// The value after keyword on the next line (counted in lineCount); readErrorValue after logging why when
    /// the stream is bad, ended, or the line starts otherwise.
    std::string readLineStr(std::istream& stream, int& lineCount, const char* keyword);
    /// The next frame of width by height characters, and the colour digits that follow it when charColor or
    /// tileColor is the custom keyword; the empty frame after logging why when the lines are missing or of
    /// the wrong width.
    Frame readFrame(std::istream& stream, int& lineCount, int width, int height, const std::string& charColor,
                    const std::string& tileColor);

private:
    ResourceManager();

    void deleteSprites();
    /// The sprite of an open file, or null after the readers have logged why.
    Sprite* readSprite(std::istream& stream, int& lineCount);
    bool readClosingEof(std::istream& stream, int lineCount);
    /// height lines of exactly width characters (digits only, if asked), appended to block.
    bool readFrameLines(std::istream& stream, int& lineCount, int width, int height, bool digitsOnly,
                        std::string& block);
    /// One frame's colour digits: read when color is "custom", else the named colour's digit.
    bool readColorDigits(std::istream& stream, int& lineCount, int width, int height,
                         const std::string& color, std::size_t cellCount, std::string& digits);
    bool readBreak(std::istream& stream, int& lineCount);
    bool readFrameEnd(std::istream& stream, int& lineCount);

    Sprite* m_sprites[maxSprites] = {};
    int m_spriteCount = 0;
    /// Sound and music players are heavy; they are created on first load, not at start.
    std::unique_ptr<Sound> m_sounds[maxSounds];
    int m_soundCount = 0;
    std::unique_ptr<Music> m_music[maxMusic];
    int m_musicCount = 0;
    MasterVolume m_volume;
};

} // namespace qv
