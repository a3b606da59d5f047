#pragma once
// The three device kinds the factory makes by category.

#include "devices/drink_device_unit.h"
#include "devices/ingredient_device_unit.h"
#include "devices/product_box_unit.h"
