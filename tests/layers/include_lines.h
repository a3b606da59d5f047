#pragma once
// The include directives of a C or C++ source as the preprocessor sees them:
// lines joined where a backslash continues them, comments gone (a comment
// is a space to the preprocessor, so "/* x */ #include" and "#/* x */include"
// are includes), string and character literals skipped, and the digraph "%:"
// read as '#'. Every directive of the include family counts: #include,
// #include_next and #import.

#include <string>
#include <vector>

namespace Layers
{

struct sIncludeLine
{
    // The line of the file where the directive starts, from 1.
    int line = 0;
    // The line as written there, without its leading and trailing blanks.
    std::string text;
    // The name between <> or "", or empty when the directive names no file
    // that way (a macro, #include_next, nothing).
    std::string path;
    bool angled = false;
    bool readable = false;
};

std::vector<sIncludeLine> includeLines(const std::string& _source);

}  // namespace Layers
