#pragma once
// The second half of the layer check: what the compiler itself opened. The
// build's dependency output (Ninja's deps log, or the compiler's .d files
// under another generator) lists every file each object was made from; every
// file of the tree among them must be one that the include lines the check
// reads (layer_check.h) bring in, directly or through each other. A file
// that came in any other way (a spelling the reader does not take, a forced
// include of a compiler flag) was never judged against the layer table, and
// is a fault of the object's source file.

#include <filesystem>
#include <string>
#include <vector>

namespace Layers
{

// One object of the build and the files it was compiled from, as the
// dependency output writes them (relative to the build folder or absolute);
// the source comes first.
struct sCompiled
{
    std::string object;
    std::vector<std::string> files;
};

// The entries of `ninja -t deps`.
std::vector<sCompiled> parseNinjaDeps(const std::string& _text);

// The rules of a make-style dependency file (the compiler's -MD output).
std::vector<sCompiled> parseDepFile(const std::string& _text);

// The dependency output of the build in the folder: Ninja's log through the
// program given, else every .d file below the folder. Empty (with the reason
// in _error) when there is none to read.
std::vector<sCompiled> readBuildDeps(const std::filesystem::path& _build, const std::string& _ninja,
                                     std::string& _error);

// The faults of the objects whose source is a file of a row of the tree:
// "source: the compiler opened file, which ..." and, where a line of the
// source or of a file it includes names that file, the line. Objects older
// than one of their files are skipped (the build has not made them again
// since the edit); so are objects the build no longer makes.
std::vector<std::string> depsFaults(const std::filesystem::path& _root,
                                    const std::filesystem::path& _build,
                                    const std::vector<sCompiled>& _compiled);

}  // namespace Layers
