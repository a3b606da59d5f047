#pragma once
// The source path of a place in the code as error reports show it: relative
// to the project root ("engine/src/ui/view.cpp"), however the build named the
// file. The build strips its own folder from absolute paths
// (-fmacro-prefix-map); a compiler cache that hands the compiler paths
// relative to the build folder makes __FILE__ "../engine/src/ui/view.cpp"
// instead, so the leading "./" and "../" steps are dropped too. A path that is
// still absolute would put a build machine's folder into a report: it is an
// error, at compile time through KORVANE_SOURCE_PATH.

namespace Engine
{

// The path without its leading "./" and "../" steps; the rest of the text
// (a line number after the path, say) is kept as it stands.
constexpr const char* relativeSourcePath(const char* _path)
{
    if (_path[0] == '/')
        throw "the source path is absolute: build with -fmacro-prefix-map";
    for (;;)
    {
        if (_path[0] == '.' && _path[1] == '/')
            _path += 2;
        else if (_path[0] == '.' && _path[1] == '.' && _path[2] == '/')
            _path += 3;
        else
            return _path;
    }
}

// The same, always worked out by the compiler.
consteval const char* compiledSourcePath(const char* _path)
{
    return relativeSourcePath(_path);
}

}  // namespace Engine

// This file's path, relative to the project root.
#define KORVANE_SOURCE_PATH (::Engine::compiledSourcePath(__FILE__))
