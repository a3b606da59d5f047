#pragma once
// The command line of an asset maker whose one argument is the folder it
// writes into. "--help" or "-h" prints the usage to standard output and ends
// the program with 0; any other argument starting with "-", an empty one, no
// argument or more than one print it to standard error and end it with 2,
// before anything is written.

#include <string>

namespace Tools
{

// True with _folder set when the maker goes on; false with the code the
// program ends with once the usage is printed.
bool readOutputFolder(int _argc, char** _argv, const char* _name, std::string& _folder,
                      int& _exit_code);

}  // namespace Tools
