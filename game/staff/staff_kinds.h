#pragma once
// The kinds of staff member: the player's own hand, the barista, the waiter,
// the courier and the band's musicians, each over the staff unit's job cycle.

#include "staff/staff_unit.h"
#include "units/player_hand.h"

// The player's own character (unit class 5): the hand that carries one
// thing at a time and follows the cursor. Its hold type says what: nothing,
// a product (or an order paper), the larder's cart or garbage; a product or
// garbage comes with the held unit. It never looks for a job: the units the
// player clicks call its operations (player_hand.cpp, player_drinks.cpp,
// player_boxes.cpp). The hand's sounds play once a second at most; without
// a sound catalogue (getGameSounds) none plays.
class cPlayerUnit : public cStaffUnit, public iPlayerHand
{
public:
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
    Engine::Int& getHoldType() override { return m_hold_type; }
    cGameUnitPtr getHoldingProduct() const override { return cStaffUnit::getHoldingProduct(); }
    void takeFromTable(const cGameUnitPtr& _table) override;
    // A drink device's step; no other holder has one.
    void startWorkAt(const cGameUnitPtr& _holder) override;

    // Plays "take_unit" and puts the unit into the hand: it turns idle, loses
    // its hover, is disabled and its selection button leaves the deep
    // processing (the units under the cursor stay clickable). Hold type
    // product; the player unit turns idle; then checkWaiterTableTutor.
    void takeProduct(cGameUnitPtr _product);
    // Plays "throw_in_trash" for garbage, "put_unit" otherwise; the held unit
    // is hidden when asked, and let go either way (left disabled where it is).
    // Hold type nothing; the player unit ends its animation (idle).
    void throwProduct(Engine::Bool _hide_product) override;
    // An empty hand takes a new unit "trash" of the type "Garbage" (and plays
    // "take_unit"); a unit already held stays. Hold type garbage, the player
    // unit idle, and the award counter of garbage bags cleaned + 1.
    void takeGarbage() override;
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
    void takeCart() override;
    // The cart goes back: "put_unit", an empty hand, the player unit idle.
    void freeCart() override;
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

// Unit class 7 (waiter_unit.cpp). In a café whose staff are waiters only
// (the level's staff configuration "Waiter"), a waiter does not go to a
// drink machine for a client's drink: it walks to "WaiterTable", plays
// put_order there, carries off a ready drink for the item when one lies on
// the table, or else lays an order paper for it (a new job for the staff)
// and gives its own job back. For that it has a step chain of its own,
// beside the staff member's, with a timer of its own.
class cWaiterUnit : public cStaffUnit
{
public:
    using fWaiterStep = void (cWaiterUnit::*)();

    cWaiterUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);

    // The staff member's frame, then (unless a tutorial target holds every
    // unit) the waiter's own step.
    void process() override;
    // The staff member's cancel, then both step chains are cleared.
    void cancel() override;
    void resetCallbacks() override;
    // The device of the item is found: a drink for a client (alone or in a
    // group, not the courier's) in a café of waiters only goes by the
    // waiter table; anything else is the staff member's walk to the device.
    void WO_startMoveToDevice() override;
    // At the waiter table: put_order for its length, unless the paper is
    // there already or no cup point is free (the job goes back then).
    void WO_startPutOrderPaper();
    // The waiter's wait for waiter_timer, then its next step.
    void waitPlayingAnimation();
    // The timer less the frame time; whether it is now below 0.
    Engine::Bool waitTimer();
    // After put_order: a ready drink for the item is carried to the client;
    // otherwise the paper is laid (when a point is free and none lies there
    // yet) and the job goes back.
    void WO_endPutOrderPaper();

    fWaiterStep getWaiterStep() const { return m_waiter_step; }
    fWaiterStep getWaiterNextStep() const { return m_waiter_next_step; }
    Engine::Float getWaiterTimer() const { return m_waiter_timer; }
    void setWaiterTimer(Engine::Float _time) { m_waiter_timer = _time; }

private:
    // Gives the job back and rests a moment before looking for the next.
    void giveUpPaperJob();
    cTableUnitPtr waiterTable() const;

    fWaiterStep m_waiter_step = nullptr;
    fWaiterStep m_waiter_next_step = nullptr;
    Engine::Float m_waiter_timer = 0.0f;
};

