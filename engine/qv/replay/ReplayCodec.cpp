/*
 * Turns a Replay into bytes and back: a header with magic, version and body length, then the body,
 * then a checksum over all before it. encode builds the body first and wraps it; decode checks the
 * wrapping before it reads the body. Frames are stored as differences: writer and reader both work
 * out through impliedBy what the frame before and the new events lead to, and both move a Cursor
 * the same way, so a change on one side needs its match on the other. encode clamps many values to
 * ranges that decode enforces.
 */
#include <qv/replay/ReplayCodec.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qv {

// Before C++17 a static constexpr array needs this definition once its address is used, as encode
// and decode do.
constexpr char ReplayCodec::magic[];

namespace {

// The magic, 2 bytes of format version and 4 bytes of body length.
constexpr std::size_t headerBytes = ReplayCodec::magicBytes + 2 + 4;
// The checksum, written after the body.
constexpr std::size_t trailerBytes = 4;

// The first byte of a frame: either a run of repeats, or the bits of what changed.
constexpr std::uint8_t runRecord = 0x80;
constexpr std::uint8_t keysChanged = 0x01;
constexpr std::uint8_t buttonsChanged = 0x02;
constexpr std::uint8_t cellChanged = 0x04;
constexpr std::uint8_t focusToggled = 0x08;
constexpr std::uint8_t pauseToggled = 0x10;
constexpr std::uint8_t hasEvents = 0x20;
// The one event is the pointer's move, the commonest frame of all: its cell follows at once.
constexpr std::uint8_t pointerMoved = 0x40;
// The seven bits above together. With the top bit set only the exact byte 0x80 is accepted, as a
// run of repeats; 0x81 is refused.
constexpr std::uint8_t knownChanges = 0x7f;

// Folds the sign into the lowest bit, so small numbers of either sign make short varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t unzigzag(std::uint64_t value) {
    // The lowest bit picks the mask: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

int clampCell(int cell) {
    // Clamped when written, because the reader refuses a cell beyond maxCell on either side.
    return std::max(-ReplayCodec::maxCell, std::min(cell, ReplayCodec::maxCell));
}

// The key code and button as the format carries them: a key from -1 (unknown) to 126, a button 0 to 7.
int storedKey(int code) {
    return std::max(-1, std::min(code, InputFrame::keySlots - 2));
}

int storedButton(int code) {
    return std::max(0, std::min(code, InputFrame::buttonSlots - 1));
}

bool isKeyKind(RecordedEvent::Kind kind) {
    return kind == RecordedEvent::Kind::keyPressed || kind == RecordedEvent::Kind::keyReleased;
}

bool isButtonKind(RecordedEvent::Kind kind) {
    return kind == RecordedEvent::Kind::buttonPressed || kind == RecordedEvent::Kind::buttonReleased;
}

// Builds the bytes in memory, with numbers of fixed size written lowest byte first.
class Writer {
public:
    void byte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value) {
        byte(static_cast<std::uint8_t>(value));
        byte(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    // Seven bits to a byte, lowest first; the top bit says that more follow. 300 becomes 0xAC
    // 0x02, and a value below 128 takes one byte.
    void varint(std::uint64_t value) {
        while (value >= 0x80) {
            byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        byte(static_cast<std::uint8_t>(value));
    }
    void signedVarint(std::int64_t value) { varint(zigzag(value)); }
    void text(const std::string& value) {
        // The length goes first, since the text has no end mark.
        varint(value.size());
        m_bytes += value;
    }
    std::string& bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads within [begin, end); the first failure sticks and every later read yields zero.
class Reader {
public:
    // Keeps a reference to bytes, which must outlive the reader; end must not lie beyond their
    // size.
    Reader(const std::string& bytes, std::size_t begin, std::size_t end)
        : m_bytes(bytes), m_position(begin), m_end(end) {}

    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    bool atEnd() const { return m_position >= m_end; }
    void fail(const std::string& why) {
        // The first reason is kept, as later failures may only follow from the zeros that failed
        // reads return.
        if (m_failure.empty()) {
            m_failure = why;
        }
    }

    std::uint8_t byte() {
        // Once failed, the position no longer moves; the call to fail then changes nothing.
        if (failed() || m_position >= m_end) {
            fail("the body ends inside a record");
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_position++]);
    }
    std::uint32_t u32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        }
        return value;
    }
    // At most 10 bytes, the shortest form only, so that every value has one encoding.
    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t next = byte();
            if (failed()) {
                return 0;
            }
            // Nine bytes carry 63 bits, so the tenth has room for one more: only 0 or 1 can pass
            // here.
            if (shift == 63 && next > 1) {
                fail("a number is too large");
                return 0;
            }
            value |= static_cast<std::uint64_t>(next & 0x7f) << shift;
            if ((next & 0x80) == 0) {
                // A last byte of 0 adds nothing: 0x80 0x00 would be a second way to write 0. A
                // single 0x00 is the proper one.
                if (next == 0 && shift > 0) {
                    fail("a number is not in its shortest form");
                    return 0;
                }
                return value;
            }
        }
        fail("a number is too long");
        return 0;
    }
    std::int64_t signedVarint() { return unzigzag(varint()); }
    std::string text(std::size_t cap) {
        const std::uint64_t size = varint();
        // The size is held against the bytes left instead of being added to the position, so a
        // huge one cannot wrap around.
        if (size > cap || size > m_end - m_position) {
            fail("the game version is too long");
            return "";
        }
        std::string value = m_bytes.substr(m_position, static_cast<std::size_t>(size));
        m_position += static_cast<std::size_t>(size);
        return value;
    }

