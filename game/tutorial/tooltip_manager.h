#pragma once
// The tooltip manager: which tooltip bubble is on screen, what it says and
// where it stands. It owns six bubbles, made once as top-level views: the
// text tip (one description), the main-menu tip and the upgrade-staff tip
// (two lines each), the order-item tip, the unit tip and the upgrade tip. At
// most one of them is current.
//
// Buttons (and the larder) start their description at once at their place;
// the bubble fades in after its own show delay. A unit of the floor that
// describes itself or what it makes waits "unit_tip_timegap" seconds of game
// time and stays "unit_tip_showtime" seconds; other units answer at once. A
// box, or a device other than the four that describe themselves whole, is
// described through its items only: hovered whole it leaves the tooltip as
// it is. Every unhover hides the tooltip only when it still belongs to that
// control; resetAll hides every bubble and forgets the hovered object.
//
// Made on first use, enabled and shown; its per-frame step, which counts the
// unit tooltips' times, runs while it is enabled. deleteTooltipManager takes
// it and its bubbles away (at the end of the program, and in tests).
//
// Data: "UI/Tooltip.xml" (the texts under "Strings" and the three text
// bubbles), "UI/UpgradesRibbon/UpgradeButtonBonus.xml" ("Tip"),
// "UI/TipProduce.xml" and "UI/TipProductIngreds.xml". A missing layout
// leaves its bubble empty and a missing text key an empty text; a document
// that does not read is an error of the manager's construction.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/types.h"
#include "tutorial/unit_tip.h"
#include "ui/view.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cButtonPrototype;
}
class cGameUnit;
class cOrderItemTip;
class cToolTip;
class cViewStateButton;

class cTooltipManager : public Engine::cView
{
public:
    using eContext = cUnitTip::eContext;
    // The description texts, by the keys of "UI/Tooltip.xml"; 0 is the
    // caller's own text. 18 and 19 are the main menu's start buttons.
    enum eDescriptionId : Engine::Int
    {
        DI_None = -1,
        DI_CallerText = 0,
        DI_TaskDiary = 1,
        DI_Recipes = 2,
        DI_RecipesSmartTip = 3,
        DI_Date = 4,
        DI_NoBaristaCancel = 5,
        DI_StaffReturnDisabled = 6,
        DI_StaffSalaryScroll = 7,
        DI_StaffUpgradeNoMoney = 8,
        DI_StaffUpgrade = 9,
        DI_StaffUpgradeCourier = 10,
        DI_StaffUpgradeMusician = 11,
        DI_StaffHireNoMoney = 12,
        DI_StaffTab = 13,
        DI_RecipeItem = 14,
        // "larder_unit"
        DI_LarderUnit = 15,
        // "balance_panel__staffs_hire_btn"
        DI_BalanceStaffsHire = 16,
        // "balance_panel__restoration_btn"
        DI_BalanceRestoration = 17,
        DI_TimedGame = 18,
        DI_RelaxedGame = 19,
    };
    static constexpr Engine::Int kDescriptionTexts = 17;
    static constexpr Engine::Int kMainMenuTexts = 4;
    // The depth of every bubble.
    static constexpr Engine::Float kTipsDeep = 6000.0f;

    cTooltipManager();
    ~cTooltipManager() noexcept(false) override;

    // Counts the delay and the show time of a unit tooltip (game time).
    void process() override;

    // ---- hovers ----
    // The unit's tooltip, or its item's when _item is not null.
    void unitHovered(cGameUnit* _unit_btn, cViewStateButton* _item, eContext _context);
    // Hides the tooltip when it belongs to the item (to the unit when none).
    void unitUnhovered(cGameUnit* _unit_btn, cViewStateButton* _item);
    // The unit is hidden: a tooltip of it, or of one of its items, goes.
    void forgetUnit(const cGameUnit* _unit);
    // The description at the button, at once. The texts stand for
    // "%param0%" and "%param1%"; a null one leaves its mark as it is.
    void buttonHovered(Engine::cButtonPrototype* _button, eDescriptionId _button_id,
                       const Engine::WString* _param0 = nullptr,
                       const Engine::WString* _param1 = nullptr);
    // Two lines: ids 8 and 13 (the staff panel's upgrade button), 18 and 19
    // (the main menu's start buttons).
    void buttonWithDoubleTextHovered(Engine::cButtonPrototype* _button, eDescriptionId _button_id,
                                     const Engine::WString* _param0 = nullptr,
                                     const Engine::WString* _param1 = nullptr);
    void buttonUnhovered(Engine::cButtonPrototype* _button);
    // The upgrade tip for a ribbon button, which fills and places it itself
    // through getTip.
    void ribbonItemHovered(Engine::cView* _item);
    void ribbonItemUnhovered(Engine::cView* _item);

    // ---- resets ----
    // Hides every bubble and forgets the hovered object and the times.
    void reset();
    void resetAll() { reset(); }
    // reset(), then enable().
    void enableTooltips();
    // Resets when _obj is null or owns the tooltip.
    void tryHideUnhoveredView(Engine::cView* _obj);
    void hideAllTooltips();

