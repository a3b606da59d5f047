#pragma once
// A crash leaves a short text in the player's own folder: a fatal signal
// (SEGV, BUS, ILL, FPE, ABRT) writes "<executable>-<seconds since
// 1970>-<pid>.crash" there, mode 0600, naming the signal, its code and
// address, the process and thread, the instruction and stack pointers, the
// frames of the stack (named where the program exports its symbols) and the
// process's memory map, so that each frame can be resolved later with
// addr2line. The standard output names the file. Then the signal is raised
// again with its default action, so the process ends by it and the system's
// own handling (a core, as far as it allows one) goes on.
//
// The handler runs on its own stack and writes with async-signal-safe calls
// only: a crash inside the allocator still gets its report. The file is
// created exclusively and never through a symbolic link; when it cannot be
// created, the output says so with the error number and the process still
// ends by the signal. SIGINT and SIGTERM are not touched (their handlers end
// the program normally). A sanitizer build keeps the handlers its runtime
// installed and takes only the signals it left alone (with ASAN_OPTIONS
// handle_segv=0, SIGSEGV is the report's).

#include <string>

namespace Platform
{

// Installs the handlers, the report going into _folder (which must exist when
// a crash comes). False when nothing was installed: a sanitizer holding
// every one of the signals, an empty or overlong folder, or a system call
// that failed (printed). A second call changes only the folder.
bool installCrashReport(const std::string& _folder);
// Whether the handlers are installed.
bool isCrashReportInstalled();
// Prints "<text>. System error <errno as %#x>: <system's text>" on the
// standard output, without a line break.
void printSystemError(const char* _text);

}  // namespace Platform