private:
    const std::string& m_bytes;
    std::size_t m_position;
    std::size_t m_end;
    std::string m_failure;
};

// Where the pointer's events are written from: the cell of the last mouse event.
struct Cursor {
    // Both sides start at cell 0, 0. Between frames the cursor stands at the last written frame's
    // pointer cell, and within a frame each pointer event moves it.
    std::int64_t x = 0;
    std::int64_t y = 0;
};

void writeEvent(Writer& out, const RecordedEvent& event, Cursor& cursor) {
    const std::uint8_t kind = static_cast<std::uint8_t>(event.kind);
    if (isKeyKind(event.kind)) {
        // The kind takes the lowest three bits and the modifiers the next four, leaving the top
        // bit clear: modifiers 5 add 0x28.
        out.byte(static_cast<std::uint8_t>(kind | ((event.modifiers & 0x0f) << 3)));
        // Shifted by one so that the unknown key, -1, is stored as 0 and key 126 as 127.
        out.byte(static_cast<std::uint8_t>(storedKey(event.code) + 1));
        return;
    }
    out.byte(kind);
    if (isButtonKind(event.kind)) {
        out.byte(static_cast<std::uint8_t>(storedButton(event.code)));
    }
    if (isButtonKind(event.kind) || event.kind == RecordedEvent::Kind::mouseMoved) {
        const int x = clampCell(event.cellX);
        const int y = clampCell(event.cellY);
        // As a difference a short move stays small: from cell 40, 12 to 41, 12 the bytes are 2 and
        // 0.
        out.signedVarint(x - cursor.x);
        out.signedVarint(y - cursor.y);
        // The clamped cell is kept, not the event's own, because it is the one the reader will
        // have.
        cursor = Cursor{x, y};
    }
}

bool readCell(Reader& in, Cursor& cursor, int& x, int& y) {
    const std::int64_t newX = cursor.x + in.signedVarint();
    const std::int64_t newY = cursor.y + in.signedVarint();
    // Checked before the cursor moves, since a failed read yields 0 and would look like no
    // movement.
    if (in.failed()) {
        return false;
    }
    if (newX < -ReplayCodec::maxCell || newX > ReplayCodec::maxCell || newY < -ReplayCodec::maxCell ||
        newY > ReplayCodec::maxCell) {
        in.fail("a pointer cell lies out of range");
        return false;
    }
    cursor = Cursor{newX, newY};
    x = static_cast<int>(newX);
    y = static_cast<int>(newY);
    return true;
}

