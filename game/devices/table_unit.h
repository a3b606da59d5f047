#pragma once
// A table (category "table", unit class 15). Every table is listed while it
// lives, so that a purchase of the flowers can wink every table; a table told
// so winks its flowers only. The list is in the order the tables were made,
// which a loaded table's new unique id does not change.

#include <set>

#include "units/static_unit.h"

struct sTableOrder
{
    bool operator()(const cTableUnit* _a, const cTableUnit* _b) const;
};
using TABLES_SET = std::set<cTableUnit*, sTableOrder>;

class cTableUnit : public cStaticUnit
{
public:
    cTableUnit(UnitTypeId _type, Engine::cView* _parent);
    ~cTableUnit() noexcept(false) override;

    // Every live table.
    static const TABLES_SET& getAllTables();
    // The next wink shows on the "flowers" layer only.
    void setWinkFlowersOnly();
    // Whether a client may take the table now: one of its seats (a point of
    // class 0) at its current level is free on the client side.
    Engine::Bool isFreeForClient() const;
    Engine::Bool isWinkFlowersOnly() const { return m_wink_flowers_only; }
    // Something inside the table is waste: an order unit flagged as trash,
    // or a drink or product in state trash.
    Engine::Bool hasGarbage() const;
    // The first inside unit in state trash, else the first unit in state
    // trash on the cup places of the table's points at its current level, in
    // point and place order; an empty pointer when there is none.
    cGameUnitPtr getTrashUnit() const;

    // The player clears a piece of waste (an empty _trash_unit: any piece)
    // from the table into the hand. Clearing comes later: nothing happens.
    void cleanGarbageByPlayer(cPlayerUnitPtr _player, cGameUnitPtr _trash_unit);

    // ---- seats, hot spot and cleaning (table_seats.cpp) ----

    // ---- cup points, cups and paper orders (table_cups.cpp) ----

    // ---- flowers, shadow and winks (table_flowers.cpp) ----
    // A newly shown state gets the right shadow and the bought flowers.
    void onStateChanged() override;
    // The "flowers" layer shows the picture of "FlowersTable" at a level:
    // -1 its own level, and only while it is bought; any other level that
    // level, bought or not (a preview). No picture hides the layer.
    void updateFlowers(Engine::Int _upgrade_level);
    // The four named two-seat tables draw one shadow and one reserved sign:
    // the turned ones on "Mebel_table_for_2_4", the straight ones elsewhere.
    void selectShadow();
    // A flowers-only wink fades the visible flowers and nothing else; the
    // last update ends it.
    void updateAlphaForWinksEffect(Engine::Float _alpha, Engine::Bool _reverse_appearance_direction,
                                   Engine::Bool _last_update) override;
    void resetWinksEffect() override;

protected:
    Engine::Bool m_wink_flowers_only = false;

    // ---- seats and cup points: state ----

    // ---- flowers and shadow: state ----

private:
    friend struct sTableOrder;
    // The table's place in the list; never reused.
    Engine::LongLong m_table_serial = 0;
};
