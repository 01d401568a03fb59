#pragma once

#include <qv/world/ViewObject.h>

// The heads-up display's score, along the bottom row; its value arrives as view events labelled "Score: ".
class Score : public qv::ViewObject {
public:
    Score();
};
