#pragma once
// The level's day dialogs as the game ships them: the layouts of the
// calendar, the results of both modes and the new star, the new star's
// fireworks, and the pictures and particle file they name, as the build
// renders them. A world that builds a level writes these.

#include <string>

namespace TestSupport
{

inline const char* const kDayDialogLayouts[] = {
    "UI/CalendarPanel.xml", "UI/Achievements_Timed.xml", "UI/Achievements_Relaxed.xml",
    "UI/NewDayDlg.xml", "UI/TasksCompleteWindow.xml", "Effects/get-star-firefall.xml",
    // The room the new star's dialog (and the pause menu) opens.
    "Awards/Awards.xml", "Awards/AwardTip.xml",
    // The panel that announces a new award, and its burst.
    "Awards/AwardInfoPanel.xml", "Effects/get-award.xml"};

inline const char* const kDayDialogBuilt[] = {"UI/coin.png",
                                              "UI/Day/calendar_cell.png",
                                              "UI/Day/today_cell.png",
                                              "UI/Day/slider.png",
                                              "UI/Day/page_prev.png",
                                              "UI/Day/page_next.png",
                                              "UI/Day/mood_0.png",
                                              "UI/Day/mood_1.png",
                                              "UI/Day/mood_2.png",
                                              "UI/Day/mood_3.png",
                                              "UI/Day/mood_4.png",
                                              "UI/Day/goal_reached.png",
                                              "UI/Day/goal_missed.png",
                                              "UI/Day/star_1.png",
                                              "UI/Day/star_2.png",
                                              "UI/Day/star_3.png",
                                              "UI/Day/star_4.png",
                                              "UI/Day/star_5.png",
                                              "Effects/sparkle.pyro"};

// The awards room's pictures: each award in colour and greyed, and the
// room's own.
inline const char* const kAwardPictures[] = {
    "award_00_clients",    "award_01_drinks",      "award_02_recipes",      "award_03_money",
    "award_04_garbage",    "award_05_upgrades",    "award_06_star_visitor", "award_07_one_hour",
    "award_08_all_served", "award_09_couriers",    "award_10_no_click",     "award_11_friday13",
    "award_12_damaged",    "award_13_restoration", "award_14_star1",        "award_15_star2",
    "award_16_star3",      "award_17_star4",       "award_18_star5"};
inline const char* const kAwardsRoomBuilt[] = {"Awards/highlight.png", "Awards/room_back.png",
                                               "Awards/tip_back.png", "Awards/panel_back.png",
                                               "Textures/Particles/spark.png"};

// _source and _built read a data file from the sources and from the build.
template <class _World, class _Source, class _Built>
void writeDayDialogs(_World& _world, _Source _source, _Built _built)
{
    for (const char* layout : kDayDialogLayouts)
        _world.writeData(layout, _source(layout));
    for (const char* built : kDayDialogBuilt)
        _world.writeData(built, _built(built));
    for (const char* built : kAwardsRoomBuilt)
        _world.writeData(built, _built(built));
    for (const char* award : kAwardPictures)
        for (const char* look : {".png", "_grey.png"})
        {
            const std::string name = std::string("Awards/") + award + look;
            _world.writeData(name.c_str(), _built(name.c_str()));
        }
}

}  // namespace TestSupport
