#pragma once
// Profile values kept apart by game mode: the key is stored in the player
// profile's store behind "T_" in the Timed mode (the default) and behind "R_"
// in the Relaxed mode. The store is the profile's class-wide one, so the values
// change in memory only; they reach the disk when the profile is saved.

#include "base/engine_string.h"

// The mode whose keys are read and written. The game configuration sets it
// when a game is started; until then it is Timed.
void setTimedModeForProfile(Engine::Bool _timed);
Engine::Bool isTimedModeForProfile();

// "T_" or "R_" followed by the key.
Engine::WString prefixProperty(const Engine::WString& _key);

// The Int under the prefixed key; a missing key is added with 0 and 0 returned.
Engine::Int getModeProfileInt(const Engine::WString& _key);
// Stores the Int under the prefixed key, replacing what was there.
void setModeProfileInt(const Engine::WString& _key, Engine::Int _value);

// The Bool under the prefixed key; false when absent (the key is added).
Engine::Bool getModeProfileBool(const Engine::WString& _key);
// Stores the Bool under the prefixed key, replacing what was there.
void setModeProfileBool(const Engine::WString& _key, Engine::Bool _value);

// A copy of the narrow text under the prefixed key; a missing key is added
// with the empty text, which is returned.
Engine::String getModeProfileString(const Engine::WString& _key);
// Stores the text under the prefixed key, replacing what was there.
void setModeProfileString(const Engine::WString& _key, const Engine::String& _value);
// Writes the current profile to disk; nothing while no profile is chosen.
void saveModeProfile();
