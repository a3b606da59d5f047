#pragma once
// A client's order: the products it asked for, one item each, with the
// ingredients a drink still needs; the client who placed it and the order
// unit that stands for it on the floor. The client, the order unit and staff
// working on it hold it through cOrderPtr; the order holds its products, its
// client and its order unit, and resetSharedPtrs breaks those links.
//
// The record of an order lives inside its order unit's record. Loading
// refuses what our writer never writes (a count past the end of the file, a
// name that is no UTF-16 text of at most 999 units, an id of no product) with
// "Error reading save file. pos=" and the offset just after the value; a
// client or order-unit id that names no unit leaves the pointer empty.
//
// Shared by the whole program (never saved): the last drink recorded, the
// running number that makes the ids of order units and products unique, and
// the client of the last tutorial espresso order.

#include <utility>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "base/engine_string.h"
#include "base/types.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class iXML;
class iFile;
}  // namespace Engine

class cOrder;
using cOrderPtr = boost::shared_ptr<cOrder>;
using cOrderWeakPtr = boost::weak_ptr<cOrder>;

// The client that received the last tutorial espresso order; it does not
// keep the client alive.
extern cGameUnitWeakPtr g_tutorialOrderClient;

class cOrder : public boost::enable_shared_from_this<cOrder>
{
public:
    // An ingredient name and whether it has been added.
    using INGREDIENT = std::pair<Engine::WString, Engine::Bool>;
    using INGREDIENTS = std::vector<INGREDIENT>;
    using INGREDIENT_NAMES = std::vector<Engine::WString>;

    // One wanted product. Copies share the product unit: staff copy the item
    // they work on.
    struct sOrderItem
    {
        cProductUnitPtr product;
        // The product itself is finished.
        Engine::Bool done = false;
        // Where the product stands; 2 is on the tray.
        Engine::Int potState = 0;
        // A drink's ingredients in recipe order.
        INGREDIENTS ingredients;
        // Every ingredient has been added.
        Engine::Bool ingredientsDone = true;
        // The ingredient a staff member is fetching, -1 for none.
        Engine::Int ingredientIndex = -1;

        // The ingredient list of a drink's recipe at its upgrade level, none
        // added; any other product keeps its list and flag.
        void initIngredients();
        // Back to the start: nothing done, the product and names kept.
        void reset();
        // reset, then no product and no ingredients.
        void clear();
        // The first ingredient at or after _start_index not added yet; -1
        // for none or a start outside the list.
        Engine::Int findNextUncompletedIngredient(Engine::Int _start_index) const;
        void checkAllIngredsCompleted();
        Engine::Bool isCompleted() const { return done && ingredientsDone; }

        void save(Engine::iFile& _saver) const;
        void load(Engine::iFile& _loader);
    };
    using ITEMS = std::vector<sOrderItem>;

    // One order a client type may place; the weight decides how often it is
    // drawn against the type's other templates.
    struct sOrderTemplate
    {
        Engine::Int weight = 0;
        // The drink's unit type, or "Nothing" for desserts alone.
        Engine::WString drinkType;
        // Counted from 1; 0 draws the drink's level.
        Engine::Int drinkLevel = 0;
        // Read and kept; the desserts' levels are drawn.
        Engine::Int cakeLevel = 0;
        Engine::Int icecreamLevel = 0;

        // Reads "dt" (absent: empty), then "w", "dl", "cl" and "il"; an
        // absent or empty number keeps its value.
        void loadXML(Engine::iXML* _xml);
    };

    // An empty client is allowed: scratch orders have none.
    explicit cOrder(cGameUnitPtr _client);
    cOrder(const cOrder&) = delete;
    cOrder& operator=(const cOrder&) = delete;
    virtual ~cOrder();

    virtual void save(Engine::iFile& _saver);
    virtual void load(Engine::iFile& _loader);

    // ---- items ----
    ITEMS& getItems() { return m_items; }
    const ITEMS& getItems() const { return m_items; }
    // Appends an item for the product with its ingredients filled in; the
    // reference holds until the next item is added or the items go.
    sOrderItem& addOrderItem(cProductUnitPtr _product);
    // A position outside the list throws.
    sOrderItem& getOrderItemByIdx(Engine::Int _idx);
    // Every name of the product has an equal name in the item's list and
    // the lengths agree; order and done flags do not matter.
    static Engine::Bool isIngredientsEqual(const INGREDIENT_NAMES& _drink_ingreds,
                                           const INGREDIENTS& _item_ingredients);
    // Lets go of the items, the client and the order unit.
    void resetSharedPtrs();
    // The prices of the products at their levels; scaled by the configured
    // factor (truncated) once a product matched only partly.
    Engine::Int getCost() const;
    void setPaid() { m_paid = true; }
    // A copy of item 0; the next hand-out starts at item 1 (0 for a
    // one-item order). An empty order gives an empty item.
    sOrderItem getFirstProduct();
    // A copy of an open item drawn at random; an empty item when none is
    // open.
    sOrderItem getRandomProduct();

