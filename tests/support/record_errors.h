#pragma once
// What a load of a damaged record ends with, as one line a test can compare:
// the first line of the game's error text, "no error", or the kind and text
// of anything else thrown.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

#include "base/engine_string.h"

namespace UnitBaseTest
{

inline std::string errorOf(const std::function<void()>& _call)
{
    try
    {
        _call();
    }
    catch (const Engine::String& _error)
    {
        return _error.substr(0, _error.find('\n'));
    }
    catch (const char* _error)
    {
        return std::string("char* ") + _error;
    }
    catch (const std::exception& _error)
    {
        return std::string("std ") + _error.what();
    }
    catch (...)
    {
        return "another error";
    }
    return "no error";
}

// The read error of a record that stops being sound at byte _pos.
inline std::string posError(std::size_t _pos)
{
    return "Error reading save file. pos=" + std::to_string(_pos);
}

}  // namespace UnitBaseTest
