/*
 * Loads sprites, sounds and music into fixed tables and finds them again by label. A sprite file
 * is read whole into memory and parsed line by line: loadSprite passes the text to readSprite,
 * which takes the header lines and then has readFrame build each frame. A failure at any depth
 * travels up as a special return value, and the half-built sprite is dropped. Sounds and music
 * share one pair of templates. Sprites are raw pointers freed by deleteSprites, while the players
 * sit in unique_ptr slots that outlast startUp and shutDown; only entries below a table's count
 * are searched.
 */
#include <qv/resources/ResourceManager.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <iostream>
#include <sstream>

#include <qv/core/LogManager.h>
#include <qv/files/RegularFile.h>
#include <qv/resources/AudioDevice.h>
#include <qv/resources/ColorCode.h>

namespace qv {

namespace {

// No sane sprite line is longer; a longer one is measured in full but only this much is kept, so
// a file without line breaks cannot exhaust memory.
constexpr std::size_t maxKeptLineLength = 1 << 16;

// One line of a sprite file: its text (at most maxKeptLineLength characters of it) and its full
// length, the trailing carriage return already removed from both.
struct Line {
    std::string text;
    std::size_t length = 0;
};

// std::getline with a bound on what is kept: false when no character was left to read.
bool readLine(std::istream& stream, Line& line) {
    line.text.clear();
    line.length = 0;
    // The true keeps leading white space, which is part of a frame's picture. The sentry also
    // fails, and sets failbit, when an earlier call has already reached the end of the stream.
    std::istream::sentry sentry(stream, true);
    if (!sentry) {
        return false;
    }
    std::streambuf* const buffer = stream.rdbuf();
    bool endsWithReturn = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading straight from the buffer leaves the stream's flags to be set by hand. An end
            // after some characters sets eofbit alone, so a last line without a line break still
            // counts; an end with nothing read adds failbit.
            stream.setstate(line.length == 0 ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            break;
        }
        if (c == '\n') {
            break;
        }
        // Overwritten by each character, so only a carriage return right before the line's end is
        // removed; one further inside stays in the text.
        endsWithReturn = c == '\r';
        if (line.text.size() < maxKeptLineLength) {
            line.text.push_back(static_cast<char>(c));
        }
        ++line.length;
    }
    // An empty line also has length 0 but leaves failbit unset, so it is returned as a line and
    // not taken for the end.
    if (line.length == 0 && stream.fail()) {
        return false;
    }
    if (endsWithReturn) {
        --line.length;
        // The text holds the carriage return only if it fitted. With 65535 characters before it,
        // the text has 65536 and loses one; with 65536 before it, the return was never kept and
        // the text stays as it is.
        if (line.text.size() > line.length) {
            line.text.pop_back();
        }
    }
    return true;
}

// Narrows a length for the %d of a log message, saturating at INT_MAX.
int lengthOf(const Line& line) {
    return line.length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(line.length);
}

// A text shorter than the keyword compares unequal, so it needs no length test of its own.
bool startsWith(const std::string& text, const char* keyword) {
    return text.compare(0, std::strlen(keyword), keyword) == 0;
}

// The value of a keyword line: everything after the keyword and one separator character. A
// keyword alone on its line has an empty value.
std::string valueOf(const std::string& text, const char* keyword) {
    // The separator is skipped whatever character it is: after a keyword of six characters the
    // value starts at index 7.
    const std::size_t start = std::strlen(keyword) + 1;
    return start < text.size() ? text.substr(start) : std::string();
}

// Decimal with optional leading white space and sign, up to the first non-digit; no digits read
// as 0 and values beyond int saturate instead of overflowing.
int parseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication far inside long long, however
        // many digits follow. The bound is one above INT_MAX, 2147483648, so that "-2147483648"
        // still comes out exactly; without a minus sign the same value is cut to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// readSprite lets only these values through, so a name that reaches readColorDigits from there has
// passed isColorName.
bool isColorValue(const std::string& value) {
    return value == customColorKeyword || isColorName(value);
}

// How a table's refusals are told in the log: the loading function and the kind of player.
struct TableNames {
    const char* loader;
    const char* kind;
};

// Sounds and music are kept alike: a fixed table filled in loading order, each player made the
// first time its slot is used and kept for the next load into it, a failed load leaving the slot
// to the next one. load is the player's own loading function.
template <typename Player, std::size_t capacity>
int loadLabelled(std::unique_ptr<Player> (&table)[capacity], int& count, int (Player::*load)(const std::string&),
                 TableNames names, const std::string& filename, const std::string& label) {
    LogManager& log = LogManager::getInstance();
    if (count == static_cast<int>(capacity)) {
        log.logMessage("ResourceManager::%s(): Error! %s array full.", names.loader, names.kind);
        return -1;
    }
    // The slot at count is the first one not in use. It may already hold a player, from a failed
    // load or from before startUp reset the count, and that player is then loaded anew.
    std::unique_ptr<Player>& entry = table[count];
    if (!entry) {
        entry = std::make_unique<Player>();
    }
    if (((*entry).*load)(filename) != 0) {
        log.logMessage("ResourceManager::%s(): Error! Unable to load from file \"%s\".", names.loader,
                       filename.c_str());
        return -1;
    }
    // The label is set and the count raised only after a good load, so a lookup never meets a slot
    // whose load failed. A label already in use is accepted, but findLabelled keeps returning the
    // earlier entry.
    entry->setLabel(label);
    ++count;
    return 0;
}

// The first of the table's count players with the label, or null.
template <typename Player, std::size_t capacity>
Player* findLabelled(const std::unique_ptr<Player> (&table)[capacity], int count, const std::string& label) {
    for (int i = 0; i < count; ++i) {
        // No null test is needed: loadLabelled fills a slot before it raises the count past it.
        if (table[i]->getLabel() == label) {
            return table[i].get();
        }
    }
    return nullptr;
}

} // namespace

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

