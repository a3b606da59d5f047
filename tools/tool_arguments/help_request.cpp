/*
 * Matches the sole argument against both help spellings, checking the count first so that _argv[1]
 * exists.
 */
#include "help_request.h"

#include <cstdio>
#include <cstring>

namespace Tools
{

bool answerHelpRequest(int _argc, char** _argv, const char* _usage)
{
    if (_argc != 2 || (std::strcmp(_argv[1], "--help") != 0 && std::strcmp(_argv[1], "-h") != 0))
        return false;
    std::fputs(_usage, stdout);
    return true;
}

}  // namespace Tools
