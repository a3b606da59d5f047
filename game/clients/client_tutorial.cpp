// The tutorial's action tips that clients trigger: the espresso machine (make
// a coffee, take the cup), the cake and ice-cream boxes (which the tip fills
// so that the player can serve from them), the caramel espresso, and a dirty
// table when no table is free. Each check asks the tutorial manager for an
// action tip at the pointed unit or button, without pause; the tip, once
// shown, makes that unit the tutorial's target.
//
// The named units and the box's "section0" button are the demo's content: a
// check whose unit, button or order product is missing, or whose unit is not
// of the kind it expects, does nothing.

#include "base/error.h"
#include "clients/client_unit.h"
#include "devices/device_kinds.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "orders/order.h"
#include "tutorial/tutorial_manager.h"
#include "units/static_kinds.h"
#include "units/unit_categories.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The product level of the cake the tutorial's first order asks for.
constexpr Int kTutorialCakeLevel = 3;

const WString kEspressoMachine = u"EspressoMachine";
const WString kEspresso = u"CoffeeEspresso";
const WString kCakeBox = u"CakeBox";
const WString kIcecreamBox = u"IcecreamBox";
const WString kTutorialIcecream = u"tut_icecream";
const WString kTutorialCaramelEspresso = u"tut_caramel_espresso";
const String kFirstSection = "section0";

// Shows an action tip at the point: no pause, no pointed control, no
// following. Whether it was shown.
Bool showActionTip(eTips _tip, const Vector2& _at)
{
    cTutorialManager* tutorial = getTutorialManager();
    return tutorial &&
           tutorial->checkAndShow(_tip, cTutorialManager::TT_Action, false, nullptr, _at, false);
}

Bool isTipDone(eTips _tip)
{
    const cTutorialManager* tutorial = getTutorialManager();
    return tutorial && tutorial->isDone(_tip);
}

// The level's unit of that id as the kind asked for; empty when there is no
// level, no such unit or it is of another kind.
template <class tUnit>
boost::shared_ptr<tUnit> namedUnit(const WString& _id)
{
    cGame* game = getGame();
    if (!game)
        return boost::shared_ptr<tUnit>();
    return boost::dynamic_pointer_cast<tUnit>(game->getUnitById(_id));
}

// The "section0" button of the unit's current view state; none without one.
cViewStateButton* firstSection(const cGameUnitPtr& _box)
{
    const cViewState* view = _box ? _box->getCurrentViewState() : nullptr;
    return view ? view->getStateItemButton(kFirstSection) : nullptr;
}

// The name of the product of the order's first item; empty without an order,
// an item or a product.
WString firstProductName(const cOrderPtr& _order)
{
    if (!_order || _order->getItems().empty())
        return WString();
    const cProductUnitPtr& product = _order->getOrderItemByIdx(0).product;
    return product ? product->getName() : WString();
}

// Whether an item of the order is an espresso.
Bool ordersEspresso(const cOrderPtr& _order)
{
    if (!_order)
        return false;
    for (const auto& item : _order->getItems())
        if (item.product && item.product->isTypeOf(kEspresso))
            return true;
    return false;
}

// The tip at the box's first section makes the box the target and fills it
// up: the player must find what the tip asks for. Whether it was shown.
Bool showBoxTip(eTips _tip, const cProductBoxUnitPtr& _box)
{
    const cViewStateButton* section = firstSection(_box);
    if (!section || !showActionTip(_tip, section->getPosition()))
        return false;
    cGameUnit::setTutorTarget(_box);
    if (!_box->isBoxFull())
    {
        _box->fillDeficientProduct(1.0f);
        _box->setState(US_IDLE);
    }
    return true;
}

void returnPlayerProduct()
{
    if (cGame* game = getGame())
        game->returnPlayerProductBack();
}

// The tip at the unit makes it the target and puts what the player carries
// back.
void showUnitTip(eTips _tip, const cGameUnitPtr& _unit)
{
    if (!showActionTip(_tip, _unit->getPosition()))
        return;
    cGameUnit::setTutorTarget(_unit);
    returnPlayerProduct();
}

}  // namespace

