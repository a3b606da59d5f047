#pragma once
// The kinds of job a unit offers the staff, where the job is, and the glow
// index of the unit's hot-spot sign. The values are the contract: saved games
// and the staff's job choice store and compare them as numbers.

#include "base/types.h"

enum eHotSpotType : Engine::Int
{
    HST_None = 0,
    HST_MakeOrder = 1,
    HST_WaitOrder = 2,
    HST_WaitBill = 3,
    HST_ProductBox = 4,
    HST_DirtyTable = 5,
    HST_LazyIdle = 6,
    HST_BabbleIdle = 7,
    HST_ReadyProduct = 8,
    HST_DrinkDevice = 9,
};

enum eHotSpotCondition : Engine::Int
{
    HSC_NoCondition = 0,
    HSC_CashDesk = 1,
    HSC_BarCounter = 2,
    HSC_Table = 3,
    HSC_WaiterTable = 4,
    HSC_Bar = 5,
    HSC_Hall = 6,
    HSC_Drink = 7,
    HSC_Food = 8,
    HSC_BringOrderToClientAtTable = 9,
    HSC_BringOrderToClientAtBar = 10,
    HSC_CleanCanceledOrder = 11,
    HSC_IcecreamBox = 12,
    HSC_CakeBox = 13,
    HSC_IceMachine = 14,
    HSC_Fridge = 15,
};

// The top priority level of a hot spot: the ceiling 7.999999 truncated.
inline constexpr Engine::Int getMaxHotSpotPriority()
{
    return 7;
}

// 0 green, 1 orange, 2 red, 3 blue.
using eHotSpotGlow = Engine::Int;
