#include "BattlefieldFixture.h"

#include <algorithm>

#include "EventCollision.h"
#include "GameConstants.h"
#include "WorldManager.h"
#include "hud/Score.h"
#include "opponents/EventFootSoldierDeath.h"
#include "player/Tank.h"

namespace qvtest {

BattlefieldFixture::BattlefieldFixture()
    : tank(*new Tank()), score(*new Score()), deathListener(*new ProbeObject(qv::CollisionKind::intangible)) {
    SoundCue::setObserver([this](const std::string& label, SoundCue::Action action) {
        cues.push_back({label, action});
    });
    deathListener.subscribe(footSoldierDeathEventType);
    deathListener.onEvent = [this](ProbeObject&, const qv::Event& event) {
        if (event.getTypeName() == footSoldierDeathEventType) {
            deaths.push_back(static_cast<const EventFootSoldierDeath&>(event).getVictim());
        }
    };
}

BattlefieldFixture::~BattlefieldFixture() {
    SoundCue::setObserver(nullptr);
}

void BattlefieldFixture::collide(qv::Object* object, const std::string& typeName) {
    ProbeObject* const other = new ProbeObject(qv::CollisionKind::intangible);
    other->setTypeName(typeName);
    object->handleEvent(qv::EventCollision(other, object, object->getPosition()));
}

bool BattlefieldFixture::isScheduled(const qv::Object* object) {
    return qv::WorldManager::getInstance().isScheduledForDeletion(object);
}

std::vector<std::string> BattlefieldFixture::played() const {
    std::vector<std::string> labels;
    for (const Cue& cue : cues) {
        if (cue.action == SoundCue::Action::play) {
            labels.push_back(cue.label);
        }
    }
    return labels;
}

int BattlefieldFixture::countOf(const Cue& cue) const {
    return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
}

} // namespace qvtest
