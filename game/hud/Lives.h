#pragma once

#include <qv/world/ViewObject.h>

// The heads-up display's lives, along the bottom row; its value arrives as view events labelled "Lives: ".
class Lives : public qv::ViewObject {
public:
    Lives();
};