ResourceManager::ResourceManager() {
    setTypeName("ResourceManager");
}

// The sprites are raw pointers and must be deleted here; the sound and music slots free their
// players themselves.
ResourceManager::~ResourceManager() {
    deleteSprites();
}

int ResourceManager::startUp() {
    if (isStarted()) {
        return 0;
    }
    // Sprites loaded before a start would otherwise be lost to the reset count.
    deleteSprites();
    // Only the counts go back to 0. The players stay in their slots, and later loads take them
    // over in order.
    m_soundCount = 0;
    m_musicCount = 0;
    // Asked now, so that what the audio library says of a missing device is among the start's lines.
    AudioDevice::isAvailable();
    setStarted(true);
    return 0;
}

// The sound and music counts are left alone, so findSound and findMusic still answer until the
// next startUp.
void ResourceManager::shutDown() {
    deleteSprites();
    setStarted(false);
}

// Pointers handed out by findSprite dangle after this. Clearing the slots and the count makes a
// second call harmless, as when shutDown is followed by the destructor.
void ResourceManager::deleteSprites() {
    for (int i = 0; i < m_spriteCount; ++i) {
        delete m_sprites[i];
        m_sprites[i] = nullptr;
    }
    m_spriteCount = 0;
}

int ResourceManager::loadSprite(const std::string& filename, const std::string& label) {
    LogManager& log = LogManager::getInstance();
    if (m_spriteCount == maxSprites) {
        log.logMessage("ResourceManager::loadSprite(): Error! Sprite array full.");
        return -1;
    }
    // Read whole and parsed from memory: a read error cannot strike half-way through the parse.
    std::string content;
    std::string failure;
    if (!RegularFile::readWhole(filename, maxSpriteFileBytes, content, failure)) {
        std::cout << "Error! Unable to open file " << filename << "." << std::endl;
        log.logMessage("ResourceManager::loadSprite(): Error! Unable to open file.");
        log.logMessage("ResourceManager::loadSprite(): Error! \"%s\" %s.", filename.c_str(), failure.c_str());
        return -1;
    }
    std::istringstream file(content);
    int lineCount = 0;
    Sprite* const sprite = readSprite(file, lineCount);
    if (sprite == nullptr) {
        log.logMessage("ResourceManager::loadSprite(): Failed to load sprite from \"%s\".", filename.c_str());
        return -1;
    }
    // From here the table owns the sprite. The count moves only now, so a failed load uses up no
    // slot.
    sprite->setLabel(label);
    m_sprites[m_spriteCount++] = sprite;
    return 0;
}

// The order of the header lines is fixed: frames, width, height, character colour, tile colour.
// After the frames, one closing line must follow.
Sprite* ResourceManager::readSprite(std::istream& stream, int& lineCount) {
    const int frames = readLineInt(stream, lineCount, framesKeyword);
    // No sprite holds a negative number of frames.
    if (frames < 0) {
        return nullptr;
    }
    const int width = readLineInt(stream, lineCount, widthKeyword);
    if (width == -1) {
        return nullptr;
    }
    const int height = readLineInt(stream, lineCount, heightKeyword);
    if (height == -1) {
        return nullptr;
    }
    const std::string charColor = readLineStr(stream, lineCount, charColorKeyword);
    if (!isColorValue(charColor)) {
        return nullptr;
    }
    const std::string tileColor = readLineStr(stream, lineCount, tileColorKeyword);
    if (!isColorValue(tileColor)) {
        return nullptr;
    }
    // Held by a unique_ptr so that each early return below frees the sprite with the frames it has
    // so far.
    auto sprite = std::make_unique<Sprite>(frames);
    sprite->setWidth(width);
    sprite->setHeight(height);
    for (int i = 0; i < frames; ++i) {
        const Frame frame = readFrame(stream, lineCount, width, height, charColor, tileColor);
        // The empty frame is how readFrame reports failure, so one bad frame rejects the whole
        // file.
        if (frame.isEmpty()) {
            return nullptr;
        }
        // The result can be ignored: the capacity equals frames, and the loop pushes no more than
        // that. With 0 frames the loop is skipped and the closing line must come at once.
        sprite->pushFrame(frame);
    }
    if (!readClosingEof(stream, lineCount)) {
        return nullptr;
    }
    // Ownership passes to loadSprite, which stores the pointer in m_sprites.
    return sprite.release();
}