    // ---- fulfilment ----
    // Ingredient -1 finishes the item's product, another index that
    // ingredient (the last one finishes the ingredients). Positions outside
    // the lists change nothing.
    void completeItem(Engine::Int _product_index, Engine::Int _ingred_index);
    // Finishes every item whose product the device makes.
    void completeItem(cDeviceUnitPtr _device);
    // Judges a handed-over product against the first open item of its type
    // and completes that item: 1.0 a full match, 0.5 a partial one (the
    // order turns inaccurate), 0.0 no item of the type (nothing changes and
    // _matched_index is not written).
    Engine::Float findAndCompleteSuggestedProduct(cProductUnitPtr _product,
                                                  Engine::Int& _matched_index);
    // A copy of the next item whose product is not done, in turn. When every
    // product is done, after one turn round the list, an item without a
    // product.
    sOrderItem getNextProduct();
    Engine::Int findNextUncompletedItem(Engine::Int _start_index);
    Engine::Int getUncompletedItemsAmount();
    bool isAllOrderItemsCompleted() const;
    // Items plus the ingredients of all items.
    Engine::UInt getItemCount() const;
    // Items after the first that stand on the tray.
    Engine::UInt countProductsOnPOT() const;
    bool isAllProductsOnPOT() const;
    bool isSomeProductsOnPOT() const;
    bool isHotCupOnPOT() const;
    // Completed products stand idle at the order unit, the others hidden;
    // false hides them all.
    void showProducts(Engine::Bool _show);
    // A free staff access point of the device, -1 when all are taken.
    Engine::Int checkAccessibilityOfProductDevice(cGameUnitPtr _device);
    void restartDrinkPreparation();
    void restartOrder();
    // Cancelled; products hidden, the order unit told, links released.
    void cancelOrder();
    void cheat_completeAllProducts();

    // ---- the order unit ----
    // Makes the order unit under the id, lists it in the level and binds it
    // to this order; hidden.
    void createOrderUnit(const Engine::WString& _order_unit_id);
    cOrderUnitPtr getOrderUnit() const { return m_order_unit; }

    // ---- composition (order_compose.cpp) ----
    // The client's order, handed to the client: a forced tutorial order on
    // the café's first level, otherwise a template of the client type drawn
    // by weight (drawn again while it repeats the last drink and a template
    // with another drink can come up) with the day's dessert choice; then its
    // order unit. A client type without a template for the café level fails
    // with "cOrder::makeClientOrder(). No order template for '<type>' at shop
    // level <level>".
    static cOrderPtr makeClientOrder(cGameUnitPtr _client);
    // Fills the order from the template: the drink unless it is "Nothing",
    // then a cake and an ice cream as the dessert choice says; the cup number
    // counts up by one. A "Nothing" template draws until a dessert comes, and
    // fails with "cOrder::createOrder(). No dessert weight for a 'Nothing'
    // template" on a day that weighs no dessert.
    void createOrder(Engine::Int& _cup_number, Engine::String& _client_number,
                     const sOrderTemplate& _order_template);
    // A hidden product unit outside the level's units and the view tree;
    // level -1 draws one over all the type's levels.
    static cProductUnitPtr createOrderComponent(Engine::WString _id,
                                                const Engine::WString& _type_name,
                                                Engine::Int _upgrade_level);

    // ---- recipes (order_recipes.cpp) ----
    // The item's drink can be made now: its recipe is bought, a device makes
    // it and a device supplies each of its ingredients.
    Engine::Bool isRecipeValid(sOrderItem& _item);
    // Every item can be made now; a dessert needs a box offering its level.
    Engine::Bool isValid();
    // Repairs each item that cannot be made and records the drink the order
    // finally holds as the last drink. A dessert falls back to the best level
    // its box offers; with no box, or none offered, it stays as it is.
    void replaceBadProducts();
    // The drink's best working level, else the plain coffee other than the
    // last drink ("fake_americano" after an espresso, "fake_espresso" after
    // an americano, either at even odds after anything else).
    void replaceBadRecipe(sOrderItem& _item);
    // Item 0 becomes a plain espresso or tea at even odds when no device
    // makes it.
    void replaceBadDrink();

    // ---- what the order knows ----
    const cGameUnitPtr& getClient() const { return m_client; }
    Engine::Bool isCancelled() const { return m_cancelled; }
    Engine::Bool isPaid() const { return m_paid; }
    Engine::Bool isInaccurate() const { return m_inaccurate; }
    Engine::Int getNextItemIndex() const { return m_next_item_index; }

    // ---- shared by every order ----
    // The last drink recorded ("Nothing" for a dessert-only order).
    static Engine::WString s_lastDrinkType;
    // Only ever counts up while the program runs.
    static Engine::Int s_cupCounter;
    // For tests: no last drink and the counter at 0.
    static void resetSharedState();

protected:
    ITEMS m_items;
    cGameUnitPtr m_client;
    cOrderUnitPtr m_order_unit;
    Engine::Bool m_cancelled = false;
    Engine::Bool m_paid = false;
    // Nothing sets it; it travels through the record.
    Engine::Bool m_spare_flag = false;
    Engine::Bool m_inaccurate = false;
    // Where getNextProduct starts; not saved.
    Engine::Int m_next_item_index = 0;
};
