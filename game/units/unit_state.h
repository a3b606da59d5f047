#pragma once
// The states a unit shows. A state's value is the index of its name; the name
// is the attribute under which a unit file's "UpStatesMatrix" row names the
// view state of that state, and the word error texts use for it. Names are
// compared exactly. The values are written to saved games, so an enumerator
// keeps its number; each is the upper-case form of its name.

#include "base/engine_string.h"

enum eUnitState : Engine::Int
{
    US_HIDDEN = 0,
    US_PROTOTYPE = 1,
    US_IDLE = 2,
    US_IDLE_BIG_ICON = 3,
    US_UNAVAILABLE = 4,
    US_MOVE = 5,
    US_CARRY = 6,
    US_TRASH = 7,
    US_WORK = 8,
    US_ORDER_LABEL = 9,
    US_HELLO_BYE = 10,
    US_DROP_ON_FLOOR = 11,
    US_IDLE_IN_GAME = 12,
    US_WALK_GARBAGE = 13,
    US_CLEAN_TABLE = 14,
    US_CLEAN_FLOOR = 15,
    US_CLEAN_GARBAGE = 16,
    US_WALK_PODNOS = 17,
    US_PUT_ORDER = 18,
    US_WALK_BOX = 19,
    US_PUT_BOX = 20,
    US_LOAD_BOX = 21,
    US_TALK_IDLE = 22,
    US_TALK_LISTEN = 23,
    US_TALK_TALK = 24,
    US_PREPARE_DRINK = 25,
    US_TAKE_CUP = 26,
    US_ADD_SYRUP = 27,
    US_ADD_POWDER = 28,
    US_ADD_ICE = 29,
    US_GET_ORDER = 30,
    US_GET_ORDER_WIFI = 31,
    US_CLEAN_GLASS = 32,
    US_CLEAN_BAR = 33,
    US_GET_MONEY = 34,
    US_CAPTURED = 35,
    US_SIT_DOWN_AT_TABLE = 36,
    US_STAND_UP_AT_TABLE = 37,
    US_SIT_DOWN_AT_BAR = 38,
    US_STAND_UP_AT_BAR = 39,
    US_BECKON = 40,
    US_CARRY_GLASS = 41,
    US_MAKE_ORDER = 42,
    US_PAYMENT = 43,
    US_TAKE_ORDER_FROM_BAR = 44,
    US_DISSATISFACTION = 45,
    US_DISAPPOINTMENT = 46,
    US_DISSATISFACTION_MOVE = 47,
    US_READ_MAGAZINE = 48,
    US_DISSATISFIED_STAND_UP_AT_TABLE = 49,
    US_DISSATISFIED_STAND_UP_AT_BAR = 50,
    US_VIEW_MENU = 51,
    US_FROM_FOOT_TO_FOOT = 52,
    US_LOOK_AT_WATCH = 53,
    US_SPEAK_ON_PHONE = 54,
    US_HEAVILY_BREATHE = 55,
    US_VIEW_INTERIOR = 56,
    US_CORRECT_HAIRDRESS = 57,
    US_BECKON_AT_TABLE = 58,
    US_PAYMENT_AT_TABLE = 59,
    US_GAME_AT_TABLE = 60,
    US_CLAP_AT_TABLE = 61,
    US_GRASP_HEAD_AT_TABLE = 62,
    US_TALK1_AT_TABLE = 63,
    US_TALK2_AT_TABLE = 64,
    US_LAUGH_AT_TABLE = 65,
    US_IDLE_AT_TABLE = 66,
    US_SIT_COMFORTABLY_AT_TABLE = 67,
    US_LOOK_ROUND_AT_TABLE = 68,
    US_MELANCHOLY_AT_TABLE = 69,
    US_VIEW_MENU_AT_TABLE = 70,
    US_IDLE_HOLD_GLASS_AT_TABLE = 71,
    US_DRINK_AT_TABLE = 72,
    US_EAT_AT_TABLE = 73,
    US_MAKE_ORDER_AT_TABLE = 74,
    US_EAT = 75,
    US_DRINK = 76,
    US_HOLD_GLASS = 77,
    US_STATES_COUNT = 78,
};

// The name of a state; empty for a value outside the table.
const Engine::WString& getUnitStateName(eUnitState _state);

// Whether the state is one of the walking animations (moving, carrying a
// cup, a tray, a box or garbage), during which a character's frame moves it.
Engine::Bool isWalkingState(eUnitState _state);

// A state drawn evenly from _first to _last, both included, by the game's
// random generator.
eUnitState randomUnitState(eUnitState _first, eUnitState _last);
