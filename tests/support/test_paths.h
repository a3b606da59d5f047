#pragma once
// The folders of this clone that the tests, the fuzz targets and the
// benchmarks read: the source tree, its fixtures, the built Data and the
// build's own files. They are compiled into one object alone, generated from
// test_paths.cpp.in, and never into a compiler flag: every other object is
// then the same in any clone, and a second clone's build comes from the
// compiler cache. A suite that needs its own place passes it as a definition
// relative to one of these (a fixture folder's name, a program's path in the
// build), never as an absolute path. No path ends with a slash.

#include <string>

namespace TestSupport
{

// The root of the source tree.
const std::string& sourceFolder();

// tests/fixtures of the source tree.
const std::string& fixtures();

// The game's data sources, data/ of the source tree.
const std::string& dataSource();

// The Data folder the build makes beside its programs.
const std::string& dataOut();

// The root of the build.
const std::string& buildFolder();

// A file of the build given relative to its root ("bin/cafe").
std::string inBuild(const std::string& _relative);

// The leak checker's options, with the suppressions of tests/lsan.supp: a
// constant, as the sanitizer asks for it before any object is made.
const char* lsanOptions();

}  // namespace TestSupport
