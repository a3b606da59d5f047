#include "ui/control.h"

#include <algorithm>

#include "ui/view_registry.h"

namespace Engine
{

cControl::~cControl() noexcept(false)
{
    UI::DRAW_SET& controls = UI::drawSet();
    auto it = controls.find(this);
    // Not found under its depth: the depth was changed behind the set's back,
    // and no pointer to this control may stay in it.
    if (it == controls.end() || *it != this)
        it = std::find(controls.begin(), controls.end(), this);
    if (it != controls.end())
        controls.erase(it);
}

}  // namespace Engine
