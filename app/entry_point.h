#pragma once
// The top of the program: fills the engine's start record, creates the
// engine, shows the version in the title, runs the main loop and turns any
// error that reaches it into the error report. The exit code is 0, or 1 once
// an error was reported.

#include "app/engine.h"
#include "platform/system/context.h"

// The whole program; _command_line is handed to the callbacks unchanged.
Engine::Int runGame(const Engine::WString& _command_line);

// Everything after the start record is filled: the engine made, its main
// loop run and deleted, an error reported (after the end callback when it
// came from the loop; with "Restart the game please." when it came from the
// engine's construction), "play.url" opened. 1 when an error was reported
// in the run (core/error_report.h), else 0.
Engine::Int runEngine(Engine::sContext& _context);

// The engine for the start record, or none when no memory is left.
Engine::cEngine* createEngine(Engine::sContext& _context);

// Puts " - " and the version after the window title when the constant
// game/show_version is set.
void showVersionInTitle(Engine::sContext& _context);

// Opens the web page named by "play.url" beside the executable; only while a
// file manager exists.
void openPlayUrl();