    // ---- the bubbles ----
    // The current tip when _owner opened it, else null.
    cToolTip* getTip(Engine::cView* _owner) const;
    cToolTip* showTextTooltip(eDescriptionId _desc_id, const Engine::Vector2& _pos,
                              const Engine::WString* _param0, const Engine::WString* _param1);
    cToolTip* showDoubleTextTooltip(eDescriptionId _desc_id, const Engine::Vector2& _pos,
                                    const Engine::WString* _param0, const Engine::WString* _param1);
    // The tooltip of the hovered unit now; null when it has none.
    cToolTip* showUnitToolTip();
    cToolTip* showDrinkIngredsTooltip(cProductUnit* _product, const Engine::Vector2& _pos,
                                      Engine::Bool _order_label);
    cToolTip* showRibbonItemTooltip();
    void updateUnitTip();
    // Hides the unit-tip tags ("From1".."From4", "x1".."x4", "What") and
    // empties its texts ("Num1".."Num4", "WhatNum") on _tip.
    void hideTipData(cToolTip* _tip);
    // _tip becomes current; the one before is cleared and hidden.
    void setUpCurrentTip(cToolTip* _new_tip);

    const Engine::WString& getLevelText() const { return m_level_text; }
    const Engine::WString& getRequiredText() const { return m_required_text; }
    const Engine::WString& getOrConjunctionText() const { return m_or_conjunction_text; }
    // The text of a description id 1 to 17, or "".
    const Engine::WString& getDescriptionText(Engine::Int _id) const;

    cToolTip* getCurrentTip() const { return m_current_tip; }
    Engine::cView* getOwnerView() const { return m_owner_view; }
    cToolTip* getTextTip() const { return m_text_tip; }
    cToolTip* getMainMenuTip() const { return m_main_menu_tip; }
    cToolTip* getUpgradeStaffTip() const { return m_upgrade_staff_tip; }
    cOrderItemTip* getOrderItemTip() const { return m_order_item_tip; }
    cUnitTip* getUnitTip() const { return m_unit_tip; }
    cUpgradeButtonTip* getUpgradeTip() const { return m_upgrade_tip; }
    Engine::Bool isWaiting() const { return m_waiting; }
    Engine::Bool isTipShown() const { return m_shown; }
    Engine::Float getShowDelay() const { return m_show_delay; }
    Engine::Float getShowTimeLeft() const { return m_show_time_left; }

    // ---- what the hovers left ----
    // A unit is hovered (its tooltip pending or shown).
    Engine::Bool isShown() const { return !m_hovered_unit.expired(); }
    const cGameUnit* getShownUnit() const { return m_hovered_unit.lock().get(); }
    // The unit's hovered item, or null.
    const cViewStateButton* getShownItem() const { return m_item; }
    // The button whose description shows, and its id (DI_None without).
    const Engine::cButtonPrototype* getDescriptionButton() const { return m_button; }
    eDescriptionId getDescriptionId() const { return m_description; }
    // The two parameter texts of the description ("" for a null one).
    const Engine::WString& getDescriptionParam(Engine::Int _index) const
    {
        return m_params[_index == 0 ? 0 : 1];
    }

private:
    void loadLayouts();
    void startButtonTooltip(Engine::cButtonPrototype* _button, eDescriptionId _id,
                            const Engine::WString* _param0, const Engine::WString* _param1);

    // Not a reference of its own: the manager lives across levels and runs no
    // frame while disabled, so a unit it held would outlive its level (or a
    // saved day that failed to load).
    cGameUnitWeakPtr m_hovered_unit;
    cToolTip* m_current_tip = nullptr;
    Engine::cView* m_owner_view = nullptr;
    Engine::Float m_show_delay = 0.0f;
    Engine::Float m_show_time_left = 0.0f;
    Engine::Bool m_waiting = false;
    Engine::Bool m_shown = false;
    Engine::WString m_level_text;
    Engine::WString m_required_text;
    Engine::WString m_or_conjunction_text;
    Engine::WString m_description_texts[kDescriptionTexts];
    Engine::WString m_main_menu_texts[kMainMenuTexts];
    cUpgradeButtonTip* m_upgrade_tip = nullptr;
    cUnitTip* m_unit_tip = nullptr;
    cToolTip* m_text_tip = nullptr;
    cToolTip* m_main_menu_tip = nullptr;
    cToolTip* m_upgrade_staff_tip = nullptr;
    cOrderItemTip* m_order_item_tip = nullptr;

    // The hovered item and the description, as the callers asked.
    cViewStateButton* m_item = nullptr;
    Engine::cButtonPrototype* m_button = nullptr;
    eDescriptionId m_description = DI_None;
    Engine::WString m_params[2];
};

// The tooltip manager, made on first use.
cTooltipManager* getTooltipManager();
// The manager when one exists, else null.
cTooltipManager* findTooltipManager();
// Deletes the manager and its bubbles, when one exists.
void deleteTooltipManager();