bool readEvent(Reader& in, RecordedEvent& event, Cursor& cursor) {
    const std::uint8_t first = in.byte();
    const int kind = first & 0x07;
    // At the end of the body byte() returns 0, which is no kind either; the reason set by byte()
    // stays.
    if (in.failed() || kind < 1 || kind > RecordedEvent::lastKind) {
        in.fail("an event of an unknown kind");
        return false;
    }
    event = RecordedEvent{};
    event.kind = static_cast<RecordedEvent::Kind>(kind);
    if (isKeyKind(event.kind)) {
        // The top bit has no use in a key event. With it refused, the shift below leaves at most
        // 15, the four modifier bits.
        if ((first & 0x80) != 0) {
            in.fail("an event of an unknown kind");
            return false;
        }
        event.modifiers = static_cast<std::uint8_t>(first >> 3);
        const std::uint8_t code = in.byte();
        if (code >= InputFrame::keySlots) {
            in.fail("a key code out of range");
            return false;
        }
        // Undoes the writer's shift: 0 becomes -1, the unknown key.
        event.code = static_cast<int>(code) - 1;
        return !in.failed();
    }
    // Events other than keys carry nothing beside the kind in this byte, so any further bit is
    // refused.
    if (first != kind) {
        in.fail("an event of an unknown kind");
        return false;
    }
    if (isButtonKind(event.kind)) {
        event.code = in.byte();
        if (event.code >= InputFrame::buttonSlots) {
            in.fail("a mouse button out of range");
            return false;
        }
    }
    if (isButtonKind(event.kind) || event.kind == RecordedEvent::Kind::mouseMoved) {
        return readCell(in, cursor, event.cellX, event.cellY);
    }
    // The focus events end here, as they consist of the kind's byte alone.
    return !in.failed();
}

// What a frame's events imply for the state read after them: a key or button pressed is down, a
// released one up, the pointer where the last event put it (cursor), focus as the last focus
// event left it. Only the differences from this are written.
InputFrame impliedBy(const InputFrame& last, const std::vector<RecordedEvent>& events, const Cursor& cursor) {
    // Starts from the frame before, so whatever the events do not touch, the pause included, is
    // implied to stay.
    InputFrame implied = last;
    implied.events.clear();
    for (const RecordedEvent& event : events) {
        switch (event.kind) {
        case RecordedEvent::Kind::keyPressed:
        case RecordedEvent::Kind::keyReleased:
            // Goes by the stored code, as the reader has no other; otherwise the two sides would
            // imply different states. An unknown key, -1, has no slot to change.
            if (storedKey(event.code) >= 0) {
                implied.keys[static_cast<std::size_t>(storedKey(event.code))] =
                    event.kind == RecordedEvent::Kind::keyPressed;
            }
            break;
        case RecordedEvent::Kind::buttonPressed:
        case RecordedEvent::Kind::buttonReleased: {
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << storedButton(event.code));
            implied.buttons = static_cast<std::uint8_t>(event.kind == RecordedEvent::Kind::buttonPressed
                                                            ? implied.buttons | bit
                                                            : implied.buttons & ~bit);
            break;
        }
        case RecordedEvent::Kind::lostFocus:
        case RecordedEvent::Kind::gainedFocus:
            implied.focus = event.kind == RecordedEvent::Kind::gainedFocus;
            break;
        // Nothing to do, because the cursor has already followed the move.
        case RecordedEvent::Kind::mouseMoved:
            break;
        }
    }
    // Without a pointer event in this frame this is still the cell of the frame before.
    implied.cellX = static_cast<int>(cursor.x);
    implied.cellY = static_cast<int>(cursor.y);
    return implied;
}