// Unit class 8: the café's delivery service (courier_unit.cpp,
// courier_trips.cpp). At the start of a day the courier is hidden and keeps,
// for the whole day, its courier's client (made by the level, hidden at the
// vehicle between trips), the unit "Wifi" where the client waits for its
// order and the unit "Vehicle" that brings the client. A cycle: after a
// delay the wifi rings (startWifiRing) for a while; unanswered, the next
// delay is drawn; answered (createWifiOrder), the vehicle drives in
// (showVehicle), parks (onVehicleArrived) and the client walks to the wifi
// point; back at the vehicle the client has the delivery timer started
// (startDeliveryTimer) unless its return ended the day, the vehicle drives
// away (onVehicleLeft) and the next delay, with the delivery time, is drawn.
// A level without "Wifi" or "Vehicle" runs no cycle.
class cCourierUnit : public cStaffUnit
{
public:
    cCourierUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);

    // The staff's links, then the client, the wifi unit and the vehicle.
    void resetSharedPtrs() override;
    // Hides the courier and the vehicle, has the level make the courier's
    // client at the courier's upgrade level and keeps it with "Wifi" and
    // "Vehicle" (either may be missing: the trips then do nothing), draws
    // the first ring's delay from the day's "first_wifi_delay" and has its
    // own frame run every frame.
    void onStartLevel() override;
    // The two countdowns (not in the day's last seconds of the Timed mode,
    // nor once the day's time is over: the wifi is quiet then) and the
    // vehicle's drive, while the level runs.
    void absoluteProcess() override;
    // The wifi rings for a time drawn from "wifi_ring_time", with its sound
    // and tip 48.
    void startWifiRing();
    // The player answered the wifi: it goes idle, the ring is over and, when
    // the courier has its client, the client's order is built with what the
    // café can make; then the vehicle drives in.
    void createWifiOrder();
    // The next ring's delay from "next_wifi_delay", plus the courier's
    // "DeliveryTime" after a delivery.
    void defineNextOrderTime(Engine::Bool _with_delivery_time);
    // The vehicle drives in from Game.xml's vehicle_src_point.
    void showVehicle();
    // A step of the drive in towards the parking point; reaching or passing
    // it parks the vehicle.
    void processArriveEffect(Engine::Float _dt);
    // The vehicle stands at its place, idle; the client, idle, is put at the
    // centre of the client cell of the vehicle's first candidate point (the
    // vehicle's place when it has none) and walks to the wifi point.
    void onVehicleArrived();
    // The client is back at the vehicle: the vehicle starts to leave (state
    // move, from speed 0, its animation stretched by Game.xml's
    // courier_leave_anim_time_coef when that is above 0, with the sound of
    // the courier's level) and the client is taken off its point.
    void startDeliveryTimer();
    // A step of the drive away towards vehicle_dst_point; reaching or
    // passing it ends the drive.
    void processLeaveEffect(Engine::Float _dt);
    // The vehicle has gone: its animation length is what it was before the
    // drive away, it hides, and the next ring's delay is drawn with the
    // delivery time.
    void onVehicleLeft();

    // The courier's part of its record: the countdowns, the parking point,
    // the two drive flags and the speed (22 bytes after the staff's part).
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;

    cClientUnitPtr getCourierClient() const { return m_courier_client; }
    // The courier's current staff level: its "OrderTime" bounds the client's
    // wait at the wifi point. None without one.
    const cStaffUnitUpgrade* getCurrentCourierUpgrade() const { return getCurrentStaffUpgrade(); }
    const cGameUnitPtr& getWifi() const { return m_wifi; }
    const cGameUnitPtr& getVehicle() const { return m_vehicle; }
    const Engine::Vector2& getParkingPoint() const { return m_parking_point; }
    Engine::Bool isVehicleLeaving() const { return m_vehicle_leaving; }
    Engine::Bool isVehicleArriving() const { return m_vehicle_arriving; }
    Engine::Float getNextOrderTime() const { return m_next_order_time; }
    void setNextOrderTime(Engine::Float _time) { m_next_order_time = _time; }
    Engine::Float getRingTime() const { return m_ring_time; }
    void setRingTime(Engine::Float _time) { m_ring_time = _time; }
    Engine::Float getVehicleSpeed() const { return m_vehicle_speed; }

