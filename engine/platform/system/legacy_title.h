#pragma once
// The window's legacy title property (WM_NAME) on X11. Its types are STRING,
// which is Latin-1, and COMPOUND_TEXT; SDL stores the title's UTF-8 bytes
// there as STRING, which window managers and tools that read WM_NAME show
// as mojibake ("CafÃ©"). Other video drivers have no such property.

#include <string>

struct SDL_Window;

namespace Platform
{

// The title as Latin-1 when every character of it is one, else nothing.
bool latin1FromUtf8(const std::string& _utf8, std::string& _latin1);

// Writes WM_NAME from the UTF-8 title: STRING when Latin-1 holds it, else
// COMPOUND_TEXT. Nothing for a window that is not an X11 one.
void setLegacyWindowTitle(SDL_Window* _window, const std::string& _title_utf8);

}  // namespace Platform
