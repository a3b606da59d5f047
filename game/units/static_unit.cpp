/*
 * Gives the fixed units of the floor their behaviour, chosen by the unit's name. clicked() serves
 * the menu desk and the music units, while onClicked() serves the dustbin and the wifi and depends
 * on what the player's hand holds. isOverlayableAndClickable() applies matching hand rules to
 * decide whether a unit may glow. The level, the hand, the sounds and the hooks can each be
 * absent, so they are tested before use.
 */
#include "units/static_unit.h"

#include "base/error.h"
#include "base/log.h"
#include "effects/game_sounds.h"
#include "units/kind_hooks.h"
#include "units/player_hand.h"
#include "units/unit_level.h"
#include "units/unit_record_io.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// Staff drag modes in which a staff member is held or carried by the mouse:
// no unit may glow or take a click meanwhile.
Bool isStaffHeld(const iUnitLevel& _level)
{
    const Int mode = _level.getStaffDragMode();
    return mode == 1 || mode == 2;
}

}  // namespace

cStaticUnit::cStaticUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cGameUnit(_type, _parent, _unit_class)
{
}

cStaticUnit::~cStaticUnit() noexcept(false)
{
    GUARD_BEGIN
    m_client.reset();
    GUARD_END("cStaticUnit::~cStaticUnit()")
}

// The lock stops only the hover from reaching the base class; clicks do not look at it. It is part
// of the saved record, so a locked unit is still locked after loading.
void cStaticUnit::hovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    if (m_hover_lock)
        return;
    cGameUnit::hovered(_item);
    GUARD_END("void cStaticUnit::hovered(cViewStateButton* item)")
}

void cStaticUnit::clicked(cViewStateButton* _item)
{
    GUARD_BEGIN
    cGameUnit::clicked(_item);
    // The base has already handled the click by now; an inactive button stops only the named
    // actions below. A unit with no selection button counts as active.
    const cViewStateButton* selection = getSelectionButton();
    if (selection && selection->isInactive())
        return;
    iUnitLevel* level = unitLevel();
    if (m_name == u"MenuDesk")
    {
        // The panel pauses the level; the desk must not stay lit under it.
        unhovered(nullptr);
        if (level)
            level->showRecipesPanel();
    }
    else if (m_name == u"MusicBox" || m_name == u"Scene")
    {
        const cPlayerUnitPtr player = level ? level->getPlayerUnit() : cPlayerUnitPtr();
        iPlayerHand* const hand = playerHandOf(player);
        // A missing hand counts as an empty one here, whereas onClicked() does nothing without a
        // hand.
        if (!hand || hand->getHoldType() == iPlayerHand::HOLD_NOTHING)
            if (cGameSounds* sounds = getGameSounds())
                sounds->switchToMusicboxMusic();
    }
    GUARD_END("void cStaticUnit::clicked(cViewStateButton* item)")
}

void cStaticUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    iPlayerHand* const hand = playerHandOf(_player);
    if (!hand)
        return;
    const Int hold_type = hand->getHoldType();
    if (m_name == u"Dustbin")
    {
        // An empty hand has nothing to throw, so the click ends before any client's waiting is
        // touched.
        if (hold_type != iPlayerHand::HOLD_PRODUCT && hold_type != iPlayerHand::HOLD_GARBAGE)
            return;
        const auto stop_awaiting = kindHooks().stop_awaiting_service;
        // Whatever a client waited for has just gone into the bin.
        if (iUnitLevel* level = unitLevel())
            for (const auto& entry : level->getUnitsMap())
            {
                const cGameUnitPtr& unit = entry.second;
                if (!unit)
                    continue;
                const eUnitClass unit_class = unit->getUnitClass();
                // Only clients and group members can be waiting for service; the hook is not
                // called for other units.
                if (unit_class != kUnitClassClient && unit_class != kUnitClassGroupMember)
                    continue;
                if (stop_awaiting)
                    stop_awaiting(*unit);
            }
        // The throw stands outside the level test, so the hand is emptied even when there is no
        // level to search for clients.
        hand->throwProduct(true);
        // What the hand holds now, for whoever drives the game by its log.
        writeLogLine(u"game", "Thrown into the dustbin");
    }
    else if (m_name == u"Wifi")
    {
        if (hold_type != iPlayerHand::HOLD_NOTHING)
            return;
        // The wifi works while the courier's ring is on.
        if (getState() == US_WORK)
            if (iUnitLevel* level = unitLevel())
                if (const cGameUnitPtr courier = level->getUnitById(u"Courier"))
                    if (const auto answer = kindHooks().answer_wifi)
                        answer(*courier);
        // This does not depend on the courier's ring: a client tied to the wifi has the waiting
        // order shown in any state of the unit.
        if (m_client)
            if (const auto show = kindHooks().show_waiting_order)
                show(m_client);
    }
    GUARD_END("void cStaticUnit::onClicked( cPlayerUnitPtr player )")
}

Bool cStaticUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const iUnitLevel* level = unitLevel();
    if (!level)
        return false;
    const cPlayerUnitPtr player = level->getPlayerUnit();
    iPlayerHand* const hand = playerHandOf(player);
    // The base also holds every glow back under the balance panel.
    if (!hand || isStaffHeld(*level) || !cGameUnit::isOverlayableAndClickable())
        return false;
    const Int hold_type = hand->getHoldType();
    // The dustbin turns the usual rule round: it lights up for a hand with a product or garbage,
    // the same two cases onClicked() accepts, while other static units need an empty hand.
    if (m_name == u"Dustbin")
        return hold_type == iPlayerHand::HOLD_PRODUCT || hold_type == iPlayerHand::HOLD_GARBAGE;
    return hold_type == iPlayerHand::HOLD_NOTHING;
    GUARD_END("Bool cStaticUnit::isOverlayableAndClickable() const")
}

// A plain static unit has no work to offer, so it rates every staff member 0; kinds with jobs
// override this, as cProductUnit does.
Float cStaticUnit::getSuitability(cStaffUnitPtr /*_staff*/)
{
    GUARD_BEGIN
    return 0.0f;
    GUARD_END("Float cStaticUnit::getSuitability(cStaffUnitPtr staff)")
}

void cStaticUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cGameUnit::save(_saver);
    // The flag sits between the base record and whatever a derived kind adds, such as a product's
    // ingredient count. load() must read in the same order, or each later value would be taken
    // from the wrong bytes.
    _saver << m_hover_lock;
    GUARD_END("void cStaticUnit::save(iFile& saver)")
}

void cStaticUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cGameUnit::load(_loader);
    _loader >> m_hover_lock;
    GUARD_END("void cStaticUnit::load(iFile& loader)")
}
