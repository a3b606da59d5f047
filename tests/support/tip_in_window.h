#pragma once
// A tooltip's bubble whole inside the 800 x 600 window, for the tests that
// open tips where the game places them.

#include <gtest/gtest.h>

#include <string>

#include "tutorial/tool_tip.h"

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

}  // namespace TestSupport
