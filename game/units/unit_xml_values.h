#pragma once
// Reading the attributes of a Units.xml item or level: an empty or missing
// attribute leaves the field as it was, so each field keeps its default.

#include "base/engine_string.h"
#include "base/from_string.h"
#include "files/xml.h"

template <class T>
void readUnitAttribute(const Engine::iXML& _xml, const char16_t* _name, T& _field)
{
    Engine::fromString(_field, _xml[_name]);
}

// The text table's translation of a key (the key itself when the table lacks
// it). Fails with "Text table is not created." when there is no text table.
Engine::WString translateUnitText(const Engine::WString& _key);
