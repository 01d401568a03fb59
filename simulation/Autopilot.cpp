#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SFML/Window/Keyboard.hpp>

#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "PilotInput.h"
#include "bosses/Boss.h"
#include "kit/EnemyBombShot.h"
#include "opponents/Mortar.h"
#include "player/PlayerCannonShot.h"
#include "player/PlayerGunShot.h"
#include "player/Tank.h"
#include "terrain/Destructible.h"
#include "terrain/Scenery.h"

namespace {

// How strongly the steering leans towards the column it would like to be in, per column and step.
constexpr float drift = 0.004f;
// The most targets the gun traces a line of fire to in one step.
constexpr int maxTraces = 6;
// Steps a bullet is followed: far enough to cross the view diagonally.
constexpr int bulletRange = 75;

// Where the world moves an object along one axis, step by step.
class AxisMotion {
public:
    AxisMotion(float velocity, float countdown) : m_velocity(velocity), m_countdown(countdown) {}

    int advance() { return qv::cellsToMove(m_velocity, m_countdown); }

private:
    float m_velocity;
    float m_countdown;
};

qv::Box unite(const qv::Box& a, const qv::Box& b) {
    const int left = std::min(a.corner.x, b.corner.x);
    const int top = std::min(a.corner.y, b.corner.y);
    const int right = std::max(a.corner.x + a.width, b.corner.x + b.width);
    const int bottom = std::max(a.corner.y + a.height, b.corner.y + b.height);
    return qv::Box(qv::Position(left, top), right - left, bottom - top);
}

qv::Box shifted(qv::Box box, int dx, int dy) {
    box.corner.x += dx;
    box.corner.y += dy;
    return box;
}

int bottomOf(const qv::Box& box) {
    return box.corner.y + box.height - 1;
}

int rightOf(const qv::Box& box) {
    return box.corner.x + box.width - 1;
}

qv::Position centreOf(const qv::Box& box) {
    return qv::Position(box.corner.x + box.width / 2, box.corner.y + box.height / 2);
}

bool contains(const qv::Box& box, qv::Position cell) {
    return cell.x >= box.corner.x && cell.x <= rightOf(box) && cell.y >= box.corner.y &&
           cell.y <= bottomOf(box);
}

} // namespace

Autopilot::Autopilot() : m_hazards(0, 0, horizon) {}

Autopilot::Kind Autopilot::kindOf(const qv::Object& object) {
    static const std::unordered_map<std::string, Kind> kinds = {
        {tankType, Kind::tank},
        {barbWireType, Kind::barbWire},
        {landmineType, Kind::landmine},
        {footSoldierType, Kind::footSoldier},
        {rocketSoldierType, Kind::rocketSoldier},
        {mortarType, Kind::mortar},
        {jeepType, Kind::jeep},
        {helicopterType, Kind::helicopter},
        {enemyRocketShotType, Kind::enemyRocketShot},
        {enemyBombShotType, Kind::enemyBombShot},
        {tuvaneType, Kind::tuvane},
        {borzanType, Kind::borzan},
        {pellixType, Kind::pellix},
        {pellixPowerCellType, Kind::powerCell},
        {playerGunShotType, Kind::playerGunShot},
        {playerCannonShotType, Kind::playerCannonShot},
    };
    const auto found = kinds.find(object.getTypeName());
    return found == kinds.end() ? Kind::other : found->second;
}

// The tank's own shots in flight are left out: they are gone, or out of the way, by the time the
// next one gets there.
bool Autopilot::isOwnShot(Kind kind) {
    return kind == Kind::playerGunShot || kind == Kind::playerCannonShot;
}

bool Autopilot::stopsBullets(const Sighting& sighting) {
    return !isOwnShot(sighting.kind) && !PlayerGunShot::passesOver(sighting.object->getTypeName());
}

bool Autopilot::stopsShells(const Sighting& sighting) {
    return !isOwnShot(sighting.kind) && !PlayerCannonShot::passesOver(sighting.object->getTypeName());
}

bool Autopilot::outlastsTheTank(const Sighting& sighting) {
    const Scenery* const scenery = dynamic_cast<const Scenery*>(sighting.object);
    return scenery != nullptr && !scenery->isBrokenBy(tankType);
}

bool Autopilot::isWornByTheGun(const Sighting& sighting) {
    return dynamic_cast<const Destructible*>(sighting.object) != nullptr;
}

void Autopilot::control(PilotInput& input) {
    survey();
    if (m_tank == nullptr) {
        input.releaseAll();
        return;
    }
    chartHazards();
    steer(input);
    aimGun(input);
    decideCannon(input);
}