// frame's events, then how its state differs from what they imply; last is the frame before.
void writeChanges(Writer& out, const InputFrame& last, const InputFrame& frame, Cursor& cursor) {
    // The reader refuses more events than this, so the rest are left out. What those did to keys,
    // buttons or focus is still written, as a difference from the implied state.
    const std::size_t eventCount = std::min(frame.events.size(), ReplayCodec::maxEventsPerFrame);
    // Kept apart because the flags come first in the output, but can be worked out only after the
    // events have moved the cursor.
    Writer events;
    for (std::size_t i = 0; i < eventCount; ++i) {
        writeEvent(events, frame.events[i], cursor);
    }
    const InputFrame implied = impliedBy(
        last, std::vector<RecordedEvent>(frame.events.begin(), frame.events.begin() + eventCount), cursor);
    const int cellX = clampCell(frame.cellX);
    const int cellY = clampCell(frame.cellY);
    std::uint8_t flags = 0;
    // A key pressed in this frame and still down when the state was read is implied already and
    // toggles nothing. If that press is the frame's only change, it takes 4 bytes: flags, a count
    // of 1 and two for the event.
    const std::bitset<InputFrame::keySlots> toggled = implied.keys ^ frame.keys;
    flags |= toggled.any() ? keysChanged : 0;
    flags |= implied.buttons != frame.buttons ? buttonsChanged : 0;
    flags |= (implied.cellX != cellX || implied.cellY != cellY) ? cellChanged : 0;
    flags |= implied.focus != frame.focus ? focusToggled : 0;
    // Held against last and not implied, as no event stands for a pause.
    flags |= last.paused != frame.paused ? pauseToggled : 0;
    const bool onlyMoved = eventCount == 1 && frame.events[0].kind == RecordedEvent::Kind::mouseMoved;
    // A single move sets pointerMoved in place of hasEvents; the reader refuses both together.
    flags |= onlyMoved ? pointerMoved : (eventCount > 0 ? hasEvents : 0);
    out.byte(flags);
    if ((flags & hasEvents) != 0) {
        out.varint(eventCount);
        out.bytes() += events.bytes();
    } else if (onlyMoved) {
        // The event without its kind's byte.
        out.bytes() += events.bytes().substr(1);
    }
    if ((flags & keysChanged) != 0) {
        out.varint(toggled.count());
        // Written in rising order, which the reader insists on.
        for (int key = 0; key < InputFrame::keySlots; ++key) {
            if (toggled[key]) {
                out.byte(static_cast<std::uint8_t>(key));
            }
        }
    }
    if ((flags & buttonsChanged) != 0) {
        // The whole set of buttons, not a difference.
        out.byte(frame.buttons);
    }
    if ((flags & cellChanged) != 0) {
        // Counted from the implied cell, that is, after the frame's own events.
        out.signedVarint(static_cast<std::int64_t>(cellX) - implied.cellX);
        out.signedVarint(static_cast<std::int64_t>(cellY) - implied.cellY);
    }
    // The next frame's differences start from the cell the reader will have, so it is the clamped
    // one.
    cursor = Cursor{cellX, cellY};
}