void cClientUnit::checkTutorialAboutCoffee()
{
    GUARD_BEGIN
    // The tips tell how to make an espresso: shown to the client of another
    // drink, they would send the player to the wrong machine.
    if (!ordersEspresso(getOrder()))
        return;
    const boost::shared_ptr<cDrinkDeviceUnit> machine =
        namedUnit<cDrinkDeviceUnit>(kEspressoMachine);
    if (!machine)
        return;
    if (!isTipDone(TIP02_ESPRESSO_MACHINE_IDLE))
    {
        if (machine->getState() == US_IDLE && machine->getCupsAmount() == 0)
            showUnitTip(TIP02_ESPRESSO_MACHINE_IDLE, machine);
    }
    else if (machine->getCupsAmount() > 0)
        showUnitTip(TIP03_ESPRESSO_CUPS_READY, machine);
    GUARD_END("void cClientUnit::checkTutorialAboutCoffee()")
}

void cClientUnit::checkTutorialAboutCake()
{
    GUARD_BEGIN
    const cProductBoxUnitPtr box = namedUnit<cProductBoxUnit>(kCakeBox);
    if (!box || !box->hasProductType(kTutorialCakeLevel))
        return;
    // The player serves the cake from the box: nothing in the hand goes back.
    showBoxTip(TIP05_CAKE_ORDERED, box);
    GUARD_END("void cClientUnit::checkTutorialAboutCake()")
}

void cClientUnit::checkTutorialAboutIcecream()
{
    GUARD_BEGIN
    if (isTipDone(TIP09_ICECREAM_ORDERED) || firstProductName(getOrder()) != kTutorialIcecream)
        return;
    const cProductBoxUnitPtr box = namedUnit<cProductBoxUnit>(kIcecreamBox);
    if (box && showBoxTip(TIP09_ICECREAM_ORDERED, box))
        returnPlayerProduct();
    GUARD_END("void cClientUnit::checkTutorialAboutIcecream()")
}

void cClientUnit::checkTutorialAboutCaramelEspresso()
{
    GUARD_BEGIN
    if (isTipDone(TIP22_CARAMEL_ESPRESSO_ORDERED) && isTipDone(TIP23_CARAMEL_ESPRESSO_READY))
        return;
    if (firstProductName(getOrder()) != kTutorialCaramelEspresso)
        return;
    const boost::shared_ptr<cDrinkDeviceUnit> machine =
        namedUnit<cDrinkDeviceUnit>(kEspressoMachine);
    if (!machine)
        return;
    if (machine->getState() == US_IDLE && machine->getCupsAmount() == 0 && !machine->isWork())
        showUnitTip(TIP22_CARAMEL_ESPRESSO_ORDERED, machine);
    else if (machine->getCupsAmount() > 0)
    {
        // The cup is made: making it needs no tip any more.
        if (cTutorialManager* tutorial = getTutorialManager())
            tutorial->setDone(TIP22_CARAMEL_ESPRESSO_ORDERED);
        showUnitTip(TIP23_CARAMEL_ESPRESSO_READY, machine);
    }
    GUARD_END("void cClientUnit::checkTutorialAboutCaramelEspresso()")
}

void cClientUnit::checkTutorialAboutFreeSpace()
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game || !isTipDone(TIP08_DUSTBIN))
        return;
    std::vector<cTableUnitPtr> free_tables;
    game->findFreeTables(free_tables, true, false);
    if (!free_tables.empty())
        return;
    UNITS_LIST tables;
    game->getUnitsByCategory(kCategoryTable, tables);
    for (const cGameUnitPtr& unit : tables)
    {
        const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(unit);
        if (!table || !table->hasGarbage())
            continue;
        const cGameUnitPtr trash = table->getTrashUnit();
        if (!trash || !showActionTip(TIP37_NO_FREE_TABLE, trash->getPosition()))
            continue;
        cGameUnit::setTutorTarget(trash);
        // Staff leave the table to the player.
        table->deleteHotSpot(true);
        returnPlayerProduct();
        return;
    }
    GUARD_END("void cClientUnit::checkTutorialAboutFreeSpace()")
}