void Autopilot::survey() {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    m_view = world.getViewBox();
    m_tank = nullptr;
    m_sightings.clear();
    for (qv::Object* object : world.objects()) {
        const Kind kind = kindOf(*object);
        if (world.isScheduledForDeletion(object)) {
            continue;
        }
        if (kind == Kind::tank) {
            m_tank = dynamic_cast<Tank*>(object);
            continue;
        }
        m_sightings.push_back(Sighting{object, kind, qv::worldBoxOf(object)});
    }
    if (m_tank != nullptr) {
        m_tankPosition = m_tank->getPosition();
    }
}

void Autopilot::chartHazards() {
    const int first = Tank::leftmostColumn(m_view);
    const int last = Tank::rightmostColumn(m_view);
    if (m_hazards.getFirstColumn() != first || m_hazards.getLastColumn() != last) {
        m_hazards = HazardMap(first, last, horizon);
    }
    m_hazards.reset(m_tankPosition.y, m_tank->getBox());
    for (const Sighting& sighting : m_sightings) {
        const float damage = static_cast<float>(Tank::damageOf(sighting.object->getTypeName()));
        if (damage <= 0.0f) {
            continue;
        }
        if (sighting.kind == Kind::enemyBombShot) {
            const EnemyBombShot* const bomb = static_cast<const EnemyBombShot*>(sighting.object);
            m_hazards.addStandingThreat(bomb->getFuse(), sighting.box, damage);
            continue;
        }
        addPath(sighting, damage);
    }
}

void Autopilot::addPath(const Sighting& sighting, float damage) {
    const qv::Object& object = *sighting.object;
    // Far above and slow, or below and not coming back: it cannot reach the tank in time.
    const int tankTop = m_tankPosition.y + m_tank->getBox().corner.y;
    const float reach = std::fabs(object.getVelocityY()) * horizon + 3.0f;
    if (object.getVelocityY() >= 0.0f && static_cast<float>(bottomOf(sighting.box)) + reach < tankTop) {
        return;
    }
    if (object.getVelocityY() >= 0.0f && sighting.box.corner.y > m_tankPosition.y + 3) {
        return;
    }
    AxisMotion alongX(object.getVelocityX(), object.getCountdownX());
    AxisMotion alongY(object.getVelocityY(), object.getCountdownY());
    m_path.assign(1, sighting.box);
    qv::Box box = sighting.box;
    for (int step = 1; step <= horizon; ++step) {
        const qv::Box before = box;
        box = shifted(box, alongX.advance(), alongY.advance());
        m_path.push_back(unite(before, box));
    }
    if (outlastsTheTank(sighting)) {
        // What the tank cannot break hurts on every step they overlap.
        for (int step = 1; step <= horizon; ++step) {
            m_hazards.addStandingThreat(step, m_path[static_cast<size_t>(step)], damage);
        }
        return;
    }
    m_hazards.addPassingThreat(m_path, damage);
}

void Autopilot::steer(PilotInput& input) {
    const int preferred = choosePreferredColumn();
    const int move =
        m_tank->getMoveCountdown() > 0 ? 0 : m_hazards.planMove(m_tankPosition.x, preferred, drift);
    input.setKeyDown(sf::Keyboard::A, move < 0);
    input.setKeyDown(sf::Keyboard::D, move > 0);
    // The tank keeps to the bottom of the view, where it has the most time to see things coming.
    const int homeRow = Tank::startPositionIn(m_view).y;
    input.setKeyDown(sf::Keyboard::S, move == 0 && m_tankPosition.y < homeRow);
    input.setKeyDown(sf::Keyboard::W, move == 0 && m_tankPosition.y > homeRow);
    m_nextPosition = qv::Position(m_tankPosition.x + move, m_tankPosition.y);
}

int Autopilot::choosePreferredColumn() const {
    const Sighting* cell = nullptr;
    for (const Sighting& sighting : m_sightings) {
        if (!isOnScreen(sighting.box)) {
            continue;
        }
        switch (sighting.kind) {
        case Kind::tuvane:
            return columnUnder(sighting);
        case Kind::pellix:
            if (static_cast<const Boss*>(sighting.object)->isHurtBy(playerCannonShotType)) {
                return sighting.object->getPosition().x;
            }
            break;
        case Kind::powerCell:
            // The shield's cells, one after the other, while Pellix hides behind them.
            if (cell == nullptr) {
                cell = &sighting;
            }
            break;
        default:
            break;
        }
    }
    return cell != nullptr ? cell->object->getPosition().x : m_view.corner.x + m_view.width / 2;
}

