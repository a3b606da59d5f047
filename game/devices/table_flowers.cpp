/*
 * Keeps the layers of the table's view right: the flowers picture follows the upgrade level of a
 * separate flowers unit, and four named tables lose the shadow and reserved layers meant for the
 * other orientation. onStateChanged does both after the base class has handled the change, because
 * each works on the current view state. The winks effect fades either the whole unit or, while
 * m_wink_flowers_only is set, just the flowers.
 */
#include <algorithm>
#include <array>

#include "base/error.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const WString kFlowersTable = u"FlowersTable";
const WString kTurnedTable = u"Mebel_table_for_2_4";
const std::array<WString, 4> kShadowedTables = {u"Mebel_table_for_2_1", u"Mebel_table_for_2_2",
                                                u"Mebel_table_for_2_3", u"Mebel_table_for_2_4"};

// The layer is no longer drawn by the unit: hidden and taken off it, as a
// view state takes off the layers of a state it stops showing.
void takeOffUnit(cViewStateButton* _layer)
{
    if (!_layer)
        return;
    _layer->hide();
    _layer->setParent(nullptr);
}

// The texture of entry _index of the flowers list; none past its end, so that
// a list shorter than the flowers' levels shows nothing there.
cHeldResource<iResource> flowersPicture(Int _index)
{
    // No flowers to show asks nothing of the configuration, which a level
    // without them need not have.
    if (_index < 0)
        return cHeldResource<iResource>(nullptr);
    const std::vector<String>& textures = getGameConfig().getFlowersOnTable();
    cResourceManager* resources = getResourceManager();
    // With three textures, entry 2 gives the last one and entry 3 gives none.
    if (std::size_t(_index) >= textures.size() || !resources)
        return cHeldResource<iResource>(nullptr);
    return cHeldResource<iResource>(resources->getTexture(textures[std::size_t(_index)]));
}

}  // namespace

void cTableUnit::onStateChanged()
{
    GUARD_BEGIN
    cStaticUnit::onStateChanged();
    selectShadow();
    updateFlowers(-1);
    GUARD_END("\"void cTableUnit::onStateChanged()\"")
}

// With -1 the entry is the level of the flowers unit, if bought: bought at level 2, it shows entry
// 2. Another value shows that entry even before the purchase. Without the unit or a usable picture
// the layer is hidden.
void cTableUnit::updateFlowers(Int _upgrade_level)
{
    GUARD_BEGIN
    cViewState* view = getCurrentViewState();
    if (!view)
        return;
    cViewStateButton* flowers = view->getStateItemButton(String("flowers"));
    if (!flowers)
        return;
    cGame* game = getGame();
    const cGameUnitPtr flowers_table = game ? game->getUnitById(kFlowersTable) : cGameUnitPtr();
    Int entry = -1;
    if (flowers_table)
    {
        if (_upgrade_level != -1)
            entry = _upgrade_level;
        else if (flowers_table->isBought())
            entry = flowers_table->getUpgradeLevel();
    }
    const cHeldResource<iResource> picture = flowersPicture(entry);
    if (!picture.get())
    {
        flowers->hide();
        flowers->setAlpha(0.0f);
        return;
    }
    if (picture.get() != flowers->getPicture())
    {
        // The qualified call runs cState's own setPicture, not an override. The four state
        // pictures follow so that the button does not change flowers when its state changes.
        flowers->cState::setPicture(picture.get());
        flowers->setPictureOfState1(picture.get());
        flowers->setPictureOfState3(picture.get());
        flowers->setPictureOfState2(picture.get());
        flowers->setPictureOfState0(picture.get());
    }
    // Undoes both the hiding and the zero alpha that an earlier call without a picture left.
    flowers->show();
    flowers->setAlpha(1.0f);
    GUARD_END("\"void cTableUnit::updateFlowers(Int upgrade_level)\"")
}

void cTableUnit::selectShadow()
{
    GUARD_BEGIN
    cViewState* view = getCurrentViewState();
    if (!view)
        return;
    const WString& name = getName();
    if (std::find(kShadowedTables.begin(), kShadowedTables.end(), name) == kShadowedTables.end())
        return;
    // Mebel_table_for_2_4 keeps the "_turn" layers and loses the plain pair; the other three do
    // the reverse.
    const Bool turned = name == kTurnedTable;
    takeOffUnit(view->getStateItemButton(String(turned ? "reserved" : "reserved_turn")));
    takeOffUnit(view->getStateItemButton(String(turned ? "shadow" : "shadow_turn")));
    GUARD_END("\"void cTableUnit::selectShadow()\"")
}

void cTableUnit::updateAlphaForWinksEffect(Float _alpha, Bool _reverse_appearance_direction,
                                           Bool _last_update)
{
    GUARD_BEGIN
    if (!m_wink_flowers_only)
    {
        cStaticUnit::updateAlphaForWinksEffect(_alpha, _reverse_appearance_direction, _last_update);
        return;
    }
    // Cleared before the early return below, so the last update ends the flowers-only mode even
    // when the view has no flowers layer.
    if (_last_update)
        m_wink_flowers_only = false;
    cViewState* view = getCurrentViewState();
    cViewStateButton* flowers = view ? view->getStateItemButton(String("flowers")) : nullptr;
    if (!flowers)
        return;
    // Hidden flowers keep the zero alpha from updateFlowers.
    if (flowers->getPicture() && flowers->isVisible())
        flowers->setAlpha(_alpha);
    GUARD_END(
        "\"void cTableUnit::updateAlphaForWinksEffect(Float alpha, Bool "
        "reverse_appearance_direction, Bool last_update)\"")
}

void cTableUnit::resetWinksEffect()
{
    GUARD_BEGIN
    cStaticUnit::resetWinksEffect();
    m_wink_flowers_only = false;
    GUARD_END("\"void cTableUnit::resetWinksEffect()\"")
}
