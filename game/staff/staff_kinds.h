#pragma once
// The kinds of staff member: the player's own hand, the barista, the waiter,
// the courier and the band's musicians, each over the staff unit's job cycle.

#include "staff/staff_unit.h"

// The player's own character (unit class 5): the hand that carries one
// thing at a time and follows the cursor. Its hold type says what: nothing,
// a product (or an order paper), the larder's cart or garbage; a product or
// garbage comes with the held unit. It never looks for a job: the units the
// player clicks call its operations (player_hand.cpp, player_drinks.cpp,
// player_boxes.cpp). The hand's sounds play once a second at most; without
// a sound catalogue (getGameSounds) none plays.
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

    // The hot-spot type is LazyIdle, without a hot spot: nothing is at work.
    cPlayerUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);

    void lookForJob() override {}
    // The unit's own frame only (no walking, turning or staff frame); unless
    // a tutorial target is published, a held product or garbage and the
    // ingredient shown above it follow the cursor at their capture offsets,
    // drawn at Game.xml's drag_product_deep (the ingredient one above); the
    // ingredient goes in the first frame its time drops below 0. Then the
    // character itself moves to the cursor and the current step runs.
    void process() override;
    // The staff member's cancel (the hand let go, with its sound), then an
    // empty hand and idle; a hand being ended keeps its look.
    void cancel() override;
    void terminate() override;
    // The held unit is disabled and hidden with the hand, and the player
    // unit is disabled: nothing of it is processed until unpause.
    void pause() override;
    void unpause() override;
    // Saving and loading are the staff member's: nothing of the hand is
    // kept, so a continued day starts with an empty hand.
    // Something other than a rest was set as its hot-spot type.
    Engine::Bool isStaffWork() const override { return getHotSpotType() != HST_LazyIdle; }
    // The cursor diagnostics show nothing for the hand.
    Engine::WString toString(cStaffUnitPtr /*_staff*/, Engine::Bool /*_with_suitability*/) override
    {
        return Engine::WString();
    }
    // The player's own click and hover hooks; they do nothing.
    virtual void clicked() {}
    virtual void unclicked() {}
    virtual void hovered() {}
    virtual void unhovered() {}
    using cGameUnit::clicked;
    using cGameUnit::hovered;
    using cGameUnit::unclicked;
    using cGameUnit::unhovered;

    // What the hand holds; a reference, which the clicked units read.
    Engine::Int& getHoldType() { return m_hold_type; }

    // Plays "take_unit" and puts the unit into the hand: it turns idle, loses
    // its hover, is disabled and its selection button leaves the deep
    // processing (the units under the cursor stay clickable). Hold type
    // product; the player unit turns idle; then checkWaiterTableTutor.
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
    // too), hold type nothing, the player unit ends its animation; a hand
    // being ended only lets go.
    void deleteHoldingProduct() override;
    // At café level 0 from the third day on, while tip 30 is not done, the
    // tip that points at "WaiterTable" is asked for; shown, the waiter table
    // becomes the tutorial target.
    void checkWaiterTableTutor();

    // ---- drinks: cups and matching (player_drinks.cpp) ----
    // A cup of the device in the hand, taken by the player (setByPlayer),
    // then "take_unit"; nothing without a ready cup.
    void WO_startTakeDrink(cDeviceUnitPtr _device) override;
    // The hand holds a plain product (no ingredient) of that type and
    // upgrade level.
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
    // shows it with the ingredient unit; the player waits for as long as it
    // is shown, then idles; the device's sound plays. A paper order in hand
    // takes nothing.
    void WO_startIngredDeviceInteraction(boost::shared_ptr<cIngredientDeviceUnit> _device,
                                         Engine::Int _index) override;
    // A held drink takes the ingredient when it has room for it and does not
    // hold it yet; whether it was added.
    Engine::Bool addIngredient(const Engine::WString& _ingred) override;
    // The unit "adding_ingred" of the ingredient's type, idle and not
    // reacting to the cursor, shown for the longer of Game.xml's
    // add_ingred_time and its animation.
    void createIngredientUnit(const Engine::WString& _ingred);
    // The ingredient unit is hidden and let go; its time stays.
    void deleteIngredientUnit();
    const cGameUnitPtr& getIngredientUnit() const { return m_ingredient_unit; }
    Engine::Float getIngredientTime() const { return m_ingredient_time; }

    // Drinks in a row the player offered that did not match exactly; the
    // clients raise and reset it.
    Engine::Int getInaccurateDrinksCount() const { return m_inaccurate_drinks; }
    void setInaccurateDrinksCount(Engine::Int _count) { m_inaccurate_drinks = _count; }

private:
    void putIntoHand(cGameUnitPtr _unit, Engine::Bool _unhover);

    Engine::Int m_hold_type = HOLD_NOTHING;
    cGameUnitPtr m_ingredient_unit;
    Engine::Float m_ingredient_time = 0.0f;
    Engine::Int m_inaccurate_drinks = 0;
    Engine::Bool m_ending = false;
};

// Unit class 6: the staff member's own work, with the barista's job
// priorities; its overrides only pass on to the staff member's.
class cBaristaUnit : public cStaffUnit
{
public:
    cBaristaUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);

    void terminate() override;
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    // The greeting icon; 1 s.
    Engine::Float sayHello() override;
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