bool readChanges(Reader& in, std::uint8_t flags, const InputFrame& last, InputFrame& frame, Cursor& cursor) {
    if ((flags & ~knownChanges) != 0 || flags == 0) {
        in.fail(flags == 0 ? "a frame that changes nothing" : "a frame of an unknown kind");
        return false;
    }
    std::vector<RecordedEvent> events;
    // The writer sets only one of the two, and the order of their data would be undefined.
    if ((flags & hasEvents) != 0 && (flags & pointerMoved) != 0) {
        in.fail("a frame of an unknown kind");
        return false;
    }
    if ((flags & pointerMoved) != 0) {
        events.resize(1);
        events[0].kind = RecordedEvent::Kind::mouseMoved;
        if (!readCell(in, cursor, events[0].cellX, events[0].cellY)) {
            return false;
        }
    }
    if ((flags & hasEvents) != 0) {
        const std::uint64_t count = in.varint();
        // Tested before the resize, so a wrong count cannot ask for a huge vector.
        if (count == 0 || count > ReplayCodec::maxEventsPerFrame) {
            in.fail("a frame holds no events or too many");
            return false;
        }
        events.resize(static_cast<std::size_t>(count));
        for (RecordedEvent& event : events) {
            if (!readEvent(in, event, cursor)) {
                return false;
            }
        }
        // The writer gives a lone move the pointerMoved form; accepting this one too would allow
        // two encodings of one frame.
        if (count == 1 && events[0].kind == RecordedEvent::Kind::mouseMoved) {
            in.fail("a pointer's move that is not in its shortest form");
            return false;
        }
    }
    // Needs the cursor as the events left it, and must come before the changes below, which are
    // applied on top of it. The events are moved into the frame only after they have been used
    // here.
    frame = impliedBy(last, events, cursor);
    frame.events = std::move(events);
    if ((flags & keysChanged) != 0) {
        const std::uint64_t count = in.varint();
        if (count == 0 || count > InputFrame::keySlots) {
            in.fail("a frame toggles no keys or too many");
            return false;
        }
        // Starts at -1 so that key 0 can come first.
        int previous = -1;
        for (std::uint64_t i = 0; i < count; ++i) {
            const int key = in.byte();
            // Strictly rising, so no key can appear twice and be flipped back.
            if (key <= previous || key >= InputFrame::keySlots) {
                in.fail("the keys a frame toggles are out of order");
                return false;
            }
            frame.keys.flip(static_cast<std::size_t>(key));
            previous = key;
        }
    }
    if ((flags & buttonsChanged) != 0) {
        const std::uint8_t buttons = in.byte();
        // The flag promises a change, so the implied value is not accepted here.
        if (buttons == frame.buttons) {
            in.fail("a frame repeats its buttons");
            return false;
        }
        frame.buttons = buttons;
    }
    if ((flags & cellChanged) != 0) {
        const std::int64_t dx = in.signedVarint();
        const std::int64_t dy = in.signedVarint();
        // The writer leaves cellChanged out when the cell is as implied.
        if (dx == 0 && dy == 0) {
            in.fail("a frame moves the pointer nowhere");
            return false;
        }
        const Cursor cell{frame.cellX + dx, frame.cellY + dy};
        if (cell.x < -ReplayCodec::maxCell || cell.x > ReplayCodec::maxCell ||
            cell.y < -ReplayCodec::maxCell || cell.y > ReplayCodec::maxCell) {
            in.fail("a pointer cell lies out of range");
            return false;
        }
        frame.cellX = static_cast<int>(cell.x);
        frame.cellY = static_cast<int>(cell.y);
    }
    // Focus is toggled from its implied value, but the pause from the frame before, matching the
    // way writeChanges compares them.
    frame.focus ^= (flags & focusToggled) != 0;
    frame.paused = last.paused != ((flags & pauseToggled) != 0);
    cursor = Cursor{frame.cellX, frame.cellY};
    if (in.failed()) {
        return false;
    }
    // A step without events or changes belongs in a run of repeats, where writeFrames puts it.
    if (frame.events.empty() && frame.sameStateAs(last)) {
        in.fail("a frame that changes nothing");
        return false;
    }
    return true;
}

void writeFrames(Writer& out, const Replay& replay) {
    // Reader and writer both start from a default frame, so a replay that opens with such frames
    // needs no changes record for them.
    InputFrame last;
    Cursor cursor;
    for (const Replay::Run& run : replay.runs()) {
        std::uint32_t repeats = run.count;
        // Only a frame that has events or differs from the last state gets a record of its own. A
        // run of 100 quiet frames in a new state becomes one such record, then runRecord and 99,
        // two bytes more.
        if (!run.frame.events.empty() || !run.frame.sameStateAs(last)) {
            writeChanges(out, last, run.frame, cursor);
            last = run.frame;
            // last stands for state only, as repeats must not bring the events back.
            last.events.clear();
            // Cannot go below 0, because appendFrames stores no run with a count of 0.
            --repeats;
        }
        if (repeats > 0) {
            out.byte(runRecord);
            out.varint(repeats);
        }
    }
}

