// The dialogs that come over the café, on the layouts the build ships: every
// element that has a depth lies above the nearest thing of the floor, a
// client at the window's bottom edge with its order bubble over it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../ui/widget_test_support.h"
#include "units/field_object.h"

using namespace Engine;

namespace
{

// The bubble's depth over its client's ("deep_off" of its layout).
Float bubbleOffset()
{
    const std::string layout = ui_test::readBuilt("UI/Bubble.xml");
    std::smatch found;
    EXPECT_TRUE(std::regex_search(layout, found,
                                  std::regex(R"re(<BubbleIcons[^>]*deep_off="([0-9.]+)")re")))
        << "no bubble offset in UI/Bubble.xml";
    return found.empty() ? 0.0f : std::stof(found[1].str());
}

TEST(DialogDepths, EveryDialogOverTheCafeLiesAboveTheNearestUnitAndItsBubble)
{
    const Float nearest = cFieldObject::deepOfPosition(Vector2(0.0f, 600.0f)) + bubbleOffset();
    ASSERT_GT(nearest, 995.0f) << "the floor's depth grows downwards";
    const char* const layouts[] = {
        "Awards/AwardInfoPanel.xml",  // the day's awards
        "Effects/get-award.xml",      // the award's burst on the panel
        "UI/Achievements_Timed.xml",  // the day's results
        "UI/Achievements_Relaxed.xml",
        "UI/TasksCompleteWindow.xml",  // the new star
        "UI/EndAchieveDlg.xml",        // the word after the last star
        "UI/SystemMessage.xml",        // a notice at any moment
        "UI/NoticeMessage.xml",
        "UI/YesNoExit.xml",  // the question whether to leave
    };
    const std::regex deep(R"re(<(\w+)[^>]*\sdeep="(-?[0-9.]+)")re");
    for (const char* layout : layouts)
    {
        SCOPED_TRACE(layout);
        const std::string text = ui_test::readBuilt(layout);
        ASSERT_FALSE(text.empty()) << "not built";
        int elements = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), deep);
             it != std::sregex_iterator(); ++it, ++elements)
            EXPECT_GT(std::stof((*it)[2].str()), nearest)
                << (*it)[1].str() << " lies under the café";
        EXPECT_GT(elements, 0) << "no element has a depth";
    }
}

}  // namespace
