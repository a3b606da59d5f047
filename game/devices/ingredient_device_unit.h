#pragma once
// A device that hands an ingredient to the drink in hand: ice, milk, cream,
// syrups, the pots' spices. It keeps no stock; its current upgrade level's
// "Ingredients" list what it offers, one section per name. The four
// single-ingredient devices ("IceMachine", "MilkFridge", "CreamMachine",
// "DrinkIcecreamFridge") hand over their first ingredient on a click on the
// whole unit; the others hand over the section the player lets go on.

#include <boost/shared_ptr.hpp>

#include "devices/device_unit.h"
#include "units/names_list.h"

class cIngredientDeviceUnit;
using cIngredientDeviceUnitPtr = boost::shared_ptr<cIngredientDeviceUnit>;

// Category "device", unit class 14.
class cIngredientDeviceUnit : public cDeviceUnit
{
public:
    cIngredientDeviceUnit(UnitTypeId _type, Engine::cView* _parent);
    ~cIngredientDeviceUnit() noexcept(false) override;

    // The unit's own frame work, then its step unless the tutorial holds
    // the units.
    void process() override;
    // Numbers the sections of the new view state: "section<i>" takes the
    // context id i for every ingredient i. The single-ingredient devices
    // number none.
    void onStateChanged() override;
    // The player let go of the mouse on a section: its ingredient goes to
    // the product in hand.
    void item_unclicked(cViewStateButton* _item) override;
    // A single-ingredient device hands its ingredient to the product in hand.
    void onClicked(cPlayerUnitPtr _player) override;
    // The base cancel; no step stays.
    void cancel() override;
    // The whole unit lights up for a product in hand, except at the devices
    // picked from by section.
    Engine::Bool isOverlayableAndClickable() const override;
    // Sections light up for a product in hand at the devices picked from by
    // section only.
    Engine::Bool isItemOverlayableAndClickable(const cViewStateButton* _item) const override;

    // The ingredients of the current upgrade level, in the written order.
    const NAMES_LIST& getIngredients() const;
    // The ingredient at a place of that list; "" outside it.
    const Engine::WString& getIngridient(Engine::Int _index);
    // Whether a section's id is an index of the list.
    Engine::Bool isIngredientIndex(Engine::Int _index) const;
    // Whether the unit is one of the devices picked from as a whole.
    Engine::Bool isSingleIngredientDevice() const;

private:
    using fStep = void (cIngredientDeviceUnit::*)();

    void waitPlayingAnimation();

    // No operation installs a step yet: the device is always ready.
    fStep m_current_step = nullptr;
    fStep m_next_step = nullptr;
    Engine::Float m_step_timer = 0.0f;
};
