#pragma once
// Registers the device kinds and the table with the unit factory
// (units/unit_kinds.h): "drink_device", "box", "device" and "table", in that
// order.
void registerDeviceUnitKinds();
