#include "units/static_unit.h"

#include "base/error.h"
#include "clients/client_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "units/unit_record_io.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// Staff drag modes in which a staff member is held or carried by the mouse:
// no unit may glow or take a click meanwhile.
Bool isStaffHeld(const cGame& _game)
{
    const Int mode = _game.getStaffDragMode();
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
    const cViewStateButton* selection = getSelectionButton();
    if (selection && selection->isInactive())
        return;
    cGame* game = getGame();
    if (m_name == u"MenuDesk")
    {
        // The panel pauses the level; the desk must not stay lit under it.
        unhovered(nullptr);
        if (game)
            game->showRecipesPanel();
    }
    else if (m_name == u"MusicBox" || m_name == u"Scene")
    {
        const cPlayerUnitPtr player = game ? game->getPlayerUnit() : cPlayerUnitPtr();
        if (!player || player->getHoldType() == cPlayerUnit::HOLD_NOTHING)
            if (cGameSounds* sounds = getGameSounds())
                sounds->switchToMusicboxMusic();
    }
    GUARD_END("void cStaticUnit::clicked(cViewStateButton* item)")
}

void cStaticUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    if (!_player)
        return;
    const Int hold_type = _player->getHoldType();
    if (m_name == u"Dustbin")
    {
        if (hold_type != cPlayerUnit::HOLD_PRODUCT && hold_type != cPlayerUnit::HOLD_GARBAGE)
            return;
        // Whatever a client waited for has just gone into the bin.
        if (cGame* game = getGame())
            for (const auto& entry : game->getUnitsMap())
            {
                const cGameUnitPtr& unit = entry.second;
                if (!unit)
                    continue;
                const eUnitClass unit_class = unit->getUnitClass();
                if (unit_class != kUnitClassClient && unit_class != kUnitClassGroupMember)
                    continue;
                if (auto* client = dynamic_cast<cClientUnit*>(unit.get()))
                    client->setAwaitingService(false);
            }
        _player->throwProduct(true);
    }
    else if (m_name == u"Wifi")
    {
        if (hold_type != cPlayerUnit::HOLD_NOTHING)
            return;
        // The wifi works while the courier's ring is on.
        if (getState() == US_WORK)
            if (cGame* game = getGame())
                if (auto* courier =
                        dynamic_cast<cCourierUnit*>(game->getUnitById(u"Courier").get()))
                    courier->createWifiOrder();
        if (m_client && m_client->isWaitingOrder())
            m_client->showOrderPos();
    }
    GUARD_END("void cStaticUnit::onClicked( cPlayerUnitPtr player )")
}

Bool cStaticUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    if (!game)
        return false;
    const cPlayerUnitPtr player = game->getPlayerUnit();
    // The base also holds every glow back under the balance panel.
    if (!player || isStaffHeld(*game) || !cGameUnit::isOverlayableAndClickable())
        return false;
    const Int hold_type = player->getHoldType();
    if (m_name == u"Dustbin")
        return hold_type == cPlayerUnit::HOLD_PRODUCT || hold_type == cPlayerUnit::HOLD_GARBAGE;
    return hold_type == cPlayerUnit::HOLD_NOTHING;
    GUARD_END("Bool cStaticUnit::isOverlayableAndClickable() const")
}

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
