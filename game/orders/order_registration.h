#pragma once
// Registers the order paper on a table, "order_unit", with the unit factory
// (units/unit_kinds.h).
void registerOrderUnitKinds();
