/*
 * Takes an order's unit from a hidden marker to trash on a table and on to the player's click.
 * createOrderUnit makes the unit, gives it the order and hides it; setOrderTrash later puts it
 * inside a table, switches it to the trash state and raises a job where the table has none. In
 * that state onStateChanged sets the icon's picture, found through the drink type that setOrder
 * stored. A click passes the trash to the table that holds it and moves the tutorial on. Unit and
 * order own each other through shared pointers, so one side has to let go before either can be
 * freed.
 */
#include "orders/order_unit.h"

#include "base/error.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/static_kinds.h"
#include "units/unit_record_io.h"
#include "units/unit_type.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The tutorial tips about clearing the trash and carrying it to the dustbin.
// The cup place of the sofa's seat 0 where its trash lies.
constexpr std::size_t kSofaTrashCupPlace = 3;

Bool handFreeForTrash(cPlayerUnit& _player)
{
    // A hand already carrying garbage counts as free, so one piece of trash after another can be
    // clicked; anything else held blocks the click.
    const Int hold = _player.getHoldType();
    return hold == cPlayerUnit::HOLD_NOTHING || hold == cPlayerUnit::HOLD_GARBAGE;
}

}  // namespace

cOrderUnit::cOrderUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassOrder)
{
}

cOrderUnit::~cOrderUnit() noexcept(false)
{
    GUARD_BEGIN
    m_order.reset();
    m_table.reset();
    GUARD_END("cOrderUnit::~cOrderUnit()")
}

void cOrderUnit::setOrder(cOrderPtr _order)
{
    GUARD_BEGIN
    m_order = std::move(_order);
    // Cleared first, so that an empty order, a first item without a product or one that is no
    // drink leaves no drink type behind from an earlier order.
    m_drink_type = kNoUnitId;
    if (!m_order || m_order->getItems().empty())
        return;
    const cProductUnitPtr& product = m_order->getOrderItemByIdx(0).product;
    if (!product || !product->isCategoryOf(u"drink"))
        return;
    const cUnitTypePtr type = product->getUnitType();
    if (!type)
        return;
    // The type's id is kept apart from the order, so the trash picture can still be found once the
    // order is released, and the id can go into the save record as a number.
    m_drink_type = type->getId();
    GUARD_END("void cOrderUnit::setOrder(cOrderPtr order)")
}

// Unlike resetAllByOrderCancel this keeps m_order, so the order can still be reached through the
// unit afterwards.
void cOrderUnit::unparkOrderUnit()
{
    GUARD_BEGIN
    setState(US_HIDDEN);
    unparkOrderUnitFromTable();
    discardAccessPoints();
    GUARD_END("void cOrderUnit::unparkOrderUnit()")
}

void cOrderUnit::resetAllByOrderCancel()
{
    GUARD_BEGIN
    setState(US_HIDDEN);
    discardAccessPoints();
    m_order.reset();
    GUARD_END("void cOrderUnit::resetAllByOrderCancel()")
}

void cOrderUnit::setOrderTrash(cTableUnitPtr _table, Int _ap_idx)
{
    GUARD_BEGIN
    m_trash = true;
    setState(US_TRASH);
    m_table = std::move(_table);
    // Without a table the unit is still flagged and shown as trash, but it gets no place and
    // raises no job.
    if (!m_table)
        return;
    const cGameUnitPtr self = getSelfPtr();
    m_table->addInsideUnits(self);
    if (_ap_idx != -1)
    {
        // Bound by reference, so that the cup written below lands in the table's own point and not
        // in a copy.
        cAccessPoint& point = m_table->getAccessPoint(_ap_idx);
        // Seat 0 of a Mebel_sofa uses cup place 3 and so needs at least four cups; seat 1 of the
        // sofa, or seat 0 of another table, uses place 0.
        const std::size_t place =
            _ap_idx == 0 && m_table->getName() == u"Mebel_sofa" ? kSofaTrashCupPlace : 0;
        // A table whose content gives the seat fewer cup places holds the
        // trash inside it only.
        if (place < point.cups.size())
            point.cups[place].cup = self;
    }
    // One job per table: trash added to a table that already has a hot spot creates no second one
    // and does not notify the staff again.
    if (!m_table->hasHotSpot())
    {
        m_table->createHotSpot(HST_DirtyTable);
        // Set before the staff are notified, so that they find the job together with its
        // condition.
        m_table->setHotSpotCondition(defineHSConditionByTable(m_table));
        if (cGame* game = getGame())
            game->notifyStaffAboutJob();
    }
    GUARD_END("void cOrderUnit::setOrderTrash(cTableUnitPtr table, Int ap_idx)")
}

