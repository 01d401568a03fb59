#pragma once

#include <qv/world/Object.h>

// What a power-up gives the tank that runs it over. Other values are accepted and do nothing.
enum class PowerUpKind : int {
    tripleGun = 0,
    rapidCannon = 1,
    spreadCannon = 2,
    extraHealth = 3,
};

// Steps a timed power-up stays in effect.
constexpr int powerUpDuration = 500;

// A pick-up left by a destroyed building. It has no behaviour of its own: it drifts with the
// velocity its dropper gives it until the tank collects it.
class PowerUp : public qv::Object {
public:
    PowerUp(int kind, int x, int y);
    PowerUp(PowerUpKind kind, int x, int y);

    int getKind() const { return m_kind; }

    // The sprite that shows kind.
    static const char* spriteLabelOf(int kind);

private:
    int m_kind;
};
