/*
 * Sorts a command line into a folder to use or a usage message with an exit code.
 */
#include "output_folder.h"

#include <cstdio>
#include <cstring>

namespace Tools
{

bool readOutputFolder(int _argc, char** _argv, const char* _name, std::string& _folder,
                      int& _exit_code)
{
    // Null unless there is exactly one argument, hence the null checks below.
    const char* argument = _argc == 2 ? _argv[1] : nullptr;
    if (argument && argument[0] != '-' && argument[0] != '\0')
    {
        _folder = argument;
        return true;
    }
    const bool help =
        argument && (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0);
    std::fprintf(help ? stdout : stderr, "usage: %s <output folder>\n", _name);
    // Set only on this path.
    _exit_code = help ? 0 : 2;
    return false;
}

}  // namespace Tools
