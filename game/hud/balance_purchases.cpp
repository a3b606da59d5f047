// The balance panel's side of the upgrade ribbon: closing it, the preview of
// an offer on the café floor, a purchase (payment, the unit's new level,
// tasks, profile, awards, the recipes a device opens) and the wink of the
// bought units that leads into the notices.

#include "awards/award_manager.h"
#include "base/error.h"
#include "hud/balance_panel.h"
#include "hud/level_ui.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/upgrade_buttons_panel.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "ui/text_button.h"
#include "units/unit_categories.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// Accepts null, because a view may not exist yet when it is asked about: m_recipes_dialog, for
// one, is first made by a purchase that opens recipes.
Bool isShown(const cView* _view)
{
    return _view && _view->isAbsoluteVisible();
}

void updateStars(const cGame* _game)
{
    if (cLevelUI* ui = _game->getLevelUI())
        ui->updateStarsProgress();
}

}  // namespace

// The counter goes up on every call, even when the ribbon is not shown and nothing is hidden, so
// it counts requests rather than closings.
void cBalancePanel::hideChildPanel()
{
    GUARD_BEGIN
    ++m_hide_child_count;
    if (isShown(m_ribbon))
        hideRibbon();
    GUARD_END("void cBalancePanel::hideChildPanel()")
}

// Starts the closing: the open question and the recipes dialog go before the ribbon itself, and
// the bottom panel comes back at once. Disabling the ribbon and giving the buttons back is left to
// onRibbonHid. A second call while the ribbon is not shown does nothing.
void cBalancePanel::hideRibbon()
{
    GUARD_BEGIN
    if (!isShown(m_ribbon))
        return;
    m_ribbon->cancelConfirmationDlg();
    if (isShown(m_recipes_dialog))
        m_recipes_dialog->alphaHide();
    m_ribbon->hide();
    showBottomPanel(true);
    GUARD_END("void cBalancePanel::hideRibbon()")
}

void cBalancePanel::onRibbonHid()
{
    GUARD_BEGIN
    m_ribbon->disable();
    m_ribbon->finishShowVariantsEffect();
    // A null offer passes the stale-offer test in showUnitVariant, so this takes down whatever
    // preview is current.
    showUnitVariant(nullptr, false);
    m_interior_button->enable();
    if (m_game->getShopLevel() >= kRestorationShopLevel)
        m_restoration_button->setInactive(false);
    // Undoes what onRestorationBtn set up for the exterior ribbon: the exterior units shown, the
    // café units disabled and the restoration scene of the level UI. The interior ribbon changes
    // none of these, so it skips the block.
    if (m_ribbon->getUpgradeClass() == UC_Exterior)
    {
        m_game->showExteriorUnits(false);
        m_game->enableUnits(false, WString(), UNITS_MAP());
        m_game->onBalancePanelEnabled(true);
        if (cLevelUI* ui = m_game->getLevelUI())
            ui->enable(cLevelUI::SCENE_UPGRADE);
    }
    updateControls();
    GUARD_END("void cBalancePanel::onRibbonHid()")
}

void cBalancePanel::onRibbonConfirmationDlgOpened()
{
    GUARD_BEGIN
    forbidUserInput(true);
    updateStars(m_game);
    GUARD_END("void cBalancePanel::onRibbonConfirmationDlgOpened()")
}

void cBalancePanel::onRibbonConfirmationDlgClosed()
{
    GUARD_BEGIN
    forbidUserInput(false);
    updateStars(m_game);
    // One notice per closing, in order of priority. A filled list means a purchase has just been
    // made; its winks run first, and continueAfterWinks then picks among the other three. After a
    // refusal the list is empty and a notice still waiting can come up here.
    if (!m_winking_units.empty())
        showWinksEffect();
    else if (m_recipes_dialog)
        showNewRecipesAvailablePanel();
    else if (getAwardManager() && getAwardManager()->hasNewAwards())
        showNewAwardsPanel();
    else if (m_tasks_completed_pending)
        showTasksCompletedPanel();
    GUARD_END("void cBalancePanel::onRibbonConfirmationDlgClosed()")
}

