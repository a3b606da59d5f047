// The walking look of the demo's walkers on the demo level's floor: the walk
// switches the animation of the unit's shown state on while it steps, and
// off while it waits behind another walker or stands at the end. The walk
// cycles are the game's own (Units/Pictures/staff_walk.svg and
// client_walk.svg, four frames side by side, rendered by rsvg-convert in the
// build and named by the unit files).

#include <algorithm>
#include <cctype>

#include "actions/walker_view.h"
#include "demo_floor_world.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace WalkTest;

namespace
{

class WalkAnimation : public DemoFloorWorld
{
protected:
    static cViewStateButton& shownLayer(cGameUnit& _unit)
    {
        cViewState* state = _unit.getCurrentViewState();
        EXPECT_TRUE(state && !state->getButtons().empty());
        return *state->getButtons().front();
    }
    static std::string pictureOf(cGameUnit& _unit)
    {
        std::string name = shownLayer(_unit).getPictureName().c_str();
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    // The left edge, in the picture, of the frame drawn after each of
    // _frames frames of 1/60 s (the frame timer's step) of the shown layer.
    std::vector<Float> drawnFrames(cGameUnit& _unit, Int _frames)
    {
        std::vector<Float> edges;
        for (Int i = 0; i < _frames; ++i)
        {
            m_clock.advance(17);
            m_timer->update();
            cViewStateButton& layer = shownLayer(_unit);
            layer.process();
            edges.push_back(layer.getSprite().uv0.x);
        }
        return edges;
    }
    static Int distinct(std::vector<Float> _values)
    {
        std::sort(_values.begin(), _values.end());
        return Int(std::unique(_values.begin(), _values.end()) - _values.begin());
    }
};

TEST_F(WalkAnimation, PlaysWhileTheWalkerStepsAndStopsWhileItWaitsOrStands)
{
    struct sRow
    {
        const char16_t* type;
        const char16_t* id;
        eUnitClass unit_class;
        const char* walking;
        const char* standing;
    };
    const sRow rows[] = {
        {u"BaristaMan", u"BaristaMan", kUnitClassBarista, "units/pictures/staff_walk.png",
         "units/pictures/staff_body.png"},
        {u"courier", u"Courier", kUnitClassCourier, "units/pictures/staff_walk.png",
         "units/pictures/staff_body.png"},
        {u"player", u"Player", kUnitClassPlayer, "units/pictures/staff_walk.png",
         "units/pictures/staff_body.png"},
        {u"student", u"Student", kUnitClassClient, "units/pictures/client_walk.png",
         "units/pictures/client_body.png"},
    };
    for (const sRow& row_case : rows)
    {
        SCOPED_TRACE(WString(row_case.type).toString().c_str());
        boost::shared_ptr<cGameUnit> unit =
            row_case.unit_class == kUnitClassClient
                ? boost::shared_ptr<cGameUnit>(walker<cClientUnit>(
                      row_case.type, row_case.id, Point2(6, 14), row_case.unit_class))
                : boost::shared_ptr<cGameUnit>(walker<cStaffUnit>(
                      row_case.type, row_case.id, Point2(6, 14), row_case.unit_class));
        EXPECT_FALSE(isUnitAnimationPlaying(*unit));
        EXPECT_EQ(pictureOf(*unit), row_case.standing);

        // A walker crossing column 10 holds (9, 14) when the unit reaches
        // (7, 14).
        auto crossing = staff(u"Crossing", Point2(10, 14));
        cMoveActionItemPtr across =
            cGameController::createMoveAction(true, crossing, column(10, 14, 18), US_MOVE, {});
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, row(6, 14, 14), US_MOVE, {});
        action->Update();
        ASSERT_TRUE(action->isMoving());
        EXPECT_TRUE(isUnitAnimationPlaying(*unit));
        EXPECT_EQ(pictureOf(*unit), row_case.walking);
        EXPECT_EQ(shownLayer(*unit).getFramesCount(), 4u);
        // Half a second of frames runs through the whole cycle of four.
        EXPECT_EQ(distinct(drawnFrames(*unit, 30)), 4) << "the legs move while it walks";

        Int frames = 0;
        while (!(action->getCellIndex() == 1 && !action->isMoving()) && frames++ < 200)
            action->Update();
        action->Update();
        ASSERT_EQ(action->getCellIndex(), 1);
        ASSERT_FALSE(action->isMoving()) << "waiting behind the crossing walker";
        EXPECT_EQ(unit->getState(), US_IDLE);
        EXPECT_FALSE(isUnitAnimationPlaying(*unit));
        EXPECT_EQ(pictureOf(*unit), row_case.standing);
        EXPECT_EQ(distinct(drawnFrames(*unit, 30)), 1) << "standing still while it waits";

        runToEnd(across);
        action->Update();
        EXPECT_TRUE(action->isMoving());
        EXPECT_TRUE(isUnitAnimationPlaying(*unit)) << "on again once the way is free";
        EXPECT_EQ(distinct(drawnFrames(*unit, 30)), 4);

        runToEnd(action);
        EXPECT_EQ(unit->getState(), US_IDLE);
        EXPECT_FALSE(isUnitAnimationPlaying(*unit));
        EXPECT_EQ(pictureOf(*unit), row_case.standing);
        EXPECT_EQ(distinct(drawnFrames(*unit, 30)), 1);
    }
}

}  // namespace
