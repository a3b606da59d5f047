#pragma once
// The tooltips of units, as far as the units ask for them: which unit (and
// which of its layers) the tooltip would show for now. The tooltip views come
// with the tutorial and tips; until then the manager only keeps the answer.
//
// A unit hovered as a whole (no layer) gets no tooltip when it is a box, nor
// when it is a device other than the ice machine, the ice-cream fridge, the
// milk fridge and the cream machine: those show theirs through their layers.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/types.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cButtonPrototype;
}
class cGameUnit;
class cOrderItemTip;
class cViewStateButton;

class cTooltipManager
{
public:
    // The context of a unit tooltip; the units pass 0.
    using eContext = Engine::Int;
    // The description tooltips of buttons, by the keys of "UI/Tooltip.xml".
    enum eDescriptionId : Engine::Int
    {
        DI_None = -1,
        // "larder_unit"
        DI_LarderUnit = 15,
        // "balance_panel__staffs_hire_btn"
        DI_BalanceStaffsHire = 16,
        // "balance_panel__restoration_btn"
        DI_BalanceRestoration = 17,
    };

    // The tooltip of the layer, or of the unit itself when the layer is none.
    void unitHovered(cGameUnit* _unit_btn, cViewStateButton* _item, eContext _context);
    // Hides the tooltip when it belongs to that layer (to the unit when none).
    void unitUnhovered(cGameUnit* _unit_btn, cViewStateButton* _item);
    // Hides any tooltip of the unit, its layers' descriptions too: it is
    // going away.
    void forgetUnit(const cGameUnit* _unit);

    // The description tooltip of a button; it replaces a unit tooltip. The
    // texts stand for "%param0%" and "%param1%" of the description; a null
    // one leaves its mark as it is.
    void buttonHovered(Engine::cButtonPrototype* _button, eDescriptionId _button_id,
                       const Engine::WString* _param0 = nullptr,
                       const Engine::WString* _param1 = nullptr);
    // Hides the description when it belongs to that button.
    void buttonUnhovered(Engine::cButtonPrototype* _button);
    // The button whose description would show, and its id (DI_None without).
    const Engine::cButtonPrototype* getDescriptionButton() const { return m_button; }
    eDescriptionId getDescriptionId() const { return m_description; }
    // The two parameter texts of the description ("" for a null one).
    const Engine::WString& getDescriptionParam(Engine::Int _index) const
    {
        return m_params[_index == 0 ? 0 : 1];
    }

    // Hides the current tooltip and forgets the hovered unit and layer.
    void reset();
    // Hides every tooltip and clears the hover state.
    void resetAll();
    // reset(), then enable().
    void enableTooltips();

    // The running level enables the manager when it is shown; the tooltip
    // views that heed it come with the tips.
    void enable() { m_enabled = true; }
    void disable() { m_enabled = false; }
    Engine::Bool isEnabled() const { return m_enabled; }

    // ---- the order-item tooltip (order_item_tip.cpp) ----
    // Clears what the tooltips showed, then the order-item tooltip shows the
    // product at _pos (the order's look with _order_tip). Nothing without a
    // level, whose view holds the tooltip.
    void showDrinkIngredsTooltip(cProductUnitPtr _product, const Engine::Vector2& _pos,
                                 Engine::Bool _order_tip);
    // Hides the tooltips' content.
    void hideTipData();
    // The order-item tooltip, while the level that holds it lives.
    cOrderItemTip* getOrderItemTip() const;

    Engine::Bool isShown() const { return m_unit != nullptr; }
    const cGameUnit* getShownUnit() const { return m_unit; }
    const cViewStateButton* getShownItem() const { return m_item; }

private:
    cGameUnit* m_unit = nullptr;
    cViewStateButton* m_item = nullptr;
    Engine::cButtonPrototype* m_button = nullptr;
    eDescriptionId m_description = DI_None;
    Engine::WString m_params[2];
    Engine::Bool m_enabled = false;
    cOrderItemTip* m_order_item_tip = nullptr;
};

// The tooltip manager of the process.
cTooltipManager* getTooltipManager();
