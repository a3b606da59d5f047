#pragma once
// The static kinds of the unit base: the walls with the larder door
// (units/larder_unit.h), products and garbage.

#include "units/garbage_unit.h"
#include "units/larder_unit.h"
#include "units/product_unit.h"
#include "units/static_unit.h"
