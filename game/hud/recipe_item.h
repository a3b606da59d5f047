#pragma once
// An item of the recipe book, as far as the tooltips ask about it: whether
// any item of the book is on screen. The items count themselves in while
// they are shown; while one is, a product on the floor hovered is named in
// words only, without its recipe's pictures.

#include "base/types.h"

class cRecipeItem
{
public:
    static Engine::Bool isAnyShown() { return s_shown_count > 0; }
    static Engine::Int getShownCount() { return s_shown_count; }
    static void setShownCount(Engine::Int _count) { s_shown_count = _count; }

private:
    static inline Engine::Int s_shown_count = 0;
};