void readFrames(Reader& in, std::uint64_t declared, Replay& replay) {
    InputFrame last;
    Cursor cursor;
    bool lastWasRun = false;
    while (!in.atEnd() && !in.failed()) {
        const std::uint8_t flags = in.byte();
        if (flags == runRecord) {
            const std::uint64_t count = in.varint();
            // The subtraction cannot wrap, since both branches keep the frame count at or below
            // declared. Two run records in a row are refused because one could hold their sum.
            if (lastWasRun || count == 0 || count > declared - replay.frameCount()) {
                in.fail(count == 0 || lastWasRun ? "a run of repeats that is not in its shortest form"
                                                 : "more frames than declared");
                return;
            }
            replay.appendFrames(last, static_cast<std::uint32_t>(count));
            lastWasRun = true;
            continue;
        }
        InputFrame frame;
        if (!readChanges(in, flags, last, frame, cursor)) {
            return;
        }
        // Tested before the append, so the count never passes declared.
        if (replay.frameCount() >= declared) {
            in.fail("more frames than declared");
            return;
        }
        replay.appendFrame(frame);
        last = frame;
        last.events.clear();
        lastWasRun = false;
    }
    // The body must end exactly with the last declared frame.
    if (!in.failed() && replay.frameCount() != declared) {
        in.fail("fewer frames than declared");
    }
}

std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        // Through unsigned char first: where char is signed, a byte such as 0xff would otherwise
        // fill the higher bits with ones.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

ReplayCodec::Result refuse(ReplayCodec::Refusal refusal, const std::string& reason, Replay& replay) {
    // Whatever the reason for a refusal, the caller's replay ends up empty.
    replay = Replay{};
    return ReplayCodec::Result{refusal, reason};
}

bool printable(const std::string& text) {
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

} // namespace

std::uint32_t ReplayCodec::crc32(const unsigned char* data, std::size_t size) {
    // Built once, on the first call. Each entry holds what eight single-bit steps make of one byte
    // value, so the loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit) {
                value = (value & 1) != 0 ? 0xedb88320u ^ (value >> 1) : value >> 1;
            }
            entries[i] = value;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    }
    // Flips all bits at the end, as they were all set at the start; with size 0 the result is 0.
    return crc ^ 0xffffffffu;
}

