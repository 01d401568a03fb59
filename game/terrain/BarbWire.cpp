#include "terrain/BarbWire.h"

#include "EventCollision.h"
#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/SpriteLookup.h"

BarbWire::BarbWire(int x, int y) {
    SpriteLookup::attach(this, barbWireType, "barbwire", 0);
    setTypeName(barbWireType);
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::passable);
}

int BarbWire::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::collisionEventType) {
        const auto& collision = static_cast<const qv::EventCollision&>(event);
        if (Contact::involves(collision, tankType) || Contact::involves(collision, playerCannonShotType)) {
            Demolition::wreck(this, "gun-impact", 1);
        }
        return 1;
    }
    if (type == qv::outEventType) {
        Demolition::remove(this);
        return 1;
    }
    return 0;
}
