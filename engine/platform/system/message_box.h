#pragma once
// A modal message box with an OK button. When the environment variable
// KORVANE_MESSAGE_BOX_LOG names a file, the box is appended to that file
// instead of being shown (tests and unattended runs); when no display can show
// it, the text goes to standard error.

namespace Platform
{

enum eMessageBoxIcon
{
    MBI_NONE,
    MBI_INFORMATION,
    MBI_WARNING,
    MBI_ERROR,
};

void showMessageBox(const char* _caption, const char* _text, eMessageBoxIcon _icon);

}  // namespace Platform
