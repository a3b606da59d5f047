#pragma once
// Registers the staff kinds with the unit factory (units/unit_kinds.h).

// "staff", by the unit's id: the player's hand, the baristas, the waiters,
// the courier and the musician; any other id is refused, since no kind
// walks the floor for it.
void registerStaffUnitKinds();
