#pragma once
// The pictures of the level's debug overlays: plain pictures without a
// texture under the root view, so that each draws a rectangle of its size in
// its colour, all at one depth above the café. The level object owns them
// through its lists and gets rid of them with deferred deletion.

#include <vector>

#include "base/math_types.h"
#include "ui/picture.h"

namespace LevelOverlays
{

// The depth of every overlay picture.
constexpr Engine::Float kDeep = 768.0f;
// The side of an access-point diamond before it is turned by 45 degrees.
constexpr Engine::Float kDiamondSide = 5.0f;

// A shown overlay picture of _size centred at _centre, turned by _angle
// degrees. Without a colour it keeps the picture's own.
Engine::cPicture* makePicture(const Engine::Vector2& _size, const Engine::Vector2& _centre,
                              Engine::Float _angle, const Engine::DXColor* _color);

// Hides every picture of the list and hands it to deferred deletion, in
// order, then empties the list.
template <class tView>
void discardAll(std::vector<tView*>& _views);

}  // namespace LevelOverlays

#include "ui/scavenger.h"

template <class tView>
void LevelOverlays::discardAll(std::vector<tView*>& _views)
{
    for (tView* view : _views)
    {
        // A picture the tree already deleted (with every view at a test's
        // end, say) is only forgotten.
        if (!view || !Engine::cView::isValid(view))
            continue;
        view->hide();
        Engine::discard(view, KORVANE_WHERE);
    }
    _views.clear();
}
