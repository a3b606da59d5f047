#pragma once
// A tooltip's bubble whole inside the 800 x 600 window, for the tests that
// open tips where the game places them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tutorial/tool_tip.h"
#include "tutorial/tooltip_manager.h"
#include "ui/button.h"

namespace TestSupport
{

// _where names the hover in the failure.
inline void expectTipInsideWindow(const cToolTip* _tip, const std::string& _where)
{
    ASSERT_NE(_tip, nullptr) << _where;
    const Engine::Vector2 at = _tip->getPosition();
    const Engine::Vector2 half = _tip->getSize() * 0.5f;
    EXPECT_TRUE(at.x - half.x >= -0.5f && at.y - half.y >= -0.5f && at.x + half.x <= 800.5f &&
                at.y + half.y <= 600.5f)
        << _where << ": the bubble spans (" << at.x - half.x << ", " << at.y - half.y << ") to ("
        << at.x + half.x << ", " << at.y + half.y << ")";
}

// A button and the description the tooltip manager opens beside it.
struct sDescribedButton
{
    Engine::cButtonPrototype* button;
    cTooltipManager::eDescriptionId id;
    const char* name;
};

// Hovers each button as the game does, with the description's two values,
// and checks the tip it opens; _file names the layout in the failure.
inline void expectDescriptionsInsideWindow(cTooltipManager& _tooltips,
                                           std::initializer_list<sDescribedButton> _buttons,
                                           const Engine::WString* _first,
                                           const Engine::WString* _second, const std::string& _file)
{
    for (const sDescribedButton& hovered : _buttons)
    {
        ASSERT_NE(hovered.button, nullptr) << hovered.name;
        _tooltips.buttonHovered(hovered.button, hovered.id, _first, _second);
        expectTipInsideWindow(_tooltips.getTip(hovered.button), _file + ": " + hovered.name);
        _tooltips.buttonUnhovered(hovered.button);
    }
}

}  // namespace TestSupport
