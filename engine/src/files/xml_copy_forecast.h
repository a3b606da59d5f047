#pragma once
// The node budget of a text document's copies and includes, and a dry run
// that checks it before any copy is built. Without the dry run a document
// whose copies double at every level is refused only after the parse has
// built the million nodes it may make; with it, after one walk over its text.

#include <cstddef>
#include <vector>

#include "base/engine_string.h"

namespace Engine
{

// Copies and includes together may make this many nodes in one document (a
// million), whatever the number of elements it holds itself.
std::size_t copyBudget();
// The error of a document whose copies go past that budget.
String copyBudgetError(std::size_t _budget);

// A "copy" value: "file|path/to/node", or "path/to/node" within the same
// document. The path is split at "/" and "\", runs of separators taken as one
// and empty steps dropped; an empty file part means the same document.
struct sIncludePath
{
    WString file;
    std::vector<String> steps;
};
sIncludePath splitIncludePath(const WString& _value);

// What the dry run found.
struct sCopyForecast
{
    // The budget the copies go past, at the same copy and with the same
    // budget as the parse itself would find; 0 when they stay within it.
    std::size_t overrun = 0;
    // False when the run stopped early: past the budget, or where the parse
    // fails for another reason (which the parse then reports itself).
    Bool complete = false;
    // The nodes the copies make, and the nodes below the root at the end.
    std::size_t copied_nodes = 0;
    std::size_t nodes = 0;
};

// Replays the parse of the whole text over a light tree that holds only names
// and sizes, whose copies share the subtrees they copy, overlays and removals
// included. An include of another file loads that file as the parse would,
// and its error comes out the same.
sCopyForecast forecastCopies(const char* _text, int _length);

// A quick look at the bytes that answers true only when the copies of the
// text cannot go past the smallest budget, so that the dry run would find
// nothing: an 8-bit text without a document type (whose entities could add
// elements), without "|" or a character reference (an include of another
// file), and with so few copy attributes that even doubling the tree at each
// of them stays within the budget. False asks for the dry run.
Bool copiesStayWithinBudget(const char* _text, int _length);

}  // namespace Engine
