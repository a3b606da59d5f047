#pragma once
// The category names the game compares units with. They are names, not ids:
// their ids come from the registry like any other category's, and Units.xml
// may use further names.

#include "base/engine_string.h"

inline const Engine::WString kCategoryStaff = u"staff";
inline const Engine::WString kCategoryClient = u"client";
inline const Engine::WString kCategoryGroup = u"group";
inline const Engine::WString kCategoryInterior = u"interior";
inline const Engine::WString kCategoryExterior = u"exterior";
inline const Engine::WString kCategorySpawn = u"spawn";
inline const Engine::WString kCategoryAbstract = u"abstract";
inline const Engine::WString kCategoryPoints = u"points";
inline const Engine::WString kCategoryDrinkDevice = u"drink_device";
inline const Engine::WString kCategoryDevice = u"device";
inline const Engine::WString kCategoryBox = u"box";
inline const Engine::WString kCategoryTable = u"table";
inline const Engine::WString kCategoryChair = u"chair";
inline const Engine::WString kCategoryDustbin = u"dustbin";
inline const Engine::WString kCategoryGarbage = u"garbage";
inline const Engine::WString kCategoryDrink = u"drink";
inline const Engine::WString kCategoryProduct = u"product";
inline const Engine::WString kCategoryIngredient = u"ingredient";
inline const Engine::WString kCategoryOrderUnit = u"order_unit";
inline const Engine::WString kCategoryWifi = u"wifi";
