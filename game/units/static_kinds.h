#pragma once
// The static kinds the factory makes besides devices and tables: the walls
// with the larder door (units/larder_unit.h), orders on tables
// (orders/order_unit.h), products and garbage.

#include "orders/order_unit.h"
#include "units/garbage_unit.h"
#include "units/larder_unit.h"
#include "units/product_unit.h"
#include "units/static_unit.h"
