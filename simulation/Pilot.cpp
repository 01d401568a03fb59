/*
 * Gives the interface's virtual destructor a single out-of-line definition.
 */
#include "Pilot.h"

Pilot::~Pilot() = default;
