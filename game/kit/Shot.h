#pragma once

#include <string>

#include <qv/world/Object.h>

namespace qv {
class EventCollision;
}

// A projectile: it flies until it leaves the world or touches something that is not on its
// pass-through list, and then leaves an impact behind and goes. The five kinds of shot differ only
// in their profile.
class Shot : public qv::Object {
public:
    // What a shot leaves where it stops.
    enum class Impact { gunImpactSound, explosion };

    struct Profile {
        const char* typeName; // also the class the missing-sprite warning names
        const char* spriteLabel;
        const char* const* passedTypes;
        int passedCount;
        Impact impact;

        // Whether a shot of this profile flies on over an object of typeName.
        bool passesOver(const std::string& typeName) const;
    };

    int handleEvent(const qv::Event& event) override;

protected:
    Shot(const Profile& profile, qv::Position position);

private:
    void handleCollision(const qv::EventCollision& collision);

    const Profile& m_profile;
};
