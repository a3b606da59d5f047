#pragma once
// The staff: the base of every staff kind and the kinds the factory makes by
// the staff member's id. So far the base keeps the job the staff member works
// on (and the one before) and answers its laziness; the staff's behaviour
// builds on these classes.

#include <vector>

#include "units/character_unit.h"

class cStaffUnitUpgrade;

class cStaffUnit : public cCharacterUnit
{
public:
    enum eRoleStaffType : Engine::Int
    {
        RST_None = 0,
        RST_Barista = 1,
        RST_Waiter = 2,
        RST_Courier = 3,
        RST_Musician = 4,
        RST_Player = 5,
    };

    cStaffUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cStaffUnit() noexcept(false) override;

    // The staff member's own hot spot: its priority does not grow with time.
    void createHotSpot(eHotSpotType _hopspot_type) override;
    void resetSharedPtrs() override;

    // An empty job moves the current one to the previous-job slot; another
    // becomes the current job and empties the previous slot.
    void setStaffCurrentJob(cHotSpotPtr _hotspot);
    const cHotSpotPtr& getStaffCurrentJob() const { return m_current_job; }
    const cHotSpotPtr& getStaffPreviousJob() const { return m_previous_job; }
    // The laziness of the staff member's current upgrade level; 0 without one.
    Engine::Float getStaffLaziness() const;
    // The job the staff member worked on was given back; the staff's
    // behaviour looks for new work here.
    virtual void onHotSpotProcessingReturned(Engine::Bool /*_is_outer_reason*/) {}
    // Lets go of the unit the staff member holds (it is not hidden).
    virtual void deleteHoldingProduct();
    // The product of the order item the staff member works on. Staff do not
    // prepare order items yet, so there is none.
    cProductUnitPtr getOrderItemProduct() const { return cProductUnitPtr(); }

    // ---- job cycle (staff_cycle.cpp) ----

    // ---- hot spots and job choice (staff_hot_spots.cpp, staff_search.cpp) ----

    // ---- rest (staff_lazy_idle.cpp) ----

    // ---- product-box job and storeroom (staff_box_job.cpp) ----

    // ---- drink devices (staff_drinks.cpp) ----
    // At a drink device: an empty, idle device starts its cycle and the
    // staff member prepares the drink (state prepare_drink); a device with
    // cups gives one (WO_startTakeDrink).
    virtual void WO_startDrinkDeviceInteraction(cDeviceUnitPtr _device);
    // Takes a cup from the device. The staff's own carrying of cups comes
    // with their jobs: the base takes none.
    virtual void WO_startTakeDrink(cDeviceUnitPtr /*_device*/) {}

    // ---- boxes and ingredient devices (staff_boxes.cpp) ----
    // Adds the ingredient of an ingredient device at that index to what the
    // staff member carries. Staff take their ingredients from the order item
    // they prepare, so the base does nothing; the player's hand does.
    virtual void WO_startIngredDeviceInteraction(boost::shared_ptr<cIngredientDeviceUnit> _device,
                                                 Engine::Int _index);

    // ---- role and salary (staff_salary.cpp) ----
    // By the unit's id: "BaristaMan" and "BaristaWoman" baristas, "WaiterMan"
    // and "WaiterWoman" waiters, "Courier", "Musician", "Player"; none else.
    eRoleStaffType getRole() const;
    // The staff record of the current upgrade level, or none.
    const cStaffUnitUpgrade* getCurrentStaffUpgrade() const;
    // Stores the salary; the factor is (salary - desired) / desired + 1 for
    // the level's desired salary (1 when the level asks for none).
    void setSalary(Engine::Int _salary);
    Engine::Int getSalary() const { return m_salary; }
    Engine::Float getSalaryFactor() const { return m_salary_factor; }
    // The level's "MoveSpeedFactor" times the salary factor; the salary
    // factor alone without a staff level.
    Engine::Float getMoveSpeedSalarySatisfactionFactor() const;

