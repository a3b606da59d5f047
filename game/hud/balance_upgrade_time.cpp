// The balance panel's upgrade time: its start (the task diary on the first
// day of a stars level, else the tutorial's upgrade-time tips), the staff
// panel, and the interior and restoration ribbons with the tooltips of the
// two buttons that open only at higher café levels.

#include "awards/award_manager.h"
#include "base/error.h"
#include "hud/balance_panel.h"
#include "hud/level_ui.h"
#include "hud/staff_panel.h"
#include "hud/upgrade_buttons_panel.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/text_button.h"
#include "units/units_config.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// The "Price" of a unit type's upgrade level; a type or level the registry
// lacks is an error naming the type.
Int priceOf(const WString& _type_name, Int _level)
{
    const cUnitsConfig* registry = getUnitsConfig();
    // Each lookup passes null on, so a missing registry, type or level all end in the one check
    // below.
    const cUnitTypePtr type =
        registry ? registry->getUnitType(registry->getUnitTypeId(_type_name)) : cUnitTypePtr();
    const cUnitUpgrade* upgrade = type ? type->getUpgrade(_level) : nullptr;
    if (!upgrade)
        throw String("cBalancePanel: unit type \"") + _type_name.toString() +
            "\" has no upgrade level " + String(_level);
    return upgrade->getPrice();
}

Bool isTipOneOf(std::initializer_list<Int> _tips)
{
    const Int active = getTutorialManager()->getActiveTipIndex();
    for (Int tip : _tips)
        if (tip == active)
            return true;
    return false;
}

// Callers read true as the tip having come up and stop looking for another one.
Bool checkTip(eTips _tip, Int _type, Bool _pause)
{
    return getTutorialManager()->checkAndShow(_tip, _type, _pause, nullptr, Vector2(0.0f, 0.0f),
                                              false);
}

void updateStars(const cGame* _game)
{
    if (cLevelUI* ui = _game->getLevelUI())
        ui->updateStarsProgress();
}

}  // namespace

// The mode profile keeps the day on which a stars level began under a key ending in that level,
// such as "FirstDayOnStar3" for three stars. If that day is today, the task diary opens and the
// tips wait.
void cBalancePanel::startUpgradeTimeMode()
{
    GUARD_BEGIN
    const WString key =
        WString(u"FirstDayOnStar") + toWString(String(m_game->getStarsLevel()));
    if (getModeProfileInt(key) == m_game->getTotalDayIndex())
    {
        // Set before the diary opens, to record that the tips are still owed; this path does not
        // start them itself.
        m_tutorials_after_task_diary = true;
        m_game->showTaskDiaryPanel();
        return;
    }
    checkTutorialsOnStartUpgradeTimeMode();
    GUARD_END("void cBalancePanel::startUpgradeTimeMode()")
}

// Offers the tips in a fixed order and stops at the first one shown, so one call brings up at most
// one. The order of the tests is therefore their priority.
void cBalancePanel::checkTutorialsOnStartUpgradeTimeMode()
{
    GUARD_BEGIN
    if (checkTip(TIP14_BALANCE_PANEL, cTutorialManager::TT_Common, true))
        return;
    if (checkTip(TIP16_AFTER_BALANCE_PANEL, cTutorialManager::TT_Action, false))
    {
        forbidUserInput(false);
        return;
    }
    const Int money = m_game->getGlobalScore();
    // The cheap test comes first: once the tip is done, the price is not looked up. With a price
    // of 500, a score of exactly 500 is enough.
    if (!getTutorialManager()->isDone(TIP20_SYRUP_MACHINE_AFFORDABLE) &&
        money >= priceOf(u"SyrupMachine", 0) &&
        checkTip(TIP20_SYRUP_MACHINE_AFFORDABLE, cTutorialManager::TT_Action, false))
        return;
    const Int shop_level = m_game->getShopLevel();
    if (shop_level == 1)
    {
        // Level 0 is the price of hiring and level 1 that of the first improvement. If the hiring
        // tip does not come up, the second test still gets its chance in the same call.
        if (money >= priceOf(u"BaristaMan", 0) &&
            checkTip(TIP33_BARISTA_AFFORDABLE, cTutorialManager::TT_Action, false))
            return;
        if (money >= priceOf(u"BaristaMan", 1) &&
            checkTip(TIP41_BARISTA_UPGRADE_AFFORDABLE, cTutorialManager::TT_Action, false))
            return;
    }
    // The tip points at the restoration button, so it is held back unless the button can be seen
    // and pressed.
    if (shop_level == 2 && m_restoration_button->isAbsoluteVisible() &&
        m_restoration_button->isAbsoluteEnabled() && !m_restoration_button->isInactive())
        checkTip(TIP38_RESTORATION_BUTTON, cTutorialManager::TT_Action, false);
    GUARD_END("void cBalancePanel::checkTutorialsOnStartUpgradeTimeMode()")
}

// Hands the screen over to the staff panel: open ribbons and tooltips go first, then the café
// units and this panel stop taking input. onStaffPanelHid reverses this.
void cBalancePanel::onStaffsHireButton()
{
    GUARD_BEGIN
    if (m_staffs_hire_button->isInactive() ||
        getTutorialManager()->getActiveTipIndex() == TIP38_RESTORATION_BUTTON)
        return;
    hideChildPanel();
    getTooltipManager()->resetAll();
    m_game->disableUnits(false, WString(), nullptr);
    m_staff_panel->enable();
    m_staff_panel->alphaShow();
    disable();
    m_game->onBalancePanelEnabled(false);
    updateStars(m_game);
    GUARD_END("void cBalancePanel::onStaffsHireButton()")
}

