/*
 * Turns the attributes of a document's child elements into sections of key and value texts, and
 * converts those texts to typed values on request. Each typed get() goes through find() and then
 * converts the text it points to, so no converted value is cached and a set() shows in the next
 * lookup. Reading is not free of side effects: find() adds what it misses, which is why the
 * lookups are not const. The toText() overloads go the other way and produce the texts that the
 * setters store.
 */
#include "core/property_table.h"

#include <cstdio>

#include "base/from_string.h"
#include "files/xml.h"

namespace Engine
{

void cPropertyTable::load(iXML* _root)
{
    iXML* node = nullptr;
    String name;
    for (UInt i = 0; _root->get(i, node, &name); ++i)
    {
        // Attributes are listed only by the document class itself.
        const cXML* element = dynamic_cast<const cXML*>(node);
        if (!element)
            continue;
        // Indexing creates the section even for an element without attributes, and picks up the
        // existing one when the name repeats. With a="1" in a first element and a="2" b="3" in a
        // second of that name, the section ends with a="2" and b="3".
        KEY_MAP& keys = m_sections[toWString(name)];
        for (const auto& [key, value] : element->getAttributes())
            keys[key] = value;
    }
}

void cPropertyTable::set(const WString& _section, const WString& _name, const WString& _value)
{
    m_sections[_section][_name] = _value;
}

const WString* cPropertyTable::find(const WString& _section, const WString& _name)
{
    // Asking for a key in an unknown section creates that section too.
    KEY_MAP& keys = m_sections[_section];
    auto it = keys.find(_name);
    if (it == keys.end())
    {
        keys.emplace(_name, WString());
        return nullptr;
    }
    // The pointer leads into the map itself. Later insertions leave it valid, because std::map
    // does not move its nodes.
    return &it->second;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, DXColor& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    fromString(_res, *text);
    return true;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, WString& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    _res = *text;
    return true;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, String& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    // The whole text, not the first word: a value may hold spaces.
    _res = text->toString();
    return true;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, Vector3& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    fromString(_res, *text);
    return true;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, Float& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    fromString(_res, *text);
    return true;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, ULong& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    fromString(_res, *text);
    return true;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, Long& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    fromString(_res, *text);
    return true;
}

Bool cPropertyTable::get(const WString& _section, const WString& _name, Bool& _res)
{
    const WString* text = find(_section, _name);
    if (!text)
        return false;
    fromString(_res, *text);
    return true;
}

WString cPropertyTable::toText(const DXColor& _value)
{
    // All eight digits: a shorter text would read back as RRGGBB and lose
    // the alpha channel.
    char buffer[16];
    // The zero padding keeps a leading zero alpha: 0x00ff8040 gives "0x00ff8040", not "0xff8040".
    // The ten characters and the terminator fit the buffer.
    std::snprintf(buffer, sizeof buffer, "0x%08x", unsigned(DWORD(_value)));
    return wideFromAscii(buffer);
}

WString cPropertyTable::toText(const Vector3& _value)
{
    WString text = toWString(_value.x);
    text += u' ';
    text += toWString(_value.y);
    text += u' ';
    text += toWString(_value.z);
    return text;
}

WString cPropertyTable::toText(Float _value)
{
    return toWString(_value);
}
WString cPropertyTable::toText(ULong _value)
{
    return toWString(_value);
}
WString cPropertyTable::toText(Long _value)
{
    return toWString(_value);
}
WString cPropertyTable::toText(Bool _value)
{
    return _value ? u"1" : u"0";
}

}  // namespace Engine