    // ---- held and dragged by the player (staff_drag.cpp) ----
    // The out record of the job search.
    struct sHotSpotSearchResult
    {
        cStaffUnitPtr staff;
        cHotSpotPtr hotspot;
        Engine::Float score = 0.0f;
    };
    // Set while the player holds the staff member with the mouse.
    void setCaptured(Engine::Bool _captured) { m_captured = _captured; }
    Engine::Bool isCaptured() const { return m_captured; }
    // Set from the start of a drag until the drop.
    Engine::Bool isDragged() const { return m_dragged; }
    // The drag begins: dragged, no longer captured, the running action
    // cancelled, the state "captured".
    void onDragStarted();
    // Put down at its new place: idle, no longer dragged, and the drag
    // sound of its gender (1 and 2 "personell_drag_woman", any other
    // "personell_drag_man"), which no drop repeats within 1.1 s. Without a
    // sound catalogue none plays.
    void onDropped();
    // The search for the best job. No unit offers staff a job yet, so it
    // finds none: an empty hot spot, and the record names only the staff
    // member.
    cHotSpotPtr findAppropriateHotSpot(Engine::Bool _with_lazy, sHotSpotSearchResult& _result,
                                       Engine::Bool _with_cheat);

protected:
    // The product or garbage unit in the staff member's hands; empty when
    // nothing is held.
    cGameUnitPtr m_holding_product;

    // ---- job cycle: state ----

    // ---- hot spots and job choice: state ----

    // ---- rest: state ----

    // ---- product-box job and storeroom: state ----

    // ---- held and dragged: state ----

private:
    cHotSpotPtr m_current_job;
    cHotSpotPtr m_previous_job;
    Engine::Int m_salary = 0;
    Engine::Float m_salary_factor = 1.0f;
    Engine::Bool m_captured = false;
    Engine::Bool m_dragged = false;
};

// The player's own character (unit class 5): the hand that carries one
// thing at a time. Its hold type says what: nothing, a product (or an order
// paper), the larder's cart or garbage; a product or garbage comes with the
// held unit. The operations below are all the hand does so far (player_hand.cpp):
// taking a unit, garbage, dropping; the hand does not follow the cursor yet.
// The hand's sounds play once a second at most; without a sound catalogue
// (getGameSounds) none plays.
class cPlayerUnit : public cStaffUnit
{
public:
    enum eHoldType : Engine::Int
    {
        HOLD_NOTHING = 0,
        HOLD_PRODUCT = 1,
        HOLD_CART = 2,
        HOLD_GARBAGE = 3,
    };

    cPlayerUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);

    // What the hand holds; a reference, which the clicked units read.
    Engine::Int& getHoldType() { return m_hold_type; }
    cGameUnitPtr getHoldingProduct() const { return m_holding_product; }

    // Plays "take_unit" and puts the unit into the hand: it turns idle, loses
    // its hover, is disabled and its selection button leaves the deep
    // processing (the units under the cursor stay clickable). Hold type
    // product; the player unit turns idle.
    void takeProduct(cGameUnitPtr _product);
    // Plays "throw_in_trash" for garbage, "put_unit" otherwise; the held unit
    // is hidden when asked, and let go either way (left disabled where it is).
    // Hold type nothing; the player unit ends its animation (idle).
    void throwProduct(Engine::Bool _hide_product);
    // An empty hand takes a new unit "trash" of the type "Garbage" (and plays
    // "take_unit"); a unit already held stays. Hold type garbage, the player
    // unit idle, and the award counter of garbage bags cleaned + 1.
    void takeGarbage();
    // Lets go of the held unit without hiding it, plays "put_unit" (garbage
    // too), hold type nothing, the player unit ends its animation.
    void deleteHoldingProduct() override;

    // ---- drinks: cups and matching (player_drinks.cpp) ----
    // A cup of the device in the hand, taken by the player (setByPlayer).
    void WO_startTakeDrink(cDeviceUnitPtr _device) override;
    // The hand holds a product of that type and upgrade level.
    Engine::Bool isHoldingProductMatched(const Engine::WString& _product_type_name,
                                         Engine::Int _upgrade_no) const;

    // ---- boxes, cart and ingredients (player_boxes.cpp) ----
    // Plays "take_unit" and puts a new product "holding_product" of the type
    // and level into the hand.
    void takeProduct(const Engine::WString& _product_type_name, Engine::Int _upgrade_no);
    // The hand takes the larder's cart: "take_unit", hold type cart, the
    // player unit walk_box.
    void takeCart();
    // The cart goes back: "put_unit", an empty hand, the player unit idle.
    void freeCart();
    // The player's current level, of which the boxes read "LoadBoxTime".
    const cStaffUnitUpgrade* getCurrentPlayerUpgrade() const { return getCurrentStaffUpgrade(); }
    // The device's ingredient at the index goes to the drink in hand, which
    // shows it with the ingredient unit; the device's sound plays. A paper
    // order in hand takes nothing.
    void WO_startIngredDeviceInteraction(boost::shared_ptr<cIngredientDeviceUnit> _device,
                                         Engine::Int _index) override;
    // A held drink takes the ingredient when it has room for it and does not
    // hold it yet; whether it was added.
    Engine::Bool addIngredient(const Engine::WString& _ingred);
    // The unit "adding_ingred" of the ingredient's type, idle and not
    // reacting to the cursor, in place of the one before.
    void createIngredientUnit(const Engine::WString& _ingred);
    // The ingredient unit is hidden and let go.
    void deleteIngredientUnit();
    const cGameUnitPtr& getIngredientUnit() const { return m_ingredient_unit; }

private:
    cGameUnitPtr m_ingredient_unit;

public:
    // Drinks in a row the player offered that did not match exactly; the
    // clients raise and reset it.
    Engine::Int getInaccurateDrinksCount() const { return m_inaccurate_drinks; }
    void setInaccurateDrinksCount(Engine::Int _count) { m_inaccurate_drinks = _count; }

private:
    void putIntoHand(cGameUnitPtr _unit);

    Engine::Int m_hold_type = HOLD_NOTHING;
    Engine::Int m_inaccurate_drinks = 0;
};

// Unit class 6.
class cBaristaUnit : public cStaffUnit
{
public:
    cBaristaUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Unit class 7.
class cWaiterUnit : public cStaffUnit
{
public:
    cWaiterUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Unit class 8: the café's delivery service (courier_unit.cpp). At the
// start of a day the courier is hidden and keeps, for the whole day, its
// courier's client (made by the level, hidden at the vehicle between trips),
// the unit "Wifi" where the client waits for its order and the unit
// "Vehicle" that brings the client. A trip: the player answers the wifi
// (createWifiOrder), the vehicle arrives (onVehicleArrived) and the client
// walks to the wifi point; back at the vehicle the client has the delivery
// timer started (startDeliveryTimer) unless its return ended the day.
// The ringing of the wifi and the vehicle's drives in and away are not made
// yet: nothing rings, and the vehicle stands where it was placed.
class cCourierUnit : public cStaffUnit
{
public:
    cCourierUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);

    // The staff's links, then the client, the wifi unit and the vehicle.
    void resetSharedPtrs() override;
    // Hides the courier and the vehicle, has the level make the courier's
    // client at the courier's upgrade level and keeps it with "Wifi" and
    // "Vehicle" (either may be missing: the trips then do nothing).
    void onStartLevel() override;
    // The player answered the wifi: it goes idle and, when the courier has
    // its client, the client's order is built with what the café can make.
    void createWifiOrder();
    // The vehicle stands at its place, idle; the client, idle, is put at the
    // centre of the client cell of the vehicle's first candidate point (the
    // vehicle's place when it has none) and walks to the wifi point.
    void onVehicleArrived();
    // The client is back at the vehicle: the vehicle starts to leave (state
    // move, its animation stretched by Game.xml's
    // courier_leave_anim_time_coef) and the client is taken off its point.
    void startDeliveryTimer();
    // The vehicle has gone: its animation length is restored and it hides.
    void onVehicleLeft();