void cOrderUnit::onStateChanged()
{
    GUARD_BEGIN
    cStaticUnit::onStateChanged();
    // Only the trash state needs the icon; in the other states a look without it is no error.
    if (getState() != US_TRASH)
        return;
    cViewState* view = getCurrentViewState();
    cViewStateButton* icon = view ? view->getStateItemButton(String("garbage_icon")) : nullptr;
    if (!icon)
    {
        // The message names the XML file of the unit type, where the button is missing; without a
        // type the name stays blank.
        const cUnitTypePtr type = getUnitType();
        throw String("cOrderUnit::onStateChanged(). Incorrect ") +
            (type ? type->getName().toString() : String()) + ".xml. No 'garbage_icon' button id";
    }
    // The qualified name calls cState's own setPicture, whatever the button class declares or
    // overrides under that name.
    icon->cState::setPicture(getTrashPicture());
    GUARD_END("void cOrderUnit::onStateChanged()")
}

String cOrderUnit::getTrashPicture() const
{
    GUARD_BEGIN
    const cUnitsConfig* config = getUnitsConfig();
    // A null type, or one that is no drink, casts to null and falls through to the default picture
    // below.
    const cDrinkUnitTypeCPtr drink =
        config
            ? boost::dynamic_pointer_cast<const cDrinkUnitType>(config->getUnitType(m_drink_type))
            : cDrinkUnitTypeCPtr();
    if (drink && !drink->getOrderTrashPicture().empty())
        return drink->getOrderTrashPicture();
    const std::vector<String>& textures = getGameConfig().OrderTrashTextures;
    return textures.empty() ? String() : textures.front();
    GUARD_END("String cOrderUnit::getTrashPicture() const")
}

void cOrderUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    if (!_player || getState() != US_TRASH || !handFreeForTrash(*_player))
        return;
    // The holder does the cleaning. When it is no table this step is skipped, but the tutorial
    // steps below still run.
    if (const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(getHolder()))
        table->cleanGarbageByPlayer(_player, getSelfPtr());
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial)
        return;
    tutorial->setDone(TIP07_TRASH_ORDER_LEFT);
    if (tutorial->isDone(TIP08_DUSTBIN))
        return;
    cGame* game = getGame();
    const cGameUnitPtr dustbin = game ? game->getUnitById(u"Dustbin") : cGameUnitPtr();
    if (!dustbin)
        return;
    // The dustbin becomes the tutorial target only when checkAndShow returns true, so no target is
    // set for a tip that did not come up.
    if (tutorial->checkAndShow(TIP08_DUSTBIN, cTutorialManager::TT_Action, false, nullptr,
                               dustbin->getPosition(), false))
        setTutorTarget(dustbin);
    GUARD_END("void cOrderUnit::onClicked( cPlayerUnitPtr player )")
}

// Tests the same two conditions as onClicked, here for the player the game reports as free to
// click. Change both together, or the unit offers a click that does nothing.
Bool cOrderUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cPlayerUnitPtr player = game ? game->getPlayerFreeToClick() : cPlayerUnitPtr();
    if (!player)
        return false;
    return handFreeForTrash(*player) && getState() == US_TRASH;
    GUARD_END("Bool cOrderUnit::isOverlayableAndClickable() const")
}

