#pragma once
// Splits a list written as names with a separator ("a; b;"). Each piece is
// trimmed of spaces; an empty piece between two separators gives an empty
// name, and a blank piece after the last separator gives nothing.

#include "base/engine_string.h"
#include "units/names_list.h"

void parseString(const Engine::WString& _text, Engine::WString::value_type _separator,
                 NAMES_LIST& _list);
