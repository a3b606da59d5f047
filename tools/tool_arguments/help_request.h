#pragma once
// The help request of a maker whose command line takes several arguments:
// "--help" or "-h" as the only argument prints the usage to standard output,
// as every maker answers it, and the program ends with 0.

namespace Tools
{

// True when the only argument asks for help; the usage (one line, ending in a
// newline) is then printed to standard output.
bool answerHelpRequest(int _argc, char** _argv, const char* _usage);

}  // namespace Tools