void cOrderUnit::resetSharedPtrs()
{
    GUARD_BEGIN
    cStaticUnit::resetSharedPtrs();
    m_table.reset();
    m_order.reset();
    GUARD_END("void cOrderUnit::resetSharedPtrs()")
}

// The local copy keeps the order alive and reachable even if the base call clears m_order; without
// it there might be nothing left on which to call resetSharedPtrs.
void cOrderUnit::terminate()
{
    GUARD_BEGIN
    const cOrderPtr order = m_order;
    cStaticUnit::terminate();
    if (order)
        order->resetSharedPtrs();
    GUARD_END("void cOrderUnit::terminate()")
}

void cOrderUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cStaticUnit::save(_saver);
    // The id -1 stands for no table; load treats every negative id that way.
    _saver << Int(m_table ? m_table->getUniqueId() : -1) << m_trash << Int(m_drink_type);
    // Written ahead of the order because load has to know whether a client id and an order record
    // follow.
    _saver << Bool(m_order != nullptr);
    if (m_order)
    {
        const cGameUnitPtr& client = m_order->getClient();
        // The client's id comes before the order's record because load needs the client to
        // construct the cOrder, and only then can the order read its own part.
        _saver << Int(client ? client->getUniqueId() : -1);
        m_order->save(_saver);
    }
    GUARD_END("void cOrderUnit::save(iFile& saver)")
}

void cOrderUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cStaticUnit::load(_loader);
    Int table_id = -1;
    _loader >> table_id;
    // The table is looked up at once, so it has to exist before this record is read; otherwise
    // m_table stays empty.
    cGameUnit* table = table_id >= 0 ? getUnitByUniqueId(ULong(table_id)) : nullptr;
    m_table = table ? table->getSelfPtr<cTableUnit>() : cTableUnitPtr();
    // An id that names no drink (a record of a game that kept a drink's
    // place in a list here) shows the default picture.
    _loader >> m_trash >> m_drink_type;
    Bool has_order = false;
    _loader >> has_order;
    if (!has_order)
        return;
    Int client_id = -1;
    _loader >> client_id;
    cGameUnit* client = client_id >= 0 ? getUnitByUniqueId(ULong(client_id)) : nullptr;
    m_order = cOrderPtr(new cOrder(client ? client->getSelfPtr() : cGameUnitPtr()));
    m_order->load(_loader);
    GUARD_END("void cOrderUnit::load(iFile& loader)")
}

void cOrderUnit::post_load()
{
    GUARD_BEGIN
    cStaticUnit::post_load();
    // setOrderTrash takes the pointer by value, so passing m_table and having it moved back into
    // m_table does not lose the table.
    if (m_trash && getState() == US_TRASH)
        setOrderTrash(m_table, -1);
    setState(getState());
    GUARD_END("void cOrderUnit::post_load()")
}

// ---- the order's own unit ----

void cOrder::createOrderUnit(const WString& _order_unit_id)
{
    GUARD_BEGIN
    cUnitsConfig* config = getUnitsConfig();
    if (!config)
        throw String("No unit types for the order unit");
    const UnitTypeId type = config->getUnitTypeId(u"OrderUnit");
    const cGameUnitPtr unit = cGameUnit::createUnit(_order_unit_id, type, 0, Vector2(0, 0), -1);
    if (cGame* game = getGame())
        game->addUnitInUnitsList(unit);
    m_order_unit = boost::dynamic_pointer_cast<cOrderUnit>(unit);
    if (!m_order_unit)
        throw String("The unit type OrderUnit is no order unit");
    // shared_from_this needs an order that a shared pointer already owns, so this method cannot be
    // called from cOrder's constructor.
    m_order_unit->setOrder(shared_from_this());
    m_order_unit->setState(US_HIDDEN);
    GUARD_END("void cOrder::createOrderUnit(WString order_unit_id)")
}
