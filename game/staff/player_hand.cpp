// The player's hand: what cPlayerUnit carries and the operations that take
// and drop it.

#include "awards/award_manager.h"
#include "base/error.h"
#include "effects/game_sounds.h"
#include "staff/staff_kinds.h"
#include "units/units_config.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// Every sound of the hand waits a second before it may sound again.
constexpr Float kHandSoundSilence = 1.0f;

// Without a sound catalogue (a level under test) nothing is played.
void playHandSound(const char* _id)
{
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle(_id, kHandSoundSilence, 0.0f);
}

}  // namespace

cPlayerUnit::cPlayerUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

void cPlayerUnit::putIntoHand(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    m_holding_product = _unit;
    _unit->setState(US_IDLE);
    _unit->unhovered(nullptr);
    _unit->disable();
    if (cViewStateButton* selection = _unit->getSelectionButton())
        selection->setDeepProcessing(false);
    GUARD_END("void cPlayerUnit::putIntoHand( cGameUnitPtr unit )")
}

void cPlayerUnit::takeProduct(cGameUnitPtr _product)
{
    GUARD_BEGIN
    playHandSound("take_unit");
    putIntoHand(_product);
    m_hold_type = HOLD_PRODUCT;
    setState(US_IDLE);
    GUARD_END("void cPlayerUnit::takeProduct( cGameUnitPtr product )")
}

void cPlayerUnit::throwProduct(Bool _hide_product)
{
    GUARD_BEGIN
    playHandSound(m_hold_type == HOLD_GARBAGE ? "throw_in_trash" : "put_unit");
    if (_hide_product && m_holding_product)
        m_holding_product->setState(US_HIDDEN);
    m_holding_product.reset();
    m_hold_type = HOLD_NOTHING;
    endAnimation();
    GUARD_END("void cPlayerUnit::throwProduct( Bool hide_product )")
}

void cPlayerUnit::takeGarbage()
{
    GUARD_BEGIN
    if (!m_holding_product)
    {
        cGameUnitPtr garbage = cGameUnit::createUnit(
            u"trash", getUnitsConfig()->getUnitTypeId(u"Garbage"), 0, Vector2(0.0f, 0.0f), -1);
        putIntoHand(garbage);
        playHandSound("take_unit");
    }
    m_hold_type = HOLD_GARBAGE;
    setState(US_IDLE);
    addAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED, 1);
    GUARD_END("void cPlayerUnit::takeGarbage()")
}

void cPlayerUnit::deleteHoldingProduct()
{
    GUARD_BEGIN
    cStaffUnit::deleteHoldingProduct();
    playHandSound("put_unit");
    m_hold_type = HOLD_NOTHING;
    endAnimation();
    GUARD_END("void cPlayerUnit::deleteHoldingProduct()")
}
