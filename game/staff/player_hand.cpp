// The player's hand: what cPlayerUnit carries, the operations that take
// and drop it, and the hand's frame, pause and cancel.

#include "awards/award_manager.h"
#include "base/error.h"
#include "core/timer.h"
#include "devices/device_unit.h"
#include "devices/table_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "ui/cursor.h"
#include "units/units_config.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// Every sound of the hand waits a second before it may sound again.
constexpr Float kHandSoundSilence = 1.0f;
// The action tip that points at the waiter table.

Float frameTime()
{
    // With no timer the frame lasts 0 seconds, so the ingredient countdown in process() stands
    // still instead of jumping.
    const cTimer* timer = getTimer();
    return timer ? timer->getDt() : 0.0f;
}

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
    m_hot_spot_type = HST_LazyIdle;
}

// Runs the hand for one frame: the held unit is moved to the cursor, the ingredient countdown
// advances, and the current state function runs last. The base call names cGameUnit, not
// cStaffUnit, so the state function is called here by hand.
void cPlayerUnit::process()
{
    GUARD_BEGIN
    cGameUnit::process();
    // The tutorial holds the café still: the hand too.
    if (cGameUnit::getPublishedTutorTarget())
        return;
    const Vector2 cursor = UI::getCursor();
    if ((m_hold_type == HOLD_PRODUCT || m_hold_type == HOLD_GARBAGE) && m_holding_product)
    {
        const Float deep = getGameConfig().drag_product_deep;
        m_holding_product->setPosition(cursor + m_holding_product->getCaptureOffset());
        m_holding_product->setDeep(deep);
        // createIngredientUnit() sets this time to the longer of the configured time and the
        // animation. With 0.05 s left and a frame of 0.1 s the result is -0.05, so the time is set
        // back to 0 and the shown ingredient is removed. The countdown runs only while a product
        // or garbage is in hand.
        if (m_ingredient_time > 0.0f && m_ingredient_unit)
        {
            m_ingredient_time -= frameTime();
            if (m_ingredient_time < 0.0f)
            {
                m_ingredient_time = 0.0f;
                deleteIngredientUnit();
            }
            else
            {
                m_ingredient_unit->setPosition(cursor + m_ingredient_unit->getCaptureOffset());
                // One unit of depth apart from the product, so the two don't share a depth while
                // both follow the cursor.
                m_ingredient_unit->setDeep(deep + 1.0f);
            }
        }
    }
    setDstPosition(cursor);
    // The step may replace or clear m_state_function while it runs, so the pointer is copied once,
    // and the one tested is the one called.
    if (const fStateFunc step = m_state_function)
        (this->*step)();
    GUARD_END("void cPlayerUnit::process()")
}

void cPlayerUnit::cancel()
{
    GUARD_BEGIN
    cStaffUnit::cancel();
    m_hold_type = HOLD_NOTHING;
    // An ended hand shows nothing more (its level may have no look left).
    if (!m_ending)
        setState(US_IDLE);
    GUARD_END("void cPlayerUnit::cancel()")
}

// m_ending is raised only for the length of the base call. While it is set, cancel() leaves the
// state alone, and deleteHoldingProduct() plays no sound and skips endAnimation().
void cPlayerUnit::terminate()
{
    GUARD_BEGIN
    m_ending = true;
    cStaffUnit::terminate();
    m_ending = false;
    GUARD_END("void cPlayerUnit::terminate()")
}

void cPlayerUnit::pause()
{
    GUARD_BEGIN
    cStaffUnit::pause();
    // The held product is a unit of its own, so it is hidden here and shown again in unpause(). An
    // empty hand has none.
    if (m_holding_product)
        m_holding_product->hide();
    disable();
    GUARD_END("void cPlayerUnit::pause()")
}

void cPlayerUnit::unpause()
{
    GUARD_BEGIN
    cStaffUnit::unpause();
    if (m_holding_product)
        m_holding_product->show();
    enable();
    GUARD_END("void cPlayerUnit::unpause()")
}

// Shows the waiter table tip once the player has a product in hand. It needs shop level 0, a total
// day index of at least 2 (index 1 still returns) and a tip that is not done yet.
void cPlayerUnit::checkWaiterTableTutor()
{
    GUARD_BEGIN
    const cGame* game = getGame();
    cTutorialManager* tutorial = getTutorialManager();
    if (!game || !tutorial)
        return;
    if (game->getShopLevel() != 0 || game->getTotalDayIndex() <= 1 ||
        tutorial->isDone(TIP30_WAITER_TABLE))
        return;
    const cGameUnitPtr table = game->getUnitById(u"WaiterTable");
    // The target is set only when the tip was really shown, because process() returns early for as
    // long as a tutor target is published.
    if (tutorial->checkAndShow(TIP30_WAITER_TABLE, cTutorialManager::TT_Action, false, nullptr,
                               Vector2(0.0f, 0.0f), false))
        cGameUnit::setTutorTarget(table);
    GUARD_END("void cPlayerUnit::checkWaiterTableTutor()")
}

