#pragma once
// The order unit (category "order_unit", unit class 17): the unit of every
// client order on the floor. Made hidden with its order, it marks where the
// order's finished products are shown; when the client stands up it becomes
// the order's trash on the table (state trash), with the picture that the
// order's first drink names in its unit type, a dirty-table job for staff, and
// a click of the player clears it. Its record carries the order's record.
//
// The unit and its order hold each other; terminate breaks the cycle.

#include "orders/order.h"
#include "units/static_unit.h"

class cOrderUnit : public cStaticUnit
{
public:
    cOrderUnit(UnitTypeId _type, Engine::cView* _parent);
    ~cOrderUnit() noexcept(false) override;

    // Keeps the order and the unit type of its first item when that is a
    // drink (none for another product).
    void setOrder(cOrderPtr _order);
    const cOrderPtr& getOrder() const { return m_order; }
    // The client is done with it: hidden, access points let go.
    void unparkOrderUnit();
    void unparkOrderUnitFromTable() {}
    // The order was cancelled: hidden, access points let go, order released.
    void resetAllByOrderCancel();
    // Trash on the table, inside it, in the cup place of access point
    // _ap_idx (none for -1), and the table's dirty-table job unless the
    // table has a job already.
    void setOrderTrash(cTableUnitPtr _table, Engine::Int _ap_idx);
    Engine::Bool isOrderTrash() const { return m_trash; }
    UnitTypeId getDrinkType() const { return m_drink_type; }
    // The drink's own order-trash picture, else the game's default (the
    // first of the game configuration's order-trash list), else none.
    Engine::String getTrashPicture() const;
    const cTableUnitPtr& getTable() const { return m_table; }

    void onClicked(cPlayerUnitPtr _player) override;
    Engine::Bool isOverlayableAndClickable() const override;
    // In the trash state the "garbage_icon" button shows the trash picture
    // of the drink; a view state without it is a content error.
    void onStateChanged() override;
    void resetSharedPtrs() override;
    void terminate() override;
    // The static record, the table, the trash flag, the drink's type id and
    // the order (with its client) when there is one.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    // Trash again on its table (no cup place touched), the view rebound.
    void post_load() override;

private:
    cTableUnitPtr m_table;
    cOrderPtr m_order;
    Engine::Bool m_trash = false;
    UnitTypeId m_drink_type = kNoUnitId;
};
