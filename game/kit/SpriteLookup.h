#pragma once

namespace qv {
class Object;
}

// Gives battlefield objects their pictures. A missing sprite is logged once, at construction, and
// from then on simply not drawn: the object goes on acting and colliding through its default box.
class SpriteLookup {
public:
    // Attaches the sprite labelled label with frameDelay; when there is none, logs
    // "<className>::<className>(): Warning! Sprite '<label>' not found". 0, or -1 when missing.
    static int attach(qv::Object* object, const char* className, const char* label, int frameDelay);
    // Draws frame of the object's sprite centred on its position; nothing when it has no sprite.
    static void drawFrame(const qv::Object& object, int frame);
};
