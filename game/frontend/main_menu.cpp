#include "frontend/main_menu.h"

#include "base/error.h"
#include "level/game.h"
#include "ui/scavenger.h"

using namespace Engine;

cMainMenu::cMainMenu() : cView(nullptr)
{
    GUARD_BEGIN
    loadFixedBack();
    GUARD_END("cMainMenu::cMainMenu()")
}

cMainMenu::~cMainMenu() noexcept = default;

void cMainMenu::loadFixedBack()
{
    GUARD_BEGIN
    if (s_fixed_back)
        return;
    s_fixed_back = new cView(nullptr);
    s_fixed_back->show();
    GUARD_END("void cMainMenu::loadFixedBack()")
}

void cMainMenu::hideFixedBack()
{
    GUARD_BEGIN
    if (!s_fixed_back)
        return;
    cView* back = s_fixed_back;
    s_fixed_back = nullptr;
    back->hide();
    discard(back, KORVANE_WHERE);
    GUARD_END("void cMainMenu::hideFixedBack()")
}

void cMainMenu::resetManagersForNewProfile()
{
    GUARD_BEGIN
    cGame::resetOneHourTimer();
    GUARD_END("void cMainMenu::resetManagersForNewProfile()")
}
