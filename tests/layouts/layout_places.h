#pragma once
// Where the game puts the views whose layout gives offsets rather than
// places on the screen. A placement names a layout's view and everything
// below it; the check looks at each box at every point the code adds to
// its position, or, where the point follows something that moves (a unit,
// the pointer, a button the player hovers), the placement says so and the
// window check leaves those views to the code that keeps them on screen.

#include <string>
#include <vector>

#include "base/math_types.h"
#include "base/types.h"

namespace LayoutCheck
{

using namespace Engine;

struct sPlacement
{
    // The points added to the views' positions; none when they move.
    std::vector<Vector2> offsets;
    // Why the layout's own positions are not places on the screen.
    std::string why;
    // The offsets are from a place that itself moves (a tip's box): they
    // say where the view stands beside its siblings, not on the screen.
    Bool beside_siblings = false;
};

// The placement of the view _path of the layout _file (or of a view above
// it); false when the layout's positions are places on the screen.
Bool placementOf(const std::string& _data_folder, const std::string& _file,
                 const std::string& _path, sPlacement& _placement);

// False when the code never shows the two views of the layout _file at once:
// they belong to different states of their screen (a staff member for hire
// or hired, the delete or the cancel button).
Bool shownTogether(const std::string& _file, const std::string& _first, const std::string& _second);

}  // namespace LayoutCheck
