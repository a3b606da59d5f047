#pragma once
// A modal message box with an OK button. When the environment variable
// KORVANE_MESSAGE_BOX_LOG names a file, the box is appended to that file
// instead of being shown (tests and unattended runs); when no display can show
// it, the text goes to standard error.
//
// The answer says whether the player was shown the text (or it was recorded):
// false when the system's box could not open, as on a desktop without the
// helper program that draws it, so that a caller with a window of its own can
// show the text there.
//
// The system's box sizes itself to its longest line, which a long sentence
// would make wider than the screen: the text is broken into lines of
// kMessageBoxColumns characters at most before it is shown.

#include <cstddef>
#include <string>

namespace Platform
{

enum eMessageBoxIcon
{
    MBI_NONE,
    MBI_INFORMATION,
    MBI_WARNING,
    MBI_ERROR,
};

bool showMessageBox(const char* _caption, const char* _text, eMessageBoxIcon _icon);

// Whether the boxes are recorded into the file KORVANE_MESSAGE_BOX_LOG names
// rather than shown.
bool areMessageBoxesRecorded();

// About 60 characters of the box's font stay well inside the narrowest
// screen.
constexpr std::size_t kMessageBoxColumns = 60;

// The UTF-8 text with its lines broken at spaces into lines of at most
// _columns characters; a word longer than that is cut. Its own line breaks
// stay, and no character is lost but the spaces at a break.
std::string wrapMessageText(const std::string& _text, std::size_t _columns);

}  // namespace Platform
