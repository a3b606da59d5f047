// The game's log tells where a character's bubble shows on the screen, so
// that the program tests can tell a bubble cut by the window's edge.

#include <algorithm>
#include <string>

#include "base/log.h"
#include "clients/bubble_aggregator.h"
#include "ui/control.h"
#include "units/character_unit.h"

using namespace Engine;

namespace
{

// The rectangle of the view and of every child that shows, taken together.
void gather(const cView& _view, Rect& _all, Bool& _any)
{
    if (const auto* control = dynamic_cast<const cControl*>(&_view))
    {
        const Vector2& size = control->getSize();
        if (size.x > 0.0f && size.y > 0.0f)
        {
            const Rect rect = control->getBoundingRect();
            _all = _any ? Rect(std::min(_all.left, rect.left), std::min(_all.top, rect.top),
                               std::max(_all.right, rect.right), std::max(_all.bottom, rect.bottom))
                        : rect;
            _any = true;
        }
    }
    for (const cView* child : _view.getChildren())
        if (child->isVisible())
            gather(*child, _all, _any);
}

}  // namespace

void cBubbleAggregator::logShown(const char* _what, const cCharacterUnitPtr& _pers,
                                 const cView& _bubble)
{
    Rect all;
    Bool any = false;
    gather(_bubble, all, any);
    if (!any || !_pers)
        return;
    writeLogLine(u"game", std::string("Bubble shown: ") + _what + " " + toUTF8(_pers->getName()) +
                              " at " + std::to_string(Int(all.left)) + " " +
                              std::to_string(Int(all.top)) + " " + std::to_string(Int(all.right)) +
                              " " + std::to_string(Int(all.bottom)));
}