    cClientUnitPtr getCourierClient() const { return m_courier_client; }
    // The courier's current staff level: its "OrderTime" bounds the client's
    // wait at the wifi point. None without one.
    const cStaffUnitUpgrade* getCurrentCourierUpgrade() const { return getCurrentStaffUpgrade(); }
    const cGameUnitPtr& getWifi() const { return m_wifi; }
    const cGameUnitPtr& getVehicle() const { return m_vehicle; }
    const Engine::Vector2& getParkingPoint() const { return m_parking_point; }
    Engine::Bool isVehicleLeaving() const { return m_vehicle_leaving; }

private:
    cClientUnitPtr m_courier_client;
    cGameUnitPtr m_wifi;
    cGameUnitPtr m_vehicle;
    Engine::Vector2 m_parking_point;
    Engine::Bool m_vehicle_leaving = false;
    // The leave coefficient applied to the vehicle's animation, so that the
    // same factor is taken back when it has gone.
    Engine::Float m_leave_coef = 1.0f;
};

// Unit class 9: the musician, never seen on the floor. It leads the café's
// band: at the start of a day it makes the band of its upgrade level out of
// clients (musician_unit.cpp), who stand at the points of "BandIdlePoints";
// a click on a member starts a song, which every ordinary client in the café
// enjoys once. The song is kept as the track's id and the time it has left;
// the café's speakers do not play it yet.
class cMusicianUnit : public cStaffUnit
{
public:
    // One band: the ";"-separated client types of its members, in the
    // members' order, and its track's length in seconds.
    struct sBand
    {
        Engine::WString name;
        Engine::Float track_len = 0.0f;
    };

    cMusicianUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cMusicianUnit() noexcept(false) override;

    // The staff member's data, then "Band": one child per upgrade level, in
    // level order, with "name" and "track_len". No "Band", no bands.
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    // Hidden; a hired musician makes its band and places member i at point i
    // of "BandIdlePoints", where it starts idling; then the song's countdown
    // runs every frame.
    void onStartLevel() override;
    // The members of the band of the musician's level: for each name, every
    // "Clients" entry of the generator file with that "Name" makes a member
    // "band_<index of the name>" of a client type made from the entry. A name
    // without an entry makes none.
    void generateBandUnits();
    // A song: the track of the musician's level ("musicbox_2" to
    // "musicbox_4") and its length, every member plays, and every client of
    // the café that is neither a courier's client nor a band member gets the
    // band's mood change.
    void playBandMusic();
    // The song ends: every member goes back to idling and no track is left.
    void deleteBandMusic();
    // The song's countdown; its end ends the song and moves the music box on.
    void absoluteProcess() override;
    void pause() override;
    void unpause() override;
    // The staff member's own, then the song ends.
    void cancel() override;
    // The staff member's own, the song ends and the band is let go.
    void terminate() override;
    void resetSharedPtrs() override;

    virtual Engine::Float& getTrackTimeLeft() { return m_track_time_left; }
    virtual void setTrackTimeLeft(const Engine::Float& _time) { m_track_time_left = _time; }
    // Replaces the list's content with the members, in the order made.
    void getBandUnits(UNITS_LIST& _units) const { _units = m_band_units; }
    const std::vector<sBand>& getBands() const { return m_bands; }
    // The id of the track the last song played; empty before any song.
    const Engine::String& getPlayedTrack() const { return m_played_track; }

private:
    std::vector<sBand> m_bands;
    UNITS_LIST m_band_units;
    Engine::Float m_track_time_left = 0.0f;
    Engine::Bool m_is_paused = false;
    Engine::String m_played_track;
};
