#pragma once
// The end of the program when its X display goes away (the server ends or
// its connection breaks). Xlib then calls its I/O error handler from inside
// whatever request the game was making, and its own handler calls exit():
// the destructors of the game's static objects would run in the middle of a
// frame, over views and resources the frame still holds or has freed. This
// handler says why on standard error and ends the process at once, without
// them. Nothing can be saved without a display that the game could go on
// drawing to, and the logs are written line by line already.

namespace Platform
{

// The exit code of a program whose display went away, as Xlib's own handler
// gives.
constexpr int kDisplayLostExitCode = 1;

// Installs the handler in Xlib; later calls change nothing.
void installDisplayLossHandler();

}  // namespace Platform
