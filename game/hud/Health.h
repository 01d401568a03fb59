#pragma once

#include <qv/world/ViewObject.h>

// The heads-up display's health, along the bottom row; its value arrives as view events labelled "Health: ".
class Health : public qv::ViewObject {
public:
    Health();
};
