#pragma once
// The characters a player name may hold, shared by the two profile screens:
// the hyphen, the ten digits and the Latin letters in both cases. A name is
// also a part of file names and of the list file, so nothing else is typed
// (no blanks, no punctuation, no letters of other scripts).

#include "base/engine_string.h"
#include "base/types.h"

namespace Engine
{

class cTextLine;
class cView;

// "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz".
extern const WString g_profile_name_chars;

// Whether a character typed into a name box may enter the name: backspace
// always; the no-break space and characters outside the set never; the rest
// when the box's font can draw them. None as the box accepts only backspace.
Bool confirmProfileNameChar(cTextLine* _name_box, char16_t _chr);

// After the name box asked about a typed character: a refused one that the
// player meant to type (no control character: Enter reaches the box too)
// shows the note that says which characters a name takes. The note stays
// until its screen hides it; none is ignored.
void noteRefusedNameChar(cView* _note, char16_t _chr, Bool _accepted);

}  // namespace Engine