private:
    // A step of a drive from where the vehicle is towards _target along the
    // road (_road); whether it reached or passed the target.
    Engine::Bool driveTowards(const Engine::Vector2& _target, const Engine::Vector2& _road,
                              Engine::Float _dt);
    // The day's last seconds: no ring is counted down any more.
    Engine::Bool ringsAreOver() const;

    cClientUnitPtr m_courier_client;
    cGameUnitPtr m_wifi;
    cGameUnitPtr m_vehicle;
    Engine::Float m_next_order_time = 0.0f;
    Engine::Float m_ring_time = 0.0f;
    Engine::Vector2 m_parking_point;
    Engine::Bool m_vehicle_leaving = false;
    Engine::Bool m_vehicle_arriving = false;
    Engine::Float m_vehicle_speed = 0.0f;
    // The vehicle's animation length before the drive away stretched it,
    // given back as it was once it has gone; negative while nothing was
    // stretched.
    Engine::Float m_anim_length_before_leave = -1.0f;
};

// Unit class 9: the musician, never seen on the floor. It leads the café's
// band: at the start of a day it makes the band of its upgrade level out of
// clients (musician_unit.cpp), who stand at the points of "BandIdlePoints";
// a click on a member starts a song, which every ordinary client in the café
// enjoys once: the track plays on the game sounds' band channel while the
// café's music is held back, and the scene's "music_pyro" effect is hidden.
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
    // The musician is never on the floor: it takes no job and no rest (a
    // cancel of the staff member would otherwise send it looking for one,
    // into looks its unit file does not have).
    void lookForJob() override {}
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
    // "musicbox_4") on the band channel for the band's length, the café's
    // music held back for that long plus Game.xml's after_band_fade_dt,
    // every member plays, the scene's effect hides, and every client alone
    // and every group's boss (not a courier's client nor a band member) gets
    // the band's mood change. Nothing without a band or a track for the
    // level.
    void playBandMusic();
    // The song ends: every member goes back to idling, the band channel
    // stops, no time is left and the scene's effect shows again.
    void deleteBandMusic();
    // Shows or hides the item "music_pyro" of the current look of the unit
    // "Scene"; nothing when any of them is missing.
    void showMusicPiro(Engine::Bool _show);
    // The song's countdown; its end ends the song and moves the music box on.
    // The first frame of a song played on from a saved day hides the
    // scene's effect.
    void absoluteProcess() override;
    // The countdown stands still; a playing song's channel pauses and the
    // café's music goes on meanwhile (unpause: the other way round).
    void pause() override;
    void unpause() override;
    void onUnitUpgraded() override;
    // The musician's part of its record: the time left and the paused flag
    // (5 bytes after the staff's part). A time left that is not a finite
    // number is a damaged file.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    // A song the record left time for plays on from there (resumeSong).
    void post_load() override;
    // The staff member's own, then the song ends; the cancel of a save
    // keeps the song for the record.
    void cancel() override;
    // The staff member's own, the song ends and the band is let go.
    void terminate() override;
    void resetSharedPtrs() override;

    virtual Engine::Float& getTrackTimeLeft() { return m_track_time_left; }
    virtual void setTrackTimeLeft(const Engine::Float& _time) { m_track_time_left = _time; }
    // Replaces the list's content with the members, in the order made.
    void getBandUnits(UNITS_LIST& _units) const { _units = m_band_units; }
    const std::vector<sBand>& getBands() const { return m_bands; }
    Engine::Bool isPausedBand() const { return m_is_paused; }
    // The id of the track the last song played; empty before any song.
    const Engine::String& getPlayedTrack() const { return m_played_track; }

private:
    // The band's track of the musician's level and its length; false when
    // the level has no song.
    Engine::Bool songOfLevel(Engine::String& _track, Engine::Float& _length) const;
    // The track plays on the band channel from _length - _time_left seconds
    // in, the café's music held back for the time left plus
    // after_band_fade_dt, every member plays and the scene's effect hides.
    void startTrack(const Engine::String& _track, Engine::Float _length, Engine::Float _time_left);
    // The song of a saved day played on as startTrack does, nobody cheered
    // again (the clients' moods came back with them); a band saved in a
    // pause starts paused, and the sparkles hide in the next frame. A level
    // without a song has none left.
    void resumeSong();

    std::vector<sBand> m_bands;
    UNITS_LIST m_band_units;
    Engine::Float m_track_time_left = 0.0f;
    Engine::Bool m_is_paused = false;
    Engine::String m_played_track;
    Engine::Bool m_sparkles_to_hide = false;
};
