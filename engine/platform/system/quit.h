#pragma once
// The quit message: posted once, taken off by the main loop's message pump.

namespace Platform
{

void postQuitMessage(int _exit_code);
// True once a quit message has been posted and not yet taken.
bool isQuitPosted();
// Takes the posted quit message; answers false when none was posted.
bool takeQuitMessage(int* _exit_code);

}  // namespace Platform
