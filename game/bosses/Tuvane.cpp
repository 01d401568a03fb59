#include "bosses/Tuvane.h"

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/SpriteLookup.h"
#include "opponents/FootSoldier.h"
#include "opponents/Mortar.h"

namespace {

// Where each soldier of a wave stands, relative to the boss: a line of three with two behind.
const qv::Position waveFormation[Tuvane::waveSize] = {{0, 15}, {7, 15}, {-7, 15}, {-3, 18}, {3, 18}};

// The mortars stand this far in from the view's top corners.
constexpr int mortarInset = 5;

// Three cannon hits defeat it.
const Boss::Profile profile{tuvaneType, "tuvane", qv::CollisionKind::blocking, 3, Tuvane::score};

} // namespace

Tuvane::Tuvane(Tank* target, int x, int y) : Boss(profile, qv::Position(x, y)), m_target(target) {}

Tuvane::~Tuvane() {
    m_soldiers.removeAll();
    m_mortars.removeAll();
}

void Tuvane::forget(const qv::Object* victim) {
    if (m_soldiers.forget(victim) < 0) {
        m_mortars.forget(victim);
    }
}

void Tuvane::step() {
    m_waveCountdown.tick();
    m_mortarCountdown.tick();
    arriveWhenDue();
    if (m_soldiers.areAllEmpty()) {
        if (!m_arrived) {
            return;
        }
        if (!m_exposed && m_waveCountdown.hasRunOut()) {
            sendWave();
        }
    }
    if (m_arrived && m_mortarCountdown.hasRunOut()) {
        renewMortars();
    }
}

void Tuvane::arriveWhenDue() {
    if (!m_arrived && getPosition().y > arrivalRow) {
        setVelocityY(0.0f);
        m_arrived = true;
    }
}

void Tuvane::sendWave() {
    const qv::Position at = getPosition();
    for (int i = 0; i < waveSize; ++i) {
        m_soldiers.set(i, new FootSoldier(m_target, at.x + waveFormation[i].x, at.y + waveFormation[i].y));
    }
    m_exposed = true;
}

void Tuvane::renewMortars() {
    m_mortarCountdown.restart();
    m_mortars.removeAll();
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    const int row = view.corner.y + mortarInset;
    m_mortars.set(0, new Mortar(m_target, view.corner.x + mortarInset, row));
    m_mortars.set(1, new Mortar(m_target, view.corner.x + view.width - mortarInset, row));
}

bool Tuvane::isHurtBy(const std::string& typeName) const {
    // Machine-gun fire and everything else glance off; only a shell landing while it is exposed counts.
    return m_exposed && typeName == playerCannonShotType;
}

void Tuvane::handleCollision(const qv::EventCollision& collision) {
    if (!Contact::involves(collision, playerCannonShotType) || !isHurtBy(playerCannonShotType)) {
        return;
    }
    m_exposed = false;
    wound(1);
    m_waveCountdown.restart();
}

void Tuvane::draw() {
    SpriteLookup::drawFrame(*this, m_exposed ? 1 : 0);
}
