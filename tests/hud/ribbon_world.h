#pragma once
// The upgrade ribbon as the player reaches it: opened from the balance
// panel, its cards found by their unit, scrolled to by the arrow, bought
// through the question.

#include "balance_world.h"
#include "hud/confirm_variant_dlg.h"
#include "hud/upgrade_button_view.h"
#include "hud/upgrade_buttons_panel.h"
#include "ui/anim_button.h"

namespace BalanceTest
{

class RibbonWorld : public BalanceWorld
{
protected:
    // The panel open with the ribbon of the class shown.
    cUpgradeButtonsPanel& openRibbon(cBalancePanel& _panel, Bool _restoration)
    {
        click(_restoration ? _panel.getRestorationButton() : _panel.getInteriorButton());
        return *_panel.getRibbon();
    }
    // The index of the ribbon's first offer for that unit; -1 when none.
    static Int offerOf(const cUpgradeButtonsPanel& _ribbon, const char16_t* _unit)
    {
        const UPGRADES_FOR_RIBBON& items = _ribbon.getItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].unit && items[i].unit->getName() == _unit)
                return Int(i);
        return -1;
    }
    // Steps until the ribbon's scroll step has ended.
    void finishScroll(cUpgradeButtonsPanel& _ribbon)
    {
        for (Int i = 0; i < 1800 && _ribbon.isScrolling(); ++i)
            step();
    }
    // The shown card of that offer, scrolling the ribbon by its arrows until
    // the offer is on the page; null when it never comes.
    cUpgradeButtonView* cardFor(cUpgradeButtonsPanel& _ribbon, Int _offer)
    {
        const UPGRADES_FOR_RIBBON& items = _ribbon.getItems();
        if (_offer < 0 || std::size_t(_offer) >= items.size())
            return nullptr;
        for (Int tries = 0; tries < Int(items.size()) * 2; ++tries)
        {
            for (cUpgradeButtonView* card : _ribbon.getButtons())
                if (card->isVisible() && card->getUpgradeItem() == &items[std::size_t(_offer)])
                    return card;
            click(_offer < _ribbon.getFirstIndex() ? _ribbon.getScrollLeft()
                                                    : _ribbon.getScrollRight());
            finishScroll(_ribbon);
        }
        return nullptr;
    }
    // The offer's Buy clicked and the question answered Yes.
    void buyThroughRibbon(cUpgradeButtonsPanel& _ribbon, Int _offer)
    {
        cUpgradeButtonView* card = cardFor(_ribbon, _offer);
        ASSERT_NE(card, nullptr);
        click(card->getBuyButton());
        ASSERT_TRUE(_ribbon.isConfirmationDlgVisible());
        _ribbon.getConfirmationDlg()->answerYes();
    }
};

}  // namespace BalanceTest
