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

}  // namespace Platform
