/*
 * Carries the victim's pointer under the type name bosses subscribe to.
 */
#include "events/EventFootSoldierDeath.h"

#include "GameConstants.h"

EventFootSoldierDeath::EventFootSoldierDeath(qv::Object* victim) : m_victim(victim) {
    setTypeName(footSoldierDeathEventType);
}
