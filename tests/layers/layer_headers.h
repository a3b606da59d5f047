#pragma once
// The system headers a row of the layer table may include: the C and C++
// standard libraries and POSIX everywhere; a package's headers only in the
// rows whose libraries link it. A header named nowhere here is allowed
// nowhere, so a new library is named before any folder may use it.

#include <string>

namespace Layers
{

// An include as written (angled or quoted), against the allow-lists.
struct sHeaderVerdict
{
    bool allowed = false;
    // Why not, when not allowed.
    std::string reason;
};

// Whether the row (a folder of the layer table) may include the header, which
// names no file of the tree.
sHeaderVerdict judgeSystemHeader(const std::string& _row, const std::string& _include);

// A package's header that the row may not include, judged before the tree
// and the system folders are searched (a library's header is a fault outside
// its rows whether or not it is installed here); empty when the include is
// no such header.
std::string foreignPackage(const std::string& _row, const std::string& _include);

}  // namespace Layers
