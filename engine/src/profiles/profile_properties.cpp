// The typed store of the current player: thirteen maps from a key to a value,
// their text in the value files, and the sound volumes the profile keeps.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/error.h"
#include "base/from_string.h"
#include "core/constants.h"
#include "files/string_io.h"
#include "profiles/profile.h"
#include "profiles/profile_text.h"
#include "sound/i_sound_manager.h"

namespace Engine
{

// The maps are independent of each other: the same key can hold an Int and a Bool at once, and
// getUIntProperty does not see a value stored by setIntProperty. Because std::map keeps its nodes
// in place, a reference handed out by a reader or writer stays valid while other keys are added,
// and ends with clearProperties. The maps are sorted by key, which gives the order of the values
// within each type in the saved text.
cProfile::PROPERTY_MAP<Float> cProfile::s_float_props;
cProfile::PROPERTY_MAP<Double> cProfile::s_double_props;
cProfile::PROPERTY_MAP<Int> cProfile::s_int_props;
cProfile::PROPERTY_MAP<UInt> cProfile::s_uint_props;
cProfile::PROPERTY_MAP<Long> cProfile::s_long_props;
cProfile::PROPERTY_MAP<ULong> cProfile::s_ulong_props;
cProfile::PROPERTY_MAP<LongLong> cProfile::s_longlong_props;
cProfile::PROPERTY_MAP<DXColor> cProfile::s_dxcolor_props;
cProfile::PROPERTY_MAP<Bool> cProfile::s_bool_props;
cProfile::PROPERTY_MAP<UInt16> cProfile::s_uint16_props;
cProfile::PROPERTY_MAP<Vector2> cProfile::s_vector2_props;
cProfile::PROPERTY_MAP<String> cProfile::s_string_props;
cProfile::PROPERTY_MAP<WString> cProfile::s_wstring_props;

namespace
{

// Only an upper limit is needed, since UInt has no negative values.
const UInt kMaxVolume = 100;
// The volume for music and sound alike when the player has no saved settings and there is no
// constants object.
const UInt kDefaultVolume = 50;

// --- value texts as the value files hold them ---

// A text that reads back: the reader takes no "inf" or "nan", so an infinity
// is written as the largest finite value of its sign, and NaN as 0.
template <class T>
WString numberText(T _value)
{
    if (std::isnan(_value))
        return u"0";
    // The negative side uses lowest(), because min() of a floating type is the smallest positive
    // normal value, not the most negative one.
    if (std::isinf(_value))
        return toWString(_value > 0 ? std::numeric_limits<T>::max()
                                    : std::numeric_limits<T>::lowest());
    return toWString(_value);
}

// The valueText overloads are picked by the value type of the map that appendElements walks. A
// store of a new type needs a fitting overload here, a parsed form that reads the same text back,
// and its name in both setProperty and buildPropertiesText.
WString valueText(Float _value)
{
    return numberText(_value);
}
WString valueText(Double _value)
{
    return numberText(_value);
}
WString valueText(Int _value)
{
    return toWString(_value);
}
WString valueText(UInt _value)
{
    return toWString(_value);
}
WString valueText(LongLong _value)
{
    return toWString(_value);
}
WString valueText(UInt16 _value)
{
    // Widened to UInt so that the number is formatted just as in the UInt store.
    return toWString(UInt(_value));
}
WString valueText(Bool _value)
{
    return _value ? u"1" : u"0";
}
WString valueText(const WString& _value)
{
    return _value;
}

WString valueText(const DXColor& _value)
{
    char buffer[16];
    // At most "0x", eight hex digits and the closing zero are written, 11 of the 16 bytes. Leading
    // zeros are dropped: the colour value 0x00FF0000 becomes "0xff0000".
    std::snprintf(buffer, sizeof buffer, "0x%x", unsigned(_value.toARGB()));
    return wideFromAscii(buffer);
}

WString valueText(const Vector2& _value)
{
    // Each component goes through numberText by itself, so an infinite or NaN x is replaced
    // without touching y. A single space parts the two numbers.
    return numberText(_value.x) + u" " + numberText(_value.y);
}

// Each byte as one code unit, so that any byte string, UTF-8 included, comes
// back byte for byte (the bytes XML cannot hold as U+E000 plus the byte).
WString valueText(const String& _value)
{
    return bytesAsProfileText(_value);
}

// --- value texts read back ---

template <class T>
T parsed(const WString& _text)
{
    // Starts at the zero value because nothing here checks whether fromString succeeded.
    T value{};
    fromString(value, _text);
    return value;
}

// The whole text, spaces included: what the writer makes byte for byte,
// anything wider as UTF-8.
template <>
String parsed<String>(const WString& _text)
{
    String value;
    // A text with U+0416, for example, has a unit too wide for one byte, so the whole text is
    // taken as UTF-8, where that letter becomes the bytes D0 96. The assignment replaces anything
    // the first attempt left in value.
    if (!profileTextAsBytes(_text, value))
        value = toUTF8(_text);
    return value;
}

// Goes around fromString, so the text is kept exactly as it was passed in, spaces and emptiness
// included.
template <>
WString parsed<WString>(const WString& _text)
{
    return _text;
}

// A reader: the stored value, or a new zero value under the key.
template <class T>
T& readOrAdd(cProfile::PROPERTY_MAP<T>& _map, const WString& _key)
{
    // try_emplace builds the zero value only when the key is missing and leaves an existing value
    // alone. Since a missing key is really added, merely reading it puts the key into the next
    // saved text.
    return _map.try_emplace(_key).first->second;
}

// T is deduced from the map and from the value, and both must agree exactly; the setters ensure
// this by taking a parameter of the stored type. The result is the slot inside the map, not a
// copy.
template <class T>
T& store(cProfile::PROPERTY_MAP<T>& _map, const WString& _key, const T& _value)
{
    T& slot = _map[_key];
    slot = _value;
    return slot;
}

// Adds one prop element per entry and nothing for an empty map. The Int 3 under the key "Level"
// gives Name "Level", Val "3" and Type "Int". The type name must be spelled as setProperty
// compares it, because that method ignores names it does not know.
template <class T>
void appendElements(WString& _text, const cProfile::PROPERTY_MAP<T>& _map, const char16_t* _type)
{
    // Keys and values are escaped: a single "&" or "<" in either, or a
    // character XML cannot hold, would leave both copies unreadable.
    for (const auto& [key, value] : _map)
        _text += u"<prop Name=\"" + profileXmlText(key, u"the key \"" + key + u"\"") +
                 u"\" Val=\"" + profileXmlText(valueText(value), u"the value of \"" + key + u"\"") +
                 u"\" Type=\"" + _type + u"\" />";
}

// 30 stays 30, and 250 becomes 100.
UInt limitedVolume(UInt _volume)
{
    return std::min(_volume, kMaxVolume);
}

}  // namespace

// The result refers to the stored value, so assigning through it changes what the next save
// writes, with no call to a setter.
Bool& cProfile::getBoolProperty(const WString& _key)
{
    GUARD_BEGIN
    return readOrAdd(s_bool_props, _key);
    GUARD_END("Bool& cProfile::getBoolProperty(const WString &_key)")
}

Int& cProfile::getIntProperty(const WString& _key)
{
    GUARD_BEGIN
    return readOrAdd(s_int_props, _key);
    GUARD_END("Int& cProfile::getIntProperty(const WString &_key)")
}

UInt& cProfile::getUIntProperty(const WString& _key)
{
    GUARD_BEGIN
    return readOrAdd(s_uint_props, _key);
    GUARD_END("UInt& cProfile::getUIntProperty(const WString &_key)")
}

ULong& cProfile::getULongProperty(const WString& _key)
{
    GUARD_BEGIN
    return readOrAdd(s_ulong_props, _key);
    GUARD_END("ULong& cProfile::getULongProperty(const WString &_key)")
}

// Unlike the other readers this returns a copy: changing the result leaves the store as it was,
// and setStringProperty is needed to store a new text. A missing key is still added.
String cProfile::getStringProperty(const WString& _key)
{
    GUARD_BEGIN
    return readOrAdd(s_string_props, _key);
    GUARD_END("String cProfile::getStringProperty(const WString &_key)")
}

// As with the other setters, the returned reference is the stored value itself, so the caller can
// go on changing it without a second lookup, until the store is emptied.
Float& cProfile::setFloatProperty(const WString& _key, Float _value)
{
    GUARD_BEGIN
    return store(s_float_props, _key, _value);
    GUARD_END("Float& cProfile::setFloatProperty(const WString &_key, Float _value)")
}

Double& cProfile::setDoubleProperty(const WString& _key, Double _value)
{
    GUARD_BEGIN
    return store(s_double_props, _key, _value);
    GUARD_END("Double& cProfile::setDoubleProperty(const WString &_key, Double _value)")
}

Int& cProfile::setIntProperty(const WString& _key, Int _value)
{
    GUARD_BEGIN
    return store(s_int_props, _key, _value);
    GUARD_END("Int& cProfile::setIntProperty(const WString &_key, Int _value)")
}

UInt& cProfile::setUIntProperty(const WString& _key, UInt _value)
{
    GUARD_BEGIN
    return store(s_uint_props, _key, _value);
    GUARD_END("UInt& cProfile::setUIntProperty(const WString &_key, UInt _value)")
}

Long& cProfile::setLongProperty(const WString& _key, Long _value)
{
    GUARD_BEGIN
    return store(s_long_props, _key, _value);
    GUARD_END("Long& cProfile::setLongProperty(const WString &_key, Long _value)")
}

ULong& cProfile::setULongProperty(const WString& _key, ULong _value)
{
    GUARD_BEGIN
    return store(s_ulong_props, _key, _value);
    GUARD_END("ULong& cProfile::setULongProperty(const WString &_key, ULong _value)")
}

LongLong& cProfile::setLongLongProperty(const WString& _key, LongLong _value)
{
    GUARD_BEGIN
    return store(s_longlong_props, _key, _value);
    GUARD_END("LongLong& cProfile::setLongLongProperty(const WString &_key, LongLong _value)")
}

DXColor& cProfile::setDXColorProperty(const WString& _key, const DXColor& _value)
{
    GUARD_BEGIN
    return store(s_dxcolor_props, _key, _value);
    GUARD_END("DXColor& cProfile::setDXColorProperty(const WString &_key, const DXColor &_value)")
}

Bool& cProfile::setBoolProperty(const WString& _key, Bool _value)
{
    GUARD_BEGIN
    return store(s_bool_props, _key, _value);
    GUARD_END("Bool& cProfile::setBoolProperty(const WString &_key, Bool _value)")
}

UInt16& cProfile::setUInt16Property(const WString& _key, UInt16 _value)
{
    GUARD_BEGIN
    return store(s_uint16_props, _key, _value);
    GUARD_END("UInt16& cProfile::setUInt16Property(const WString &_key, UInt16 _value)")
}

Vector2& cProfile::setVector2Property(const WString& _key, const Vector2& _value)
{
    GUARD_BEGIN
    return store(s_vector2_props, _key, _value);
    GUARD_END("Vector2& cProfile::setVector2Property(const WString &_key, const Vector2 &_value)")
}

String& cProfile::setStringProperty(const WString& _key, const String& _value)
{
    GUARD_BEGIN
    return store(s_string_props, _key, _value);
    GUARD_END("String& cProfile::setStringProperty(const WString &_key, const String &_value)")
}

// Type names are compared exactly, case included, and must match the ones buildPropertiesText
// writes. When the same type and key come twice, the later value wins. WString goes straight to
// store because the class has no setter for it.
void cProfile::setProperty(const WString& _type, const WString& _key, const WString& _value)
{
    GUARD_BEGIN
    if (_type == u"Float")
        setFloatProperty(_key, parsed<Float>(_value));
    else if (_type == u"Double")
        setDoubleProperty(_key, parsed<Double>(_value));
    else if (_type == u"Int")
        setIntProperty(_key, parsed<Int>(_value));
    else if (_type == u"UInt")
        setUIntProperty(_key, parsed<UInt>(_value));
    else if (_type == u"Long")
        setLongProperty(_key, parsed<Long>(_value));
    else if (_type == u"ULong")
        setULongProperty(_key, parsed<ULong>(_value));
    else if (_type == u"LongLong")
        setLongLongProperty(_key, parsed<LongLong>(_value));
    else if (_type == u"DXColor")
        setDXColorProperty(_key, parsed<DXColor>(_value));
    else if (_type == u"Bool")
        setBoolProperty(_key, parsed<Bool>(_value));
    else if (_type == u"UInt16")
        setUInt16Property(_key, parsed<UInt16>(_value));
    else if (_type == u"Vector2")
        setVector2Property(_key, parsed<Vector2>(_value));
    else if (_type == u"String")
        setStringProperty(_key, parsed<String>(_value));
    else if (_type == u"WString")
        store(s_wstring_props, _key, parsed<WString>(_value));
    GUARD_END(
        "void cProfile::setProperty(const WString &_type, const WString &_key, const WString "
        "&_value)")
}

// The maps outlive the profile object, so one left out here would carry a player's values over to
// the next player. References obtained earlier from the readers and writers are invalid after this
// call.
void cProfile::clearProperties()
{
    s_float_props.clear();
    s_double_props.clear();
    s_int_props.clear();
    s_uint_props.clear();
    s_long_props.clear();
    s_ulong_props.clear();
    s_longlong_props.clear();
    s_dxcolor_props.clear();
    s_bool_props.clear();
    s_uint16_props.clear();
    s_vector2_props.clear();
    s_string_props.clear();
    s_wstring_props.clear();
}

WString cProfile::buildPropertiesText()
{
    // The text itself does not contain the signature FF FE, which is put in front when the file is
    // written. With an empty store the result is just the declaration and an empty Props element.
    GUARD_BEGIN
    WString text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><Props>";
    // Each name is paired with its map by hand. A wrong pairing would compile, and setProperty
    // would then put the values into another type's map.
    appendElements(text, s_float_props, u"Float");
    appendElements(text, s_double_props, u"Double");
    appendElements(text, s_int_props, u"Int");
    appendElements(text, s_uint_props, u"UInt");
    appendElements(text, s_long_props, u"Long");
    appendElements(text, s_ulong_props, u"ULong");
    appendElements(text, s_longlong_props, u"LongLong");
    appendElements(text, s_dxcolor_props, u"DXColor");
    appendElements(text, s_bool_props, u"Bool");
    appendElements(text, s_uint16_props, u"UInt16");
    appendElements(text, s_vector2_props, u"Vector2");
    appendElements(text, s_string_props, u"String");
    // The class has no typed reader or writer for WString values; writing them here keeps those
    // that came in through setProperty from being lost at the next save.
    appendElements(text, s_wstring_props, u"WString");
    text += u"</Props>";
    return text;
    GUARD_END("WString cProfile::buildPropertiesText()")
}

// Picks the volumes from one of two sources, by the flag that storeSoundVolumes sets: the player's
// own values when "SaveSettings" is true, otherwise the constants. For a player without that key,
// the check itself adds it as false.
void cProfile::applySoundVolumes()
{
    GUARD_BEGIN
    UInt music = kDefaultVolume;
    UInt sound = kDefaultVolume;
    if (getBoolProperty(u"SaveSettings"))
    {
        // Once the flag is set, the default of 50 no longer counts: a volume key missing from the
        // store is added and read as 0.
        music = getUIntProperty(u"MusicVolume");
        sound = getUIntProperty(u"SoundVolume");
    }
    else if (iConstants* constants = getConstants())
    {
        constants->getPropertyT(u"Sound", u"Music", music);
        constants->getPropertyT(u"Sound", u"Sound", sound);
    }
    // A value file is outside input: the sound manager gets 0 to 100 only.
    if (iSoundManager* manager = iSoundManager::instance())
    {
        // Only the value passed on is limited. A stored 250 plays as 100 and stays 250 in the
        // store until storeSoundVolumes replaces it.
        manager->setMusicVolume(limitedVolume(music));
        manager->setSoundVolume(limitedVolume(sound));
    }
    GUARD_END("void cProfile::applySoundVolumes()")
}

// Copies the volumes into the store only; they reach the disk when the values are next saved.
void cProfile::storeSoundVolumes()
{
    GUARD_BEGIN
    // Without a sound manager there are no volumes to keep; the stored ones
    // stay as they are.
    iSoundManager* manager = iSoundManager::instance();
    if (!manager)
        return;
    // The flag belongs with the two volumes: without it applySoundVolumes would ignore them and
    // take the constants.
    setBoolProperty(u"SaveSettings", true);
    setUIntProperty(u"MusicVolume", manager->getMusicVolume());
    setUIntProperty(u"SoundVolume", manager->getSoundVolume());
    GUARD_END("void cProfile::storeSoundVolumes()")
}

}  // namespace Engine