// Keeps at most one offer previewed, in m_previewed_upgrade. A show request first takes down the
// old preview and then sets up the new one, so callers need not hide between two offers.
void cBalancePanel::showUnitVariant(cUpgradeForRibbon* _up_for_ribbon, Bool _show)
{
    GUARD_BEGIN
    // A hide request for an offer that is no longer previewed changes
    // nothing: the pointer may have moved on to another offer already.
    if (!_show && _up_for_ribbon && _up_for_ribbon != m_previewed_upgrade)
        return;
    if (m_previewed_upgrade)
    {
        // The unit is taken out before the member is cleared, since the ribbon check and the
        // hiding below still need it.
        const cGameUnitPtr unit = m_previewed_upgrade->unit;
        m_previewed_upgrade = nullptr;
        if (unit)
        {
            if (cUpgradeButtonsPanel::isUnitUnderRibbon(unit->getName()))
                m_ribbon->setHalfTransparent(false);
            m_game->hideFakeUpgradeUnit(unit, false);
        }
    }
    // Hide requests end here. So does a show request for an offer without a unit, after the old
    // preview has gone.
    if (!_show || !_up_for_ribbon || !_up_for_ribbon->unit)
        return;
    m_previewed_upgrade = _up_for_ribbon;
    const Bool under_ribbon = cUpgradeButtonsPanel::isUnitUnderRibbon(_up_for_ribbon->unit->getName());
    if (under_ribbon)
        m_ribbon->setHalfTransparent(true);
    m_game->showFakeUpgradeUnit(_up_for_ribbon->unit, _up_for_ribbon->up_level, true, under_ribbon);
    GUARD_END("void cBalancePanel::showUnitVariant( cUpgradeForRibbon* up_for_ribbon, Bool show )")
}

// Carries out the purchase in a fixed order: the unit gets its new level first, and the saving,
// payment, tasks and recipes that follow read that level from the unit. The winks are only
// prepared here; showWinksEffect starts them once the question has closed.
void cBalancePanel::buyUpgrade(cUpgradeForRibbon* _up_for_ribbon)
{
    GUARD_BEGIN
    if (!_up_for_ribbon || !_up_for_ribbon->unit)
        return;
    const cGameUnitPtr unit = _up_for_ribbon->unit;
    Bool coordinate = false;
    if (m_ribbon->getUpgradeClass() == UC_Exterior)
    {
        // True when the unit belongs to the side its ribbon sells: an exterior unit from the
        // exterior ribbon, or a non-exterior unit from the other one.
        coordinate = unit->isCategoryOf(kCategoryExterior);
        const WString key = u"Task_RESTORE_X_EXTERIOR_ELEMENTS";
        // The count is stored before the task check that follows, so a stored 2 is already 3 when
        // the check runs.
        setModeProfileInt(key, getModeProfileInt(key) + 1);
        m_game->checkTaskImplementation_RestoreXExteriorElements();
    }
    else
        coordinate = !unit->isCategoryOf(kCategoryExterior);
    unit->upgradeUnit(coordinate);
    m_game->updateVisibilityOfOverlappedUnits(true, 0);
    if (unit->getName() == u"FlowersTable")
        m_game->updateFlowersOnTables(-1);
    if (cUnitsConfig* registry = getUnitsConfig())
        registry->saveUnitInProfile(unit);
    // Read after upgradeUnit, so this is the level just bought and its price is the one to pay.
    // The cast to const picks the const overload of the getter.
    const cUnitUpgrade* upgrade = std::as_const(*unit).getCurrentUpgrade();
    // The price goes in negated: an upgrade costing 300 changes the score by -300, and a unit
    // without a current upgrade changes it by 0.
    m_game->changeGlobalScore(-(upgrade ? upgrade->getPrice() : 0));
    m_game->saveScoreToProfile(false);
    m_ribbon->checkAwards();
    m_game->checkTaskImplementation_UpgradeUnit(unit->getName(), unit->getUpgradeLevel());
    m_game->checkTaskImplementation_UpgradeSomeUnitFromList(unit->getName());
    // Only noted here; the panel for completed tasks waits its turn behind the winks, new recipes
    // and new awards.
    if (m_game->getTasksProgress() == 1.0f)
        m_tasks_completed_pending = true;
    if (unit->isCategoryOf(kCategoryDrinkDevice) || unit->isCategoryOf(kCategoryDevice))
    {
        UPGRADE_TYPES_AND_LEVELS opened;
        m_game->openNewRecipes(opened);
        if (!opened.empty())
        {
            if (cLevelUI* ui = m_game->getLevelUI())
                ui->updateRecipesBookButton();
            // A dialog still there from an earlier purchase is used again, and the new items are
            // added to it. Its mere existence later makes continueAfterWinks show the recipes
            // notice.
            if (!m_recipes_dialog)
                m_recipes_dialog = new cRecipesDlgForUnit(this);
            const cUnitsConfig* registry = getUnitsConfig();
            Int index = 0;
            for (const sUpgradeTypeAndLevel& entry : opened)
            {
                const cUnitTypePtr type = registry ? registry->getUnitType(entry.type) : cUnitTypePtr();
                // A type or level the registry does not have is passed as null, and the index
                // still moves on, so the numbering follows the opened list.
                m_recipes_dialog->createItems(type, type ? type->getUpgrade(entry.level) : nullptr,
                                              entry.level, index++);
            }
            cAwardManager::checkAward(AWARD03_ALL_RECIPES_BOUGHT);
        }
    }
    saveModeProfile();
    // The list holds the bought unit first and then the units linked to it. Clearing it drops
    // units left from an earlier purchase that never winked.
    m_winking_units.clear();
    m_winking_units.push_back(unit);
    unit->getLinkedUnitsForWinksEffect(m_winking_units);
    // Only the bought unit reports the end of its wink, so the linked units do not start the
    // follow-up again. The callback must be set before wink(), which may finish at once.
    unit->setWinksFinishedCallback(this, &cBalancePanel::onWinksEffectFinished);
    m_winks_finished = false;
    // Lets the wink be seen through the ribbon; onWinksEffectFinished makes the ribbon opaque
    // again.
    if (cUpgradeButtonsPanel::isUnitUnderRibbon(unit->getName()))
        m_ribbon->setHalfTransparent(true);
    updateBalance();
    GUARD_END("void cBalancePanel::buyUpgrade( cUpgradeForRibbon* up_for_ribbon )")
}

