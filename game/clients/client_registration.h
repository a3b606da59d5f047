#pragma once
// Registers the client kinds with the unit factory (units/unit_kinds.h).

// "client": a group's member for an id with "member_" in it, else a lone
// client.
void registerClientUnitKinds();
