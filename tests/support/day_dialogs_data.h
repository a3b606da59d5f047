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
    // The room the new star's dialog opens.
    "Awards/Awards.xml"};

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

// _source and _built read a data file from the sources and from the build.
template <class _World, class _Source, class _Built>
void writeDayDialogs(_World& _world, _Source _source, _Built _built)
{
    for (const char* layout : kDayDialogLayouts)
        _world.writeData(layout, _source(layout));
    for (const char* built : kDayDialogBuilt)
        _world.writeData(built, _built(built));
}

}  // namespace TestSupport