void cBalancePanel::onStaffsHireButtonHover()
{
    GUARD_BEGIN
    // The café level from which the button works, as its tooltip says.
    const WString staffs_hire_level = toWString(kStaffHireShopLevel);
    // The tooltip explains why the button does not work yet, so an active button shows none.
    if (m_staffs_hire_button->isInactive())
        getTooltipManager()->buttonHovered(m_staffs_hire_button,
                                           cTooltipManager::DI_BalanceStaffsHire,
                                           &staffs_hire_level, nullptr);
    GUARD_END("void cBalancePanel::onStaffsHireButtonHover()")
}

void cBalancePanel::onStaffsHireButtonUnhover()
{
    getTooltipManager()->buttonUnhovered(m_staffs_hire_button);
}

// Gives input back to the units and the panel before any notice is shown, so that a notice opens
// over a working panel.
void cBalancePanel::onStaffPanelHid()
{
    GUARD_BEGIN
    m_staff_panel->disable();
    m_staff_panel->hide();
    getTooltipManager()->resetAll();
    updateControls();
    m_game->enableUnits(false, WString(), UNITS_MAP());
    enable();
    m_game->onBalancePanelEnabled(true);
    updateStars(m_game);
    // Tasks may have been completed while the staff panel was open. The flag is kept when an award
    // notice goes first, so the tasks notice is not lost.
    if (m_game->getTasksProgress() == 1.0f)
        m_tasks_completed_pending = true;
    if (getAwardManager() && getAwardManager()->hasNewAwards())
        showNewAwardsPanel();
    else if (m_tasks_completed_pending)
        showTasksCompletedPanel();
    GUARD_END("void cBalancePanel::onStaffPanelHid()")
}

// Opens the ribbon with the interior offers. It refuses while a tip that points elsewhere is
// active, and when nothing is left to buy.
void cBalancePanel::onInteriorBtn()
{
    GUARD_BEGIN
    if (isTipOneOf({TIP16_AFTER_BALANCE_PANEL, TIP17_START_NEXT_DAY, TIP33_BARISTA_AFFORDABLE,
                    TIP38_RESTORATION_BUTTON, TIP41_BARISTA_UPGRADE_AFFORDABLE}))
        return;
    if (m_game->hasAllUpgrades(UC_Interior))
        return;
    cTutorialManager* tutorial = getTutorialManager();
    // Pressing this button is what the syrup machine tip asks for, so the tip ends here instead of
    // blocking the press like those above.
    if (tutorial->getActiveTipIndex() == TIP20_SYRUP_MACHINE_AFFORDABLE)
        tutorial->stopCurrentTip();
    hideChildPanel();
    // Stays disabled while the ribbon is open; onRibbonHid enables it again.
    m_interior_button->disable();
    showBottomPanel(false);
    m_ribbon->setModel(m_game);
    m_ribbon->init(UC_Interior);
    m_ribbon->update(true);
    m_ribbon->enable();
    // Clears transparency that a preview or a wink may have left on the ribbon.
    m_ribbon->setHalfTransparent(false);
    m_ribbon->show();
    GUARD_END("void cBalancePanel::onInteriorBtn()")
}

// Opens the same ribbon object with the exterior offers. Unlike the interior case it also changes
// the café floor and the level UI's scene, which onRibbonHid restores by asking the ribbon for its
// class.
void cBalancePanel::onRestorationBtn()
{
    GUARD_BEGIN
    if (m_restoration_button->isInactive() || m_game->hasAllUpgrades(UC_Exterior))
        return;
    cTutorialManager* tutorial = getTutorialManager();
    if (tutorial->getActiveTipIndex() == TIP38_RESTORATION_BUTTON)
        tutorial->stopCurrentTip();
    // Marked done even if the tip was never shown: a player who has found the button no longer
    // needs it.
    tutorial->setDone(TIP38_RESTORATION_BUTTON);
    // The interior ribbon may be open, and it is the same object, so it is closed before being
    // filled with exterior offers.
    hideChildPanel();
    getTooltipManager()->resetAll();
    m_game->disableUnits(false, WString(), nullptr);
    m_game->showExteriorUnits(true);
    showBottomPanel(false);
    m_ribbon->setModel(m_game);
    m_ribbon->init(UC_Exterior);
    m_ribbon->update(true);
    m_ribbon->enable();
    m_ribbon->setHalfTransparent(false);
    m_ribbon->show();
    // Passes on the panel's present state instead of a plain true, since the panel may itself be
    // disabled at this moment.
    m_game->onBalancePanelEnabled(isAbsoluteEnabled());
    if (cLevelUI* ui = m_game->getLevelUI())
        ui->enable(cLevelUI::SCENE_RESTORATION);
    GUARD_END("void cBalancePanel::onRestorationBtn()")
}

void cBalancePanel::onRestorationBtnHover()
{
    GUARD_BEGIN
    const WString restoration_level = toWString(kRestorationShopLevel);
    // As with the staff button, only an inactive button explains itself, by naming the café level
    // that opens it.
    if (m_restoration_button->isInactive())
        getTooltipManager()->buttonHovered(m_restoration_button,
                                           cTooltipManager::DI_BalanceRestoration,
                                           &restoration_level, nullptr);
    GUARD_END("void cBalancePanel::onRestorationBtnHover()")
}

void cBalancePanel::onRestorationBtnUnhover()
{
    getTooltipManager()->buttonUnhovered(m_restoration_button);
}

// Leaves restoration through the usual closing of the ribbon. The exterior units are hidden here
// as well, which also covers a call made while the ribbon is not shown.
void cBalancePanel::onReturnFromRestorationButton()
{
    GUARD_BEGIN
    hideChildPanel();
    m_game->showExteriorUnits(false);
    getTooltipManager()->resetAll();
    updateStars(m_game);
    GUARD_END("void cBalancePanel::onReturnFromRestorationButton()")
}
