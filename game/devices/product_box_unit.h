#pragma once
// A box of desserts: stock per product level, refilled with the cart.
//
// The box offers the product its type "Produce"s, one section per product
// level its current upgrade offers (a "MaxProdAmount" above 0). Every level
// is full at the start of a day; the take that empties an offered level asks
// the staff for a refill (a ProductBox hot spot), and a loading with the cart
// fills the sections gradually while a bar grows over the box.

#include <set>
#include <vector>

#include "devices/device_unit.h"

// Boxes in unique-id order, as the registry of live units.
using PRODUCT_BOXES_SET = std::set<cProductBoxUnit*, sUnitRegistryOrder>;

// Category "box", unit class 13.
class cProductBoxUnit : public cDeviceUnit
{
public:
    cProductBoxUnit(UnitTypeId _type, Engine::cView* _parent);
    ~cProductBoxUnit() noexcept(false) override;

    // The class's three hot-spot sets of boxes that offer a refill: offered,
    // free, worked on.
    static const PRODUCT_BOXES_SET& getAllHotSpots();
    static const PRODUCT_BOXES_SET& getFreeHotSpots();
    static const PRODUCT_BOXES_SET& getProcessedHotSpots();

    // ---- the stock (product_box_unit.cpp) ----
    // Whether the box at its current upgrade level holds products of that
    // product level: its "MaxProdAmount" there is not 0. A product level the
    // box level's "Products" do not reach (or below 0) gives false.
    Engine::Bool hasProductType(Engine::Int _product_up_level) const;
    // The amount of the product level; 0 past the list.
    Engine::UInt getProductAmount(Engine::UInt _upgrade_no) const;
    // Every product amount has reached its maximum; a box without product
    // levels is full.
    Engine::Bool isBoxFull() const;
    // Raises every amount below _fullness times its maximum (truncated) to
    // that level, never lowering one; whether an amount changed.
    Engine::Bool fillDeficientProduct(Engine::Float _fullness);
    // An offered level that is empty asks for a refill, unless one is asked
    // for or running; with none empty, a refill nobody took is withdrawn.
    void checkNeedToReplenish();

    // The unit file as every unit reads it, then the stock of its level.
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    // The stock of the new level, then the view rebound.
    void onUnitUpgraded() override;
    // Every box starts the day full.
    void onStartLevel() override;
    // The maxima become the "MaxProdAmount" values of the current upgrade
    // level; the amounts take the same length, keeping the values of the
    // levels that remain (never cut down to a smaller maximum) and 0 for new
    // ones.
    void init();
    // The highest product level offered now (its maximum above 0); -1 when
    // none is.
    Engine::Int getMaxProductUpgrade() const;
    const std::vector<Engine::UInt>& getProductAmounts() const { return m_product_amounts; }
    const std::vector<Engine::UInt>& getMaxProductAmounts() const { return m_max_product_amounts; }

    // The amounts, one 4-byte value per product level, after the static
    // unit's record; as many are read back as the box's level has.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    void post_load() override;

    // ---- loading with the cart (product_box_loading.cpp) ----
    // Starts a loading of _load_time seconds unless the box is full; a cart
    // in the player's hand is let go, whoever loads.
    void loadProducts(Engine::Float _load_time);
    // Loading changes no money.
    void payment() {}
    // Runs the loading step, unless the tutorial holds the units.
    void process() override;
    // The loading stops where it stands; a refill nobody took is withdrawn.
    void cancel() override;
    void pause() override;
    void unpause() override;
    Engine::Bool isLoading() const { return m_current_step != nullptr; }
    Engine::Float getLoadTimer() const { return m_load_timer; }

    // ---- the refill job (product_box_loading.cpp) ----
    void createHotSpot(eHotSpotType _hopspot_type) override;
    void deleteHotSpot(Engine::Bool _is_outer_reason) override;
    void onProcessing() override;
    Engine::Float getSuitability(cStaffUnitPtr _staff) override;

    // ---- sections, clicks and taking (product_box_sections.cpp) ----
    // Numbers the sections of the new view state by the offered levels.
    void onStateChanged() override;
    // Each section shows the amount of its level.
    void updateSectionsFullness();
    // The player let go of the mouse on a section.
    void item_unclicked(cViewStateButton* _item) override;
    // The cart starts a loading; an empty hand at a box that asks for a
    // refill is shown the tip about it.
    void onClicked(cPlayerUnitPtr _player) override;
    Engine::Bool isOverlayableAndClickable() const override;
    Engine::Bool isItemOverlayableAndClickable(const cViewStateButton* _item) const override;
    // One dessert of the level leaves the box; callers test the amount.
    void postTakeProduct(Engine::UInt _prod_no);
    // One dessert of the level comes back while the level has room.
    void addProduct(Engine::UInt _prod_no);

private:
    using fStep = void (cProductBoxUnit::*)();

    void processLoadProducts();
    void waitPlayingAnimation();
    void postLoadProducts();
    // The hand holds a fresh product of the box's product type at that
    // level, and the level has room for it.
    Engine::Bool canTakeBack(Engine::Int _prod_no) const;
    // The tip about the empty shelf, pointed at the first section.
    void showEmptyShelfTip();

    fStep m_current_step = nullptr;
    fStep m_next_step = nullptr;
    Engine::Float m_load_timer = 0.0f;
    // Where staff stand; nothing changes it.
    Engine::Int m_staff_access_point = 0;
    eUnitState m_state_after_take = US_IDLE;
    // Desserts of each product level now in the box.
    std::vector<Engine::UInt> m_product_amounts;
    std::vector<Engine::UInt> m_max_product_amounts;
};