bool ResourceManager::readClosingEof(std::istream& stream, int lineCount) {
    LogManager& log = LogManager::getInstance();
    Line line;
    if (!readLine(stream, line)) {
        log.logMessage("ResourceManager::loadSprite(): Error! Could not find eof.");
        return false;
    }
    if (line.text != eofKeyword || line.length != line.text.size()) {
        log.logMessage("ResourceManager::loadSprite(): Error! Line %d, expected %s but found %s.",
                       lineCount + 1, eofKeyword, line.text.c_str());
        return false;
    }
    return true;
}

Sprite* ResourceManager::findSprite(const std::string& label) const {
    for (int i = 0; i < m_spriteCount; ++i) {
        if (m_sprites[i]->getLabel() == label) {
            return m_sprites[i];
        }
    }
    return nullptr;
}

int ResourceManager::loadSound(const std::string& filename, const std::string& label) {
    // The table's size is deduced as the template's capacity, so the full-table test follows the
    // array's declaration.
    return loadLabelled(m_sounds, m_soundCount, &Sound::loadSound, {"loadSound", "Sound"}, filename, label);
}

Sound* ResourceManager::findSound(const std::string& label) const {
    return findLabelled(m_sounds, m_soundCount, label);
}

void ResourceManager::pauseSounds() {
    for (int i = 0; i < m_soundCount; ++i) {
        // Sound::pause skips sounds that are not playing, so resumeSounds later wakes only those
        // that were held.
        m_sounds[i]->pause();
    }
}

void ResourceManager::resumeSounds() {
    for (int i = 0; i < m_soundCount; ++i) {
        m_sounds[i]->resume();
    }
}

int ResourceManager::loadMusic(const std::string& filename, const std::string& label) {
    return loadLabelled(m_music, m_musicCount, &Music::loadMusic, {"loadMusic", "Music"}, filename, label);
}

Music* ResourceManager::findMusic(const std::string& label) const {
    return findLabelled(m_music, m_musicCount, label);
}

int ResourceManager::readLineInt(std::istream& stream, int& lineCount, const char* keyword) {
    LogManager& log = LogManager::getInstance();
    // good() is already false once a last line without a line break has been read, so that case is
    // reported here. The eof message below is for a stream that ended right after a line break, or
    // was empty.
    if (!stream.good()) {
        log.logMessage("ResourceManager::readLineInt(): Error! File not good.");
        return -1;
    }
    Line line;
    if (!readLine(stream, line)) {
        log.logMessage("ResourceManager::readLineInt(): Error! Found eof, expected %s.", keyword);
        return -1;
    }
    if (!startsWith(line.text, keyword)) {
        log.logMessage("ResourceManager::readLineInt(): Error! Found %s, expected %s.",
                       line.text.substr(0, std::strlen(keyword)).c_str(), keyword);
        return -1;
    }
    ++lineCount;
    // A value without digits gives 0, and "12ab" gives 12. A line that really says -1 looks the
    // same as a failure to the caller.
    return parseInt(valueOf(line.text, keyword));
}

std::string ResourceManager::readLineStr(std::istream& stream, int& lineCount, const char* keyword) {
    LogManager& log = LogManager::getInstance();
    if (!stream.good()) {
        log.logMessage("ResourceManager::readLineStr(): Error! File not good.");
        return readErrorValue;
    }
    Line line;
    if (!readLine(stream, line)) {
        log.logMessage("ResourceManager::readLineStr(): Error! Found eof, expected %s.", keyword);
        return readErrorValue;
    }
    if (!startsWith(line.text, keyword)) {
        log.logMessage("ResourceManager::readLineStr(): Error! Found %s, expected %s.", line.text.c_str(),
                       keyword);
        return readErrorValue;
    }
    ++lineCount;
    return valueOf(line.text, keyword);
}

