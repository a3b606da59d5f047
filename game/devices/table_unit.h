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
    // Whether a client may take the table now: a table without waste, clean
    // and with every seat free; "Mebel_bar_table_for_2" seat by seat, when
    // one seat is free with nothing on its cup places.
    Engine::Bool isFreeForClient() const;
    Engine::Bool isWinkFlowersOnly() const { return m_wink_flowers_only; }
    // Something inside the table is waste: an order unit flagged as trash,
    // or a drink or product in state trash.
    Engine::Bool hasGarbage() const;
    // The first inside unit in state trash, else the first unit in state
    // trash on the table top's cup points; an empty pointer when there is
    // none.
    cGameUnitPtr getTrashUnit() const;

    // The player clears one piece of waste (an empty _trash_unit: any
    // piece) from the table: the piece is hidden and the hand holds garbage.
    // The job goes with the last piece.
    void cleanGarbageByPlayer(cPlayerUnitPtr _player, cGameUnitPtr _trash_unit);

    // ---- seats, hot spot and cleaning (table_seats.cpp) ----
    // The unit base's description, then the table top's cup points: one per
    // child of "Cups", in document order (none without the element).
    void loadXML(Engine::iXML* _xml_doc) override;
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    void resetSharedPtrs() override;
    void terminate() override;
    // No client seat (a point of class 0) holds a unit on its cup places.
    Engine::Bool isTableClean() const;
    // A staff member clears every trash order unit and every trash unit on
    // a cup point; trash standing on no point stays inside the table. The
    // job is left to the staff step that called.
    void cleanGarbage();
    // Puts the held product down, else clears one piece of waste, else
    // takes a unit off the table, by what the hand holds.
    void onClicked(cPlayerUnitPtr _player) override;
    Engine::Bool isOverlayableAndClickable() const override;
    // The table's job joins and leaves the tables whose job is open and not
    // taken.
    void createHotSpot(eHotSpotType _hopspot_type) override;
    void deleteHotSpot(Engine::Bool _is_outer_reason) override;
    void onProcessing() override;
    Engine::Float getSuitability(cStaffUnitPtr _staff) override;
    // The class's three hot-spot sets of tables that offer their cleaning
    // (offered, free, worked on), by unique id.
    using TABLES_BY_ID = std::set<cTableUnit*, sUnitRegistryOrder>;
    static const TABLES_BY_ID& getAllHotSpots();
    static const TABLES_BY_ID& getFreeHotSpots();
    static const TABLES_BY_ID& getProcessedHotSpots();

    // ---- cup points, cups and paper orders (table_cups.cpp) ----
    // A place on the table top for one unit. The point never keeps its unit
    // alive: a unit destroyed elsewhere leaves it free.
    struct sCupPoint
    {
        cGameUnitWeakPtr cup;
        // Added to the table's position and depth for the unit standing here.
        Engine::Vector2 pos_offset;
        Engine::Float deep_offset = 0.0f;

        // "pos_offset" and "deep_offset"; a missing or unreadable one keeps
        // its value.
        void loadXML(Engine::iXML* _xml_doc);
    };
    using CUP_POINTS = std::vector<sCupPoint>;

    const CUP_POINTS& getCupPoints() const { return m_cups; }
    Engine::Bool hasFreeCupPoints() const;
    Engine::Bool hasAnyCups() const;
    // The free point nearest to _pos (the lower index on a tie); -1 when
    // none is free.
    Engine::Int findClosestFreeCupPoint(const Engine::Vector2& _pos);
    // Stands the unit on the point, idle and enabled, inside the table. The
    // point must exist.
    void addProductAtCupPoint(cGameUnitPtr _product, Engine::Int _selected_cup);
    // The held product (a paper order only on "WaiterTable") goes on the
    // free point nearest to the cursor and offers its job; the unit put
    // down, or none when nothing was.
    cGameUnitPtr putCupOnTable(cPlayerUnitPtr _player);
    // The hand takes the unit nearest to the cursor; trash becomes garbage
    // in the hand and stays behind hidden.
    void getCupFromTable(cPlayerUnitPtr _player);
    // Staff take back the first idle unit equal to _product, disabled; none
    // when no point holds one.
    cGameUnitPtr getCupFromTable(cProductUnitPtr _product);
    // A paper order equal to _product lies on a point.
    Engine::Bool findPaperOrder(cGameUnitPtr _product);
    // The waiter's paper order goes on the free point nearest to the cursor
    // or, until the paper-order tip is done, to point 4. Nothing is laid
    // when no point is free.
    void putPaperOrder(cGameUnitPtr _product);
    // A client holds one of the seats (points of class 0).
    Engine::Bool hasClients() const;
    // The seats at the current level.
    Engine::Int getCapacity() const;

    // ---- record, ready products, pause and food (table_save.cpp) ----
    // The static record, then per cup point the unique id of the unit on it
    // (-1 when free), then the ids of the products and of the order units
    // lying in the table on no cup point, each list behind its count.
    // Clients and garbage in the table are left to their own records.
    void save(Engine::iFile& _saver) override;
    // Reads the record back once every unit of the saved game exists: cup
    // points written -1 stay as they are, the others are linked again. A
    // cup-point id of no unit or of a unit that is neither a product nor an
    // order unit, and a list count below 0 or past the file, end in "Error
    // reading save file. pos=" with the offset after the value; the cup
    // points then keep what they had.
    void load(Engine::iFile& _loader) override;
    // The job the table offered at the save comes back with its priority,
    // its speed and its condition.
    void post_load() override;
    // The staff member takes the product off its cup point when it stands
    // there and is idle: out of the table, thermometer hidden, disabled.
    // None (and nothing changes) otherwise.
    cProductUnitPtr geReadyProduct(cProductUnitPtr _product);
    // The units on the cup points and the food on the seats' cup places stop
    // taking clicks and processing while the level pauses.
    void pause() override;
    void unpause() override;
    // The units on the cup places of the current level's access points.
    void enableFood(Engine::Bool _flag);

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
    CUP_POINTS m_cups;

    // ---- record, ready products, pause: state ----

    // ---- flowers and shadow: state ----

private:
    friend struct sTableOrder;
    // The table's place in the list; never reused.
    Engine::LongLong m_table_serial = 0;
};