std::string ReplayCodec::encode(const Replay& replay) {
    // Built apart from the file, because its length stands in the header before it.
    Writer body;
    body.text(replay.gameVersion.substr(0, maxVersionBytes));
    // decode accepts levels 1 to 255 only: 0 is written as 1 and 300 as 255.
    body.varint(static_cast<std::uint64_t>(std::max(1, std::min(replay.level, 255))));
    body.u32(replay.seed);
    body.byte(static_cast<std::uint8_t>(replay.outcome));
    body.varint(std::min(replay.steps, maxSteps));
    body.signedVarint(replay.score);
    // No more digests than maxSteps allows, since decode ties their number to the steps.
    const std::size_t digestCount =
        std::min<std::size_t>(replay.digests.size(), maxSteps / Replay::digestInterval);
    body.varint(digestCount);
    for (std::size_t i = 0; i < digestCount; ++i) {
        body.u32(replay.digests[i]);
    }
    // Goes before the frames, so the reader can hold every run of repeats against it.
    body.varint(replay.frameCount());
    writeFrames(body, replay);

    Writer file;
    file.bytes().append(magic, magicBytes);
    file.u16(formatVersion);
    file.u32(static_cast<std::uint32_t>(body.bytes().size()));
    file.bytes() += body.bytes();
    const std::string& bytes = file.bytes();
    // Computed before u32 appends to the same string, so it covers the header and the body but not
    // itself.
    file.u32(crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // bytes() returns a reference, so without the move the whole string would be copied.
    return std::move(file.bytes());
}

ReplayCodec::Result ReplayCodec::decode(const std::string& bytes, Replay& replay) {
    replay = Replay{};
    // Compares only as much as is there: a file cut off within the magic counts as truncated, not
    // as something else. Empty input would match as well, hence the separate test for it.
    const std::size_t seen = std::min(bytes.size(), magicBytes);
    if (bytes.compare(0, seen, magic, seen) != 0 || bytes.empty()) {
        return refuse(Refusal::notReplay, "not a replay (it does not start with QVREPLAY)", replay);
    }
    if (bytes.size() < headerBytes) {
        return refuse(Refusal::truncated,
                      "truncated: " + std::to_string(bytes.size()) + " bytes, less than a header", replay);
    }
    const std::uint32_t version = readLittleEndian(bytes, magicBytes, 2);
    // Asked before the length and the checksum, because a newer format may arrange what follows
    // differently.
    if (version > formatVersion) {
        return refuse(Refusal::newerFormat,
                      "a newer format: version " + std::to_string(version) + ", this game reads up to " +
                          std::to_string(formatVersion),
                      replay);
    }
    if (version == 0) {
        return refuse(Refusal::damaged, "damaged: format version 0", replay);
    }
    const std::uint64_t bodyBytes = readLittleEndian(bytes, magicBytes + 2, 4);
    // Summed in 64 bits, so even the largest 32-bit length does not wrap.
    const std::uint64_t whole = headerBytes + bodyBytes + trailerBytes;
    if (bytes.size() < whole) {
        return refuse(
            Refusal::truncated,
            "truncated: " + std::to_string(bytes.size()) + " of " + std::to_string(whole) + " bytes", replay);
    }
    if (bytes.size() > whole) {
        return refuse(Refusal::damaged,
                      "damaged: " + std::to_string(bytes.size() - whole) + " bytes after its end", replay);
    }
    const std::size_t crcAt = static_cast<std::size_t>(headerBytes + bodyBytes);
    // Comes before any of the body is read, so a flipped bit is reported as a wrong checksum and
    // not as some odd record.
    if (crc32(reinterpret_cast<const unsigned char*>(bytes.data()), crcAt) !=
        readLittleEndian(bytes, crcAt, 4)) {
        return refuse(Refusal::damaged, "damaged: its checksum does not match its content", replay);
    }

    // Ends where the checksum begins, so its bytes cannot be taken for a record.
    Reader in(bytes, headerBytes, crcAt);
    // Filled apart from the caller's replay, which receives it only once everything has been read.
    Replay read;
    read.gameVersion = in.text(maxVersionBytes);
    const std::uint64_t level = in.varint();
    read.seed = in.u32();
    const std::uint8_t outcome = in.byte();
    const std::uint64_t steps = in.varint();
    const std::int64_t score = in.signedVarint();
    const std::uint64_t digestCount = in.varint();
    // From here each check runs only while nothing has failed, since the values after a failed
    // read are zeros and say nothing about the file.
    if (!in.failed() && !printable(read.gameVersion)) {
        in.fail("the game version is not plain text");
    }
    if (!in.failed() && (level < 1 || level > 255)) {
        in.fail("level " + std::to_string(level) + " is out of range");
    }
    if (!in.failed() && outcome > static_cast<std::uint8_t>(ReplayOutcome::unfinished)) {
        in.fail("an unknown outcome");
    }
    if (!in.failed() && (steps > maxSteps || score < INT32_MIN || score > INT32_MAX)) {
        in.fail("its steps or score are out of range");
    }
    // One digest for every 30 whole steps: 95 steps need exactly 3. It also bounds the loop that
    // reads them.
    if (!in.failed() && digestCount != steps / Replay::digestInterval) {
        in.fail("the digests do not match the steps");
    }
    // These casts may cut a value that was refused above, but then the whole of read is thrown
    // away.
    read.level = static_cast<int>(level);
    read.outcome = static_cast<ReplayOutcome>(outcome);
    read.steps = static_cast<std::uint32_t>(steps);
    read.score = static_cast<std::int32_t>(score);
    for (std::uint64_t i = 0; i < digestCount && !in.failed(); ++i) {
        read.digests.push_back(in.u32());
    }
    const std::uint64_t frames = in.varint();
    // Each world step takes a step of the loop, and paused ones add frames without steps, so there
    // can be more frames than steps but not fewer.
    if (!in.failed() && (frames > maxFrames || frames < steps)) {
        in.fail("its frame count is out of range");
    }
    if (!in.failed()) {
        readFrames(in, frames, read);
    }
    // Every failure in the body, from the version text to the last frame, comes out here with its
    // first reason.
    if (in.failed()) {
        return refuse(Refusal::damaged, "damaged: " + in.failure(), replay);
    }
    replay = std::move(read);
    return Result{};
}

} // namespace qv