// Makes the unit the held one and switches off its own input. _unit must not be null. The former
// pointer is simply overwritten, and m_hold_type is left to the caller: process() moves the unit
// only once that says product or garbage. Pass false for _unhover when the unit was never hovered,
// as with a cup straight from a device.
void cPlayerUnit::putIntoHand(cGameUnitPtr _unit, Bool _unhover)
{
    GUARD_BEGIN
    m_holding_product = _unit;
    _unit->setState(US_IDLE);
    if (_unhover)
        _unit->unhovered(nullptr);
    _unit->disable();
    if (cViewStateButton* selection = _unit->getSelectionButton())
        selection->setDeepProcessing(false);
    GUARD_END("void cPlayerUnit::putIntoHand( cGameUnitPtr unit )")
}

// The tip check comes last, when the hand is already in its final state, since it may set a tutor
// target.
void cPlayerUnit::takeProduct(cGameUnitPtr _product)
{
    GUARD_BEGIN
    playHandSound("take_unit");
    putIntoHand(_product, true);
    m_hold_type = HOLD_PRODUCT;
    setState(US_IDLE);
    checkWaiterTableTutor();
    GUARD_END("void cPlayerUnit::takeProduct( cGameUnitPtr product )")
}

// Empties the hand. The sound is chosen first, because it depends on m_hold_type, which is cleared
// below. With _hide_product false only the hand's reference is dropped and the unit keeps its
// state, so it can live on elsewhere.
void cPlayerUnit::throwProduct(Bool _hide_product)
{
    GUARD_BEGIN
    playHandSound(m_hold_type == HOLD_GARBAGE ? "throw_in_trash" : "put_unit");
    if (_hide_product && m_holding_product)
        m_holding_product->setState(US_HIDDEN);
    m_holding_product.reset();
    deleteIngredientUnit();
    m_hold_type = HOLD_NOTHING;
    endAnimation();
    GUARD_END("void cPlayerUnit::throwProduct( Bool hide_product )")
}

// A new garbage unit is made only for an empty hand. If something is already held, that unit stays
// and just counts as garbage from now on, without a sound. The award counter grows by one in both
// cases.
void cPlayerUnit::takeGarbage()
{
    GUARD_BEGIN
    if (!m_holding_product)
    {
        cGameUnitPtr garbage = cGameUnit::createUnit(
            u"trash", getUnitsConfig()->getUnitTypeId(u"Garbage"), 0, Vector2(0.0f, 0.0f), -1);
        putIntoHand(garbage, true);
        playHandSound("take_unit");
    }
    m_hold_type = HOLD_GARBAGE;
    setState(US_IDLE);
    addAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED, 1);
    GUARD_END("void cPlayerUnit::takeGarbage()")
}

// The base call comes first, then the ingredient shown with the product goes and the hand is
// marked empty. During terminate() it stops there after resetting the callbacks.
void cPlayerUnit::deleteHoldingProduct()
{
    GUARD_BEGIN
    cStaffUnit::deleteHoldingProduct();
    deleteIngredientUnit();
    m_hold_type = HOLD_NOTHING;
    // A hand being ended is silent and keeps its look.
    if (m_ending)
    {
        resetCallbacks();
        return;
    }
    playHandSound("put_unit");
    endAnimation();
    GUARD_END("void cPlayerUnit::deleteHoldingProduct()")
}

// Does nothing for a unit that is not a table. The table gets a pointer to this hand and handles
// the transfer of the cup itself.
void cPlayerUnit::takeFromTable(const cGameUnitPtr& _table)
{
    GUARD_BEGIN
    if (const auto table = boost::dynamic_pointer_cast<cTableUnit>(_table))
        table->getCupFromTable(getSelfPtr<cPlayerUnit>());
    GUARD_END("void cPlayerUnit::takeFromTable(const cGameUnitPtr& table)")
}

void cPlayerUnit::startWorkAt(const cGameUnitPtr& _holder)
{
    GUARD_BEGIN
    if (const auto device = boost::dynamic_pointer_cast<cDeviceUnit>(_holder))
        WO_startDrinkDeviceInteraction(device);
    GUARD_END("void cPlayerUnit::startWorkAt(const cGameUnitPtr& holder)")
}
