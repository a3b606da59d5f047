/*
 * Holds a single pending quit: posting again before takeQuitMessage replaces the code, and a null
 * _exit_code still takes the message.
 */
#include "platform/system/quit.h"

namespace Platform
{

namespace
{
bool s_posted = false;
int s_code = 0;
}  // namespace

void postQuitMessage(int _exit_code)
{
    s_posted = true;
    s_code = _exit_code;
}

bool isQuitPosted() { return s_posted; }

bool takeQuitMessage(int* _exit_code)
{
    if (!s_posted)
        return false;
    s_posted = false;
    if (_exit_code)
        *_exit_code = s_code;
    return true;
}

}  // namespace Platform
