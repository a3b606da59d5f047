/*
 * Puts the current mode's prefix before the key in every typed read or write and passes the result
 * to the static accessors of cProfile. The mode is one flag for the whole program, so
 * setTimedModeForProfile has to run before a game's first access. Switching it moves no stored
 * value; it only changes which set the later calls see.
 */
#include "level/mode_profile.h"

#include "base/error.h"
#include "profiles/profile.h"

using namespace Engine;

namespace
{

Bool s_timed_mode = true;

}  // namespace

void setTimedModeForProfile(Bool _timed)
{
    s_timed_mode = _timed;
}

Bool isTimedModeForProfile()
{
    return s_timed_mode;
}

WString prefixProperty(const WString& _key)
{
    // The flag is read at each call, so "day" gives "T_day" now and "R_day" after a switch, and a
    // key kept across the switch still names the old mode's value.
    return WString(s_timed_mode ? u"T_" : u"R_") + _key;
}

Int getModeProfileInt(const WString& _key)
{
    GUARD_BEGIN
    return cProfile::getIntProperty(prefixProperty(_key));
    GUARD_END("Int getModeProfileInt( const WString& key )")
}

void setModeProfileInt(const WString& _key, Int _value)
{
    GUARD_BEGIN
    cProfile::setIntProperty(prefixProperty(_key), _value);
    GUARD_END("void setModeProfileInt( const WString& key, Int value )")
}

Bool getModeProfileBool(const WString& _key)
{
    GUARD_BEGIN
    return cProfile::getBoolProperty(prefixProperty(_key));
    GUARD_END("Bool getModeProfileBool( const WString& key )")
}

void setModeProfileBool(const WString& _key, Bool _value)
{
    GUARD_BEGIN
    cProfile::setBoolProperty(prefixProperty(_key), _value);
    GUARD_END("void setModeProfileBool( const WString& key, Bool value )")
}

String getModeProfileString(const WString& _key)
{
    GUARD_BEGIN
    return cProfile::getStringProperty(prefixProperty(_key));
    GUARD_END("String getModeProfileString( const WString& key )")
}

void setModeProfileString(const WString& _key, const String& _value)
{
    GUARD_BEGIN
    cProfile::setStringProperty(prefixProperty(_key), _value);
    GUARD_END("void setModeProfileString( const WString& key, const String& value )")
}

void saveModeProfile()
{
    GUARD_BEGIN
    if (cProfile* profile = cProfile::instance())
        profile->save();
    GUARD_END("void saveModeProfile()")
}
