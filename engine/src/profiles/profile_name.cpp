/*
 * Screens the typing of a player name in two steps: confirmProfileNameChar judges a character, and
 * noteRefusedNameChar takes that verdict and shows the note for a refused one.
 */
#include "profiles/profile_name.h"

#include "base/error.h"
#include "ui/text_line.h"
#include "ui/view.h"

namespace Engine
{

const WString g_profile_name_chars(
    u"-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

Bool confirmProfileNameChar(cTextLine* _name_box, char16_t _chr)
{
    GUARD_BEGIN
    constexpr char16_t kBackspace = 8;
    constexpr char16_t kNoBreakSpace = 0xA0;
    // Backspace is not in the character set, so it has to pass before the lookup.
    if (_chr == kBackspace)
        return true;
    if (_chr == kNoBreakSpace)
        return false;
    if (g_profile_name_chars.find(_chr) == WString::npos)
        return false;
    return _name_box && _name_box->isCharAvail(_chr);
    GUARD_END("Bool confirmProfileNameChar(cTextLine* _name_box, char16_t _chr)")
}

void noteRefusedNameChar(cView* _note, char16_t _chr, Bool _accepted)
{
    GUARD_BEGIN
    constexpr char16_t kFirstPrintable = 0x20;
    constexpr char16_t kDelete = 0x7F;
    // A refused space (0x20) shows the note; Enter (13) lies below the limit and does not.
    if (_accepted || !_note || _chr < kFirstPrintable || _chr == kDelete)
        return;
    _note->show();
    GUARD_END("void noteRefusedNameChar(cView* _note, char16_t _chr, Bool _accepted)")
}

}  // namespace Engine
