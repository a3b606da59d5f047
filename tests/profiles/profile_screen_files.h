/*
 * Hands out one shared, read-only list of relative paths that a test fixture walks to fill its
 * data folder before the graphics start.
 */
#pragma once

// The built data files the two profile screens load: their layouts,
// pictures, fonts, sounds and captions, copied into a test's data folder.

#include <string>
#include <vector>

// Being inline, it can be included by several test sources and they still share one list. A caller
// that needs more files extends its own copy, as SetUp does when it adds "sys/strings.xml".
inline const std::vector<std::string>& profileScreenFiles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each entry serves as both source and target: "UI/NewUser.xml" is read from dataOut()
    // + "/UI/NewUser.xml" and written under the same name, so entries carry no leading slash.
    static const std::vector<std::string> s_files = {"UI/NewUser.xml",
                                                     "UI/SelectUser.xml",
                                                     "UI/YesNo.xml",
                                                     "UI/Profiles/background.png",
                                                     "UI/Profiles/logo.png",
                                                     "UI/Profiles/name_underlay.png",
                                                     "UI/Profiles/name_frame.png",
                                                     "UI/Profiles/list_panel.png",
                                                     "UI/button.png",
                                                     "UI/dialog.png",
                                                     "UI/list_item.png",
                                                     "UI/list_item_hover.png",
                                                     "UI/list_item_pressed.png",
                                                     "UI/arrow_up.png",
                                                     "UI/arrow_up_hover.png",
                                                     "UI/arrow_up_pressed.png",
                                                     "UI/arrow_down.png",
                                                     "UI/arrow_down_hover.png",
                                                     "UI/arrow_down_pressed.png",
                                                     "Fonts/main.fnt",
                                                     "Fonts/main.png",
                                                     "Sounds/click.ogg",
                                                     "Sounds/hover.ogg"};
    return s_files;
}