// The order within a frame is characters, break, foreground digits, break, background digits, end,
// where the digits and their breaks appear only for custom colours. A frame of height 2 takes 3
// lines with two named colours, 6 with one custom colour and 9 with two.
Frame ResourceManager::readFrame(std::istream& stream, int& lineCount, int width, int height,
                                 const std::string& charColor, const std::string& tileColor) {
    if (!stream.good()) {
        LogManager::getInstance().logMessage("ResourceManager::readFrame(): Error! File not good.");
        return Frame();
    }
    std::string characters;
    if (!readFrameLines(stream, lineCount, width, height, false, characters)) {
        return Frame();
    }
    const bool customForeground = charColor == customColorKeyword;
    const bool customBackground = tileColor == customColorKeyword;
    if ((customForeground || customBackground) && !readBreak(stream, lineCount)) {
        return Frame();
    }
    std::string foreground;
    // The cell count is taken from the characters just read, so the file's width and height need
    // not be multiplied.
    if (!readColorDigits(stream, lineCount, width, height, charColor, characters.size(), foreground)) {
        return Frame();
    }
    // A second break separates the two digit blocks. When only the background is custom, the break
    // read above already stands before its digits.
    if (customForeground && customBackground && !readBreak(stream, lineCount)) {
        return Frame();
    }
    std::string background;
    if (!readColorDigits(stream, lineCount, width, height, tileColor, characters.size(), background)) {
        return Frame();
    }
    if (!readFrameEnd(stream, lineCount)) {
        return Frame();
    }
    return Frame(width, height, characters, foreground, background);
}

bool ResourceManager::readFrameLines(std::istream& stream, int& lineCount, int width, int height,
                                     bool digitsOnly, std::string& block) {
    LogManager& log = LogManager::getInstance();
    Line line;
    for (int row = 0; row < height; ++row) {
        if (!readLine(stream, line)) {
            log.logMessage("ResourceManager::readFrame(): Error! Found eof, expected frame line.");
            return false;
        }
        ++lineCount;
        // Tested before the width, so a file that stops too early is reported as such and not as a
        // line of wrong width. A picture row therefore cannot consist of just this keyword.
        if (line.text == eofKeyword && line.length == line.text.size()) {
            log.logMessage("ResourceManager::readFrame(): Error! Line %d. Expected frame line, found %s.",
                           lineCount, eofKeyword);
            return false;
        }
        // A negative width must be caught before the cast, which would turn it into a huge
        // unsigned number. The full length is compared, not that of the kept text.
        if (width < 0 || line.length != static_cast<std::size_t>(width)) {
            log.logMessage("ResourceManager::readFrame(): Error! Line %d. Line width %d, expected %d.",
                           lineCount, lengthOf(line), width);
            return false;
        }
        const std::size_t wrong = digitsOnly ? line.text.find_first_not_of("0123456789") : std::string::npos;
        if (wrong != std::string::npos) {
            log.logMessage(
                "ResourceManager::readFrame(): Error! Line %d. Found %s, expected number from 0 - 9 "
                "inclusive.",
                lineCount, line.text.substr(wrong).c_str());
            return false;
        }
        // Rows are joined without separators: a frame 3 wide and 2 high gives 6 characters, with
        // column 1 of row 1 at index 4. A height of 0 or less reads no line and appends nothing.
        block += line.text;
    }
    return true;
}

bool ResourceManager::readColorDigits(std::istream& stream, int& lineCount, int width, int height,
                                      const std::string& color, std::size_t cellCount, std::string& digits) {
    // A named colour takes no lines from the file; its digit is repeated once per cell, so both
    // kinds yield the same form of string.
    if (color != customColorKeyword) {
        digits.assign(cellCount, colorToDigit(colorFromName(color)));
        return true;
    }
    return readFrameLines(stream, lineCount, width, height, true, digits);
}

bool ResourceManager::readBreak(std::istream& stream, int& lineCount) {
    LogManager& log = LogManager::getInstance();
    Line line;
    if (!readLine(stream, line)) {
        log.logMessage("ResourceManager::readFrame(): Error! Found eof, expected break.");
        return false;
    }
    ++lineCount;
    // The whole line must match, so a trailing space is refused, unlike in the header lines, where
    // only the start is compared.
    if (line.text != breakKeyword || line.length != line.text.size()) {
        log.logMessage("ResourceManager::readFrame(): Error! Line %d. Expected %s, found %s.", lineCount,
                       breakKeyword, line.text.c_str());
        return false;
    }
    return true;
}

bool ResourceManager::readFrameEnd(std::istream& stream, int& lineCount) {
    LogManager& log = LogManager::getInstance();
    Line line;
    if (!readLine(stream, line)) {
        log.logMessage("ResourceManager::readFrame(): Error! Found eof, expected %s.", endKeyword);
        return false;
    }
    ++lineCount;
    // A frame with more rows than the declared height is caught here, since its extra row stands
    // where the end keyword is due.
    if (line.text != endKeyword || line.length != line.text.size()) {
        log.logMessage("ResourceManager::readFrame(): Error! Line %d. Expected %s.", lineCount, endKeyword);
        return false;
    }
    return true;
}

} // namespace qv