// Disables the panel for the length of the winks. onWinksEffectFinished enables it again, so the
// two must stay paired.
void cBalancePanel::showWinksEffect()
{
    GUARD_BEGIN
    disable();
    m_game->onBalancePanelEnabled(false);
    // The list goes first: a unit that cannot blink ends its wink at once,
    // and the chain that follows may start a new purchase.
    const UNITS_LIST winking = m_winking_units;
    m_winking_units.clear();
    for (const cGameUnitPtr& unit : winking)
        unit->wink();
    GUARD_END("void cBalancePanel::showWinksEffect()")
}

// The panel arrives as the untyped pointer that buyUpgrade registered. It is enabled again before
// continueAfterWinks runs, so a notice opened there has the last word on the panel's state.
void cBalancePanel::onWinksEffectFinished(void* _data, cGameUnit* _unit)
{
    GUARD_BEGIN
    auto* panel = static_cast<cBalancePanel*>(_data);
    if (!panel)
        return;
    panel->m_winks_finished = true;
    if (_unit && cUpgradeButtonsPanel::isUnitUnderRibbon(_unit->getName()))
        panel->m_ribbon->setHalfTransparent(false);
    panel->updateStartButton();
    panel->enable();
    panel->m_game->onBalancePanelEnabled(true);
    panel->continueAfterWinks();
    GUARD_END("void cBalancePanel::onWinksEffectFinished( void* data, cGameUnit* unit )")
}

// Shows the first waiting notice in the same order as onRibbonConfirmationDlgClosed, without the
// winks, which have just ended.
void cBalancePanel::continueAfterWinks()
{
    GUARD_BEGIN
    if (m_recipes_dialog)
        showNewRecipesAvailablePanel();
    else if (getAwardManager() && getAwardManager()->hasNewAwards())
        showNewAwardsPanel();
    else if (m_tasks_completed_pending)
        showTasksCompletedPanel();
    GUARD_END("void cBalancePanel::continueAfterWinks()")
}
