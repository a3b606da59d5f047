/*
 * Finds the language of the active keyboard layout by asking the X server for the active group
 * number and using it as an index into the layout list of the server's rules. A source set by the
 * caller takes the place of that whole path. A failure on the way, from opening the display to
 * finding the group in the list, gives 0.
 */
#include "platform/input/keyboard_layout.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace Platform
{

namespace
{

fKeyboardLanguageSource s_source = nullptr;

// One connection for the run, opened on the first question; a failed open is
// not tried again.
Display* keyboardDisplay()
{
    static bool s_tried = false;
    static Display* s_display = nullptr;
    if (!s_tried)
    {
        s_tried = true;
        int opcode = 0;
        int event = 0;
        int error = 0;
        int major = XkbMajorVersion;
        int minor = XkbMinorVersion;
        s_display = XkbOpenDisplay(nullptr, &event, &error, &major, &minor, &opcode);
        (void)opcode;
    }
    return s_display;
}

// The comma-separated layouts of the server's rules names: the third of the
// zero-separated texts of the root window's "_XKB_RULES_NAMES".
std::vector<std::string> ruleLayouts(Display* _display)
{
    std::vector<std::string> layouts;
    const Atom names = XInternAtom(_display, "_XKB_RULES_NAMES", True);
    if (names == None)
        return layouts;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length 1024 counts 32-bit units, so up to 4096 bytes are read.
    if (XGetWindowProperty(_display, DefaultRootWindow(_display), names, 0, 1024, False, XA_STRING,
                           &type, &format, &count, &after, &data) != Success ||
        !data)
        return layouts;
    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);

    std::size_t start = 0;
    // Skips two texts. With the zeros shown as |, "evdev|pc105|us,il|" moves start from 0 to 6 to
    // 12, where "us,il" begins.
    for (int field = 0; field < 2 && start != std::string::npos; ++field)
    {
        const std::size_t end = text.find('\0', start);
        start = end == std::string::npos ? end : end + 1;
    }
    if (start == std::string::npos || start >= text.size())
        return layouts;
    const std::string list = text.substr(start, text.find('\0', start) - start);
    std::size_t from = 0;
    // Empty entries are kept so that positions still match group numbers: "us,,il" gives "us", an
    // empty name, and "il" as group 2.
    while (from <= list.size())
    {
        const std::size_t comma = list.find(',', from);
        layouts.push_back(list.substr(from, comma == std::string::npos ? comma : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return layouts;
}

std::uint16_t systemKeyboardLanguage()
{
    Display* display = keyboardDisplay();
    if (!display)
        return 0;
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return 0;
    const std::vector<std::string> layouts = ruleLayouts(display);
    const unsigned group = state.group;
    // A group past the end of the list has no name to look up, so its language is unknown.
    if (group >= layouts.size())
        return 0;
    return languageOfLayout(layouts[group].c_str());
}

}  // namespace

std::uint16_t languageOfLayout(const char* _layout)
{
    // A variant may follow in parentheses ("il(phonetic)").
    const std::string layout(_layout ? _layout : "");
    // Without a parenthesis find gives npos, and substr then keeps the whole name.
    const std::string name = layout.substr(0, layout.find('('));
    return name == "il" ? LANGUAGE_HEBREW : 0;
}

std::uint16_t getKeyboardLanguage()
{
    return s_source ? s_source() : systemKeyboardLanguage();
}

void setKeyboardLanguageSource(fKeyboardLanguageSource _source)
{
    s_source = _source;
}

}  // namespace Platform
