#pragma once
// The tooltip manager and the tutorial manager as the unit base's tips
// (units/unit_tips.h).

// Sets the unit base's hook; called where the café's unit kinds are
// registered (level/cafe_unit_kinds.h). Calling it again changes nothing.
void registerTutorialUnitTips();
