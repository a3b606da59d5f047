// The functions the game runs at the end of every logic step, driven by real
// logic steps on a manual clock: their order, binding twice, unbinding
// oneself, and binding or unbinding others during a pass.

#include "units/process_finished.h"
#include "ui_test_support.h"

using namespace ui_test;

namespace
{

class ProcessFinished : public FrameTest
{
};

void first()
{
    events().push_back("first");
}
void second()
{
    events().push_back("second");
}
void third()
{
    events().push_back("third");
}
void once()
{
    events().push_back("once");
    s_bindOnLogicProcessFinished(&once, false);
}
void bindsThird()
{
    events().push_back("bindsThird");
    s_bindOnLogicProcessFinished(&third, true);
}
void unbindsSecond()
{
    events().push_back("unbindsSecond");
    s_bindOnLogicProcessFinished(&second, false);
}

TEST_F(ProcessFinished, EventsRunOnceAStepInBindingOrder)
{
    s_bindOnLogicProcessFinished(&third, true);
    s_bindOnLogicProcessFinished(&first, true);
    s_bindOnLogicProcessFinished(&second, true);
    s_bindOnLogicProcessFinished(&first, true);
    step();
    step();
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"third", "first", "second", "third", "first", "second"}));

    // Bound twice, unbound once: gone.
    s_bindOnLogicProcessFinished(&first, false);
    s_bindOnLogicProcessFinished(&third, false);
    step();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"second"}));
    s_bindOnLogicProcessFinished(&second, false);
    step();
    EXPECT_TRUE(takeEvents().empty());
    // Unbinding what is not bound changes nothing.
    s_bindOnLogicProcessFinished(&second, false);
    step();
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(ProcessFinished, EventsBindAndUnbindDuringAPass)
{
    s_bindOnLogicProcessFinished(&once, true);
    s_bindOnLogicProcessFinished(&unbindsSecond, true);
    s_bindOnLogicProcessFinished(&second, true);
    s_bindOnLogicProcessFinished(&bindsThird, true);
    step();
    // Unbound by an earlier event, second still runs in this pass; third,
    // bound during it, waits for the next.
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"once", "unbindsSecond", "second", "bindsThird"}));
    step();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"unbindsSecond", "bindsThird", "third"}));
    for (auto event : {&unbindsSecond, &bindsThird, &third})
        s_bindOnLogicProcessFinished(event, false);
    step();
    EXPECT_TRUE(takeEvents().empty());
}

}  // namespace
