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

// Owns every sprite, sound and piece of music, found by label; the first loaded wins.
class ResourceManager : public Manager {
public:
    static ResourceManager& getInstance();
    ~ResourceManager() override;

    int startUp() override;
    // Deletes every sprite; sounds and music stay until program exit.
    void shutDown() override;

    // Reads a sprite file and registers it under label: 0, or -1 after logging why.
    int loadSprite(const std::string& filename, const std::string& label);
    Sprite* findSprite(const std::string& label) const;
    int getSpriteCount() const { return m_spriteCount; }

    int loadSound(const std::string& filename, const std::string& label);
    Sound* findSound(const std::string& label) const;
    int getSoundCount() const { return m_soundCount; }
    // Holds every playing sound (a looping engine, say) while the game is paused, and lets them go
    // on afterwards; music is not held.
    void pauseSounds();
    void resumeSounds();

    int loadMusic(const std::string& filename, const std::string& label);
    Music* findMusic(const std::string& label) const;
    int getMusicCount() const { return m_musicCount; }

    MasterVolume& getVolume() { return m_volume; }

    // The sprite file readers; lineCount is the caller's running line counter.
    int readLineInt(std::istream& stream, int& lineCount, const char* keyword);
    std::string readLineStr(std::istream& stream, int& lineCount, const char* keyword);
    Frame readFrame(std::istream& stream, int& lineCount, int width, int height, const std::string& charColor,
                    const std::string& tileColor);

private:
    ResourceManager();

    void deleteSprites();
    // The sprite of an open file, or null after the readers have logged why.
    Sprite* readSprite(std::istream& stream, int& lineCount);
    bool readClosingEof(std::istream& stream, int lineCount);
    // height lines of exactly width characters (digits only, if asked), appended to block.
    bool readFrameLines(std::istream& stream, int& lineCount, int width, int height, bool digitsOnly,
                        std::string& block);
    // One frame's colour digits: read when color is "custom", else the named colour's digit.
    bool readColorDigits(std::istream& stream, int& lineCount, int width, int height,
                         const std::string& color, std::size_t cellCount, std::string& digits);
    bool readBreak(std::istream& stream, int& lineCount);
    bool readFrameEnd(std::istream& stream, int& lineCount);

    Sprite* m_sprites[maxSprites] = {};
    int m_spriteCount = 0;
    // Sound and music players are heavy; they are created on first load, not at start.
    std::unique_ptr<Sound> m_sounds[maxSounds];
    int m_soundCount = 0;
    std::unique_ptr<Music> m_music[maxMusic];
    int m_musicCount = 0;
    MasterVolume m_volume;
};

} // namespace qv
