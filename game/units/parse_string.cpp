/*
 * Walks the text from separator to separator, with begin at the start of the current piece. Only
 * the space character is trimmed; tabs stay.
 */
#include "units/parse_string.h"

using namespace Engine;

namespace
{

WString trimmedSpaces(const WString& _text, std::size_t _begin, std::size_t _end)
{
    while (_begin < _end && _text[_begin] == u' ')
        ++_begin;
    while (_end > _begin && _text[_end - 1] == u' ')
        --_end;
    return WString(_text.substr(_begin, _end - _begin));
}

}  // namespace

void parseString(const WString& _text, WString::value_type _separator, NAMES_LIST& _list)
{
    _list.clear();
    std::size_t begin = 0;
    for (std::size_t at = _text.find(_separator); at != WString::npos;
         at = _text.find(_separator, begin))
    {
        _list.push_back(trimmedSpaces(_text, begin, at));
        begin = at + 1;
    }
    // Split at ';', "a;;b; " gives "a", "" and "b"; an empty text leaves the list empty.
    WString rest = trimmedSpaces(_text, begin, _text.size());
    if (!rest.empty())
        _list.push_back(rest);
}