int Autopilot::columnUnder(const Sighting& target) const {
    // The nearest column below the target whose first obstacle going up is the target itself.
    int best = target.object->getPosition().x;
    int bestDistance = -1;
    for (int column = target.box.corner.x; column <= rightOf(target.box); ++column) {
        const Sighting* const above = firstAbove(column);
        const int distance = std::abs(column - m_tankPosition.x);
        if (above == &target && (bestDistance < 0 || distance < bestDistance)) {
            best = column;
            bestDistance = distance;
        }
    }
    return best;
}

const Autopilot::Sighting* Autopilot::firstAbove(int column) const {
    const int tankTop = m_tankPosition.y + m_tank->getBox().corner.y;
    const Sighting* nearest = nullptr;
    for (const Sighting& sighting : m_sightings) {
        const qv::Box& box = sighting.box;
        if (!stopsShells(sighting) || !sighting.object->isTangible()) {
            continue;
        }
        if (column < box.corner.x || column > rightOf(box) || bottomOf(box) >= tankTop || bottomOf(box) < 0) {
            continue;
        }
        if (nearest == nullptr || bottomOf(box) > bottomOf(nearest->box)) {
            nearest = &sighting;
        }
    }
    return nearest;
}

bool Autopilot::isWorthAShell(const Sighting& sighting) const {
    if (!isOnScreen(sighting.box)) {
        return false;
    }
    // The tank crushes wire by driving over it, and the gun is quicker at rockets.
    if (sighting.kind == Kind::barbWire || sighting.kind == Kind::enemyRocketShot) {
        return false;
    }
    const Boss* const boss = dynamic_cast<const Boss*>(sighting.object);
    return boss == nullptr || boss->isHurtBy(playerCannonShotType);
}

void Autopilot::decideCannon(PilotInput& input) {
    bool fire = false;
    if (m_tank->getCannonCooldown() == 0) {
        const Sighting* const target = firstAbove(m_nextPosition.x);
        fire = target != nullptr && isWorthAShell(*target);
    }
    input.setKeyDown(sf::Keyboard::Space, fire);
}

float Autopilot::gunPriority(const Sighting& sighting) const {
    if (!isOnScreen(sighting.box)) {
        return 0.0f;
    }
    // Lower on the screen is closer to the tank: more pressing.
    const float urgency = static_cast<float>(bottomOf(sighting.box) - m_view.corner.y) * 0.1f;
    const int dx = std::abs(sighting.object->getPosition().x - m_tankPosition.x);
    const bool inLane = dx <= 8;
    switch (sighting.kind) {
    case Kind::enemyRocketShot:
        return 60.0f + urgency;
    case Kind::rocketSoldier:
        return 50.0f + urgency;
    case Kind::footSoldier:
        return 45.0f + urgency;
    case Kind::mortar:
        // A mortar whose crew is gone never fires again.
        return static_cast<const Mortar*>(sighting.object)->isManned() ? 40.0f + urgency : 0.0f;
    case Kind::borzan:
        // Above the jeeps he sends: while his plates last they come again, and the gun would never
        // turn from them to him.
        return 40.0f + urgency;
    case Kind::jeep:
        return 35.0f + urgency;
    case Kind::helicopter:
        return 30.0f + urgency;
    case Kind::powerCell:
        return 25.0f + urgency;
    case Kind::pellix:
        return static_cast<const Boss*>(sighting.object)->isHurtBy(playerGunShotType) ? 25.0f : 0.0f;
    case Kind::landmine:
        return dx <= 12 ? 20.0f + urgency : 0.0f;
    case Kind::other:
        return isWornByTheGun(sighting) && inLane ? 5.0f + urgency : 0.0f;
    default:
        return 0.0f;
    }
}

void Autopilot::aimGun(PilotInput& input) {
    // A target a bullet already on its way will meet waits behind those none will: the gun fires
    // every few steps and a bullet may fly for dozens, so without this it kept pouring bullets into
    // an opponent already as good as dead while the next one went on shooting at the tank.
    const std::unordered_set<const qv::Object*> awaited = targetsOfBulletsInFlight();
    struct Candidate {
        const Sighting* sighting;
        bool awaited;
        float priority;
    };
    std::vector<Candidate> candidates;
    for (const Sighting& sighting : m_sightings) {
        const float priority = gunPriority(sighting);
        if (priority > 0.0f) {
            candidates.push_back(Candidate{&sighting, awaited.count(sighting.object) != 0, priority});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.awaited != b.awaited ? !a.awaited : a.priority > b.priority;
    });
    // Straight up by default: whatever is in the tank's way wears down.
    qv::Position aimPoint(m_nextPosition.x, m_view.corner.y);
    int traces = 0;
    for (const Candidate& candidate : candidates) {
        if (traces++ == maxTraces) {
            break;
        }
        const qv::Position aim = leadPoint(*candidate.sighting, m_nextPosition);
        if (traceBullet(m_nextPosition, aim) == candidate.sighting) {
            aimPoint = aim;
            break;
        }
    }
    input.pointAt(qv::Position(aimPoint.x - m_view.corner.x, aimPoint.y - m_view.corner.y));
    input.setButtonDown(true);
}

