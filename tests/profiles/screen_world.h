#pragma once
// What the profile screen suites share: the widget world (files, resources,
// constants, the Null graphics device, the input over the scripted backend,
// logic steps of 0.01 s) with the game's own layouts, pictures, font and
// sounds as the build renders, bakes and synthesises them, a profiles folder
// "Profiles" in the writable folder, and the player's ways in: typed
// characters, keys and clicks. The error log goes into a temporary folder.
// Players for a test are made through the store itself (its files are
// tested on real fixtures in the store's suites).

#include <initializer_list>
#include <string>
#include <vector>

#include "base/log.h"
#include "profile_screen_files.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"
#include "test_folder.h"
#include "ui/list_box.h"
#include "ui/text_box.h"
#include "ui/text_button.h"
#include "ui/yes_no.h"
#include "widget_test_support.h"

namespace ProfileTest
{

using namespace ui_test;

constexpr std::uint8_t kEscape = 1;
constexpr std::uint8_t kEnter = 28;

// What the screens' callbacks heard, in order.
inline std::vector<std::string>& screenCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}
inline void userOk()
{
    screenCalls().push_back("ok");
}
inline void userCancel()
{
    screenCalls().push_back("cancel");
}

class ScreenWorld : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override { return profileScreenFiles(); }
    void beforeStart() override
    {
        WidgetWorld::beforeStart();
        world.constants_game = "profiles=\"Profiles\"";
        static const cTestFolder s_logs;
        Engine::cLog::setFolder(s_logs.path().string());
        screenCalls().clear();
    }
    void TearDown() override
    {
        delete cNewProfile::instance();
        delete cSelectProfile::instance();
        delete getProfile();
        ControlWorld::TearDown();
    }

    // Each character typed, then one step.
    void type(const std::u16string& _characters)
    {
        for (char16_t c : _characters)
            getInput()->insertChar(c);
        step();
    }
    // Enough steps for a fade in or out and the deletion after it.
    void settle()
    {
        for (int i = 0; i < 60; ++i)
            step();
    }
    void clickAt(const Vector2& _where)
    {
        moveTo(_where);
        click();
    }
    static Vector2 centreOf(const cControl* _control) { return _control->getPosition(); }

    // Players made in this order through the store; the last stays current.
    static void makePlayers(std::initializer_list<const char16_t*> _names)
    {
        for (const char16_t* name : _names)
        {
            delete getProfile();
            new cProfile(name);
        }
    }

    // As a creator opens a screen: hidden, faded in, enabled.
    template <class tScreen>
    tScreen* openLikeCreator(tScreen* _screen)
    {
        _screen->setUserOkCallback(&userOk);
        _screen->hide();
        _screen->showTransparently();
        _screen->enable();
        settle();
        return _screen;
    }

    std::string profileFile(const std::string& _name) const
    {
        return cTestFolder::readAll(world.commonPath("profiles/" + _name).string());
    }
    bool profileFileExists(const std::string& _name) const
    {
        return std::filesystem::exists(world.commonPath("profiles/" + _name));
    }

    static std::vector<std::string> itemsOf(const cListBox* _list)
    {
        std::vector<std::string> items;
        for (UInt i = 0; i < _list->getItemCount(); ++i)
            items.push_back(toUTF8(_list->getItemText(i)));
        return items;
    }
    static std::string currentName()
    {
        return getProfile() ? toUTF8(getProfile()->getName()) : std::string("(none)");
    }
};

}  // namespace ProfileTest