qv::Position Autopilot::leadPoint(const Sighting& sighting, qv::Position from) const {
    const qv::Object& object = *sighting.object;
    AxisMotion alongX(object.getVelocityX(), object.getCountdownX());
    AxisMotion alongY(object.getVelocityY(), object.getCountdownY());
    // A bullet covers one cell a step along its longer axis: the first step by which it can be
    // where the target will be, moved at the world's own rhythm.
    qv::Position target = centreOf(sighting.box);
    for (int flight = 0; flight <= bulletRange; ++flight) {
        if (flight > 0) {
            target.x += alongX.advance();
            target.y += alongY.advance();
        }
        if (std::max(std::abs(target.x - from.x), std::abs(target.y - from.y)) <= flight) {
            break;
        }
    }
    const int column = std::clamp(target.x, m_view.corner.x, m_view.corner.x + m_view.width - 1);
    const int row = std::clamp(target.y, m_view.corner.y, m_view.corner.y + m_view.height - 1);
    return qv::Position(column, row);
}

const Autopilot::Sighting* Autopilot::traceBullet(qv::Position from, qv::Position aim) const {
    if (aim == from) {
        return nullptr;
    }
    const Tank::Velocity velocity = Tank::burstVelocity(from, aim);
    // A new bullet's countdowns start full, as those of every new velocity do.
    return followBullet(from, velocity.x, velocity.y, 1.0f, 1.0f);
}

std::unordered_set<const qv::Object*> Autopilot::targetsOfBulletsInFlight() const {
    std::unordered_set<const qv::Object*> targets;
    for (const Sighting& sighting : m_sightings) {
        if (sighting.kind != Kind::playerGunShot) {
            continue;
        }
        const qv::Object& bullet = *sighting.object;
        const Sighting* const met =
            followBullet(bullet.getPosition(), bullet.getVelocityX(), bullet.getVelocityY(),
                         bullet.getCountdownX(), bullet.getCountdownY());
        if (met != nullptr) {
            targets.insert(met->object);
        }
    }
    return targets;
}

const Autopilot::Sighting* Autopilot::followBullet(qv::Position from, float velocityX, float velocityY,
                                                   float countdownX, float countdownY) const {
    // Only what lies near the line can stop the bullet. It flies on over a helicopter, but hurts
    // it on the way: for aiming, that is a hit.
    const qv::Position end(from.x + static_cast<int>(velocityX * bulletRange),
                           from.y + static_cast<int>(velocityY * bulletRange));
    const qv::Box sweep(qv::Position(std::min(from.x, end.x) - 8, std::min(from.y, end.y) - 8),
                        std::abs(end.x - from.x) + 17, std::abs(end.y - from.y) + 17);
    // Each is followed as the world will move it.
    struct Mover {
        const Sighting* sighting;
        qv::Box box;
        AxisMotion alongX;
        AxisMotion alongY;
    };
    std::vector<Mover> nearby;
    for (const Sighting& sighting : m_sightings) {
        const qv::Object& object = *sighting.object;
        if (object.isTangible() && qv::boxesOverlap(sweep, sighting.box) &&
            (stopsBullets(sighting) || sighting.kind == Kind::helicopter)) {
            nearby.push_back(Mover{&sighting, sighting.box,
                                   AxisMotion(object.getVelocityX(), object.getCountdownX()),
                                   AxisMotion(object.getVelocityY(), object.getCountdownY())});
        }
    }
    AxisMotion alongX(velocityX, countdownX);
    AxisMotion alongY(velocityY, countdownY);
    qv::Position bullet = from;
    for (int step = 1; step <= bulletRange; ++step) {
        bullet.x += alongX.advance();
        bullet.y += alongY.advance();
        if (!contains(m_view, bullet)) {
            return nullptr;
        }
        for (Mover& mover : nearby) {
            mover.box = shifted(mover.box, mover.alongX.advance(), mover.alongY.advance());
            if (contains(mover.box, bullet)) {
                return mover.sighting;
            }
        }
    }
    return nullptr;
}

bool Autopilot::isOnScreen(const qv::Box& box) const {
    return qv::boxesOverlap(box, m_view);
}
