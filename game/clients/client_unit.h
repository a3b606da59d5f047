#pragma once
// The café's clients: a client alone (unit class 2) and a member of a client
// group (unit class 3).
//
// A client's behaviour lives in five step slots, each empty or holding a
// parameterless member (fStateFunc): the current step runs once a frame from
// process; the after-animation step runs when the state animation started by
// the current phase has played (waitPlayingAnimation); the resume step is
// where the activity restarts after a saved game is loaded; the after-sit-down
// step runs once the client is seated; the idle continuation step runs after
// the current random idle animation. A step may name a virtual operation,
// which then runs the override of the object's own class.
//
// A visit: startNewClient chooses the cash desk "Bar", a free table or an
// idle and a new try; the walk to the table and the seat; the make-order hot
// spot; the wait for the products; paying, drinking and leaving. Each phase
// sets the slots it needs.
//
// The waiting-clients set holds every client whose hot spot is active and
// not being processed, ordered by unique id, so that staff looking for work
// walk it in a stable order.
//
// The prefix of a step's name says the part of the visit it belongs to:
//   MTQ_   move through the queue: the walk from the spawn point through a
//          queue to the cash desk "Bar", and the wait for a free cash desk;
//   MOHS_  make-order hot spot: the client offers its order to the staff
//          and shows it in a bubble;
//   BWC_   babble with client: the client answers a staff member's greeting;
//   WO_    work order (the wait-order hot spot): the order's products
//          received and matched, the payment, and what follows (drink at a
//          table, take the order away, or leave);
//   DA_    drink action: drinking and eating at the table, the decision
//          after each animation, and standing up to leave.

#include <set>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "actions/action_item.h"
#include "clients/mood.h"
#include "orders/order.h"
#include "units/character_unit.h"

namespace Engine
{
class iXML;
class iFile;
}  // namespace Engine

class cMoveThroughQueueContext;
using cMoveThroughQueueContextPtr = boost::shared_ptr<cMoveThroughQueueContext>;
using cStaffUnitWeakPtr = boost::weak_ptr<cStaffUnit>;

class cClientUnit : public cCharacterUnit
{
public:
    // A step: a parameterless member without result.
    using fStateFunc = void (cClientUnit::*)();
    // The clients that wait for a staff member to take up their job.
    using WAITING_CLIENTS_SET = std::set<cClientUnit*, sUnitRegistryOrder>;
    // How many step slots are memorized for a saved game.
    static constexpr Engine::Int kStepSlotsCount = 5;

    cClientUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cClientUnit() noexcept(false) override;

    // ---- overrides of the character and the unit, in slot order ----
    // The per-frame driver: timers, the mood while the client waits for
    // service, the mood check, the current step.
    void process() override;
    // The character's links, then the table and the queue context.
    void resetSharedPtrs() override;
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    void post_load() override;
    void memorizeActivity() override;
    void onStateChanged() override;
    void onClicked(cPlayerUnitPtr _player) override;
    // The client stops what it does (saving a level, terminating a unit);
    // a hot spot that a staff member works on is kept.
    void cancel() override;
    void pause() override;
    void unpause() override;
    // The base hot spot, then the client enters the waiting-clients set.
    void createHotSpot(eHotSpotType _hopspot_type) override;
    // The base removal, then the client leaves the waiting-clients set.
    void deleteHotSpot(Engine::Bool _is_outer_reason = false) override;
    // Leaves the waiting-clients set while a staff member processes the job,
    // enters it again when the staff member lets go.
    void onProcessing() override;
    // Where a staff member stands to serve the client.
    Engine::Int getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr _staff,
                                                      Engine::Vector2 _currsor,
                                                      Engine::Point2& _nearest_cell) const override;
    // The client's factor in a staff member's score for its job; 0 keeps
    // the staff member away.
    Engine::Float getSuitability(cStaffUnitPtr _staff) override;
    // The processing flag alone: whether a staff member works on the job,
    // whatever the hot spot's own state.
    Engine::Bool isHotSpotProcessed() override;
    // The unit's type file, then the offsets of the mood indicator and the
    // payment text, and the skins.
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    Engine::Bool isOverlayableAndClickable() const override;
    // The move speed of the client's type, read each time.
    Engine::Float getSpeed() const override;
    Engine::Float sayHello() override;
    void endSayHello() override;
    // Empties the current, after-animation and resume steps; the
    // after-sit-down and idle continuation steps stay.
    void resetCallbacks() override;

    // ---- the client's own virtual operations, in slot order ----
    // Whether the client's patience has run out.
    virtual Engine::Bool checkMood();
    // A step that does nothing.
    virtual void emptyStateStep();
    // The first step of a new client, once it is on the floor.
    virtual void startNewClient();
    // The table (or the cash desk) at which the client stands or sits.
    virtual cGameUnitPtr getTable();
    // Starts the way out.
    virtual void taskStartClientQuit();
    // The step during the walk to the table.
    virtual void taskMoveToTable();
    // The walk to the table finished or was cancelled.
    virtual void onMoveToTableFinished(cActionItemPtr _action);
    // Plays the sit-down animation.
    virtual void startSitDownAtTable();
    // The client is seated.
    virtual void taskEndSitDownAtTable();
    // The client now waits for its products.
    virtual void createWaitOrderHS();
    // The client pays for its completed order.
    virtual void WO_payment();
    // Plays a drinking or eating state, then decides what comes next.
    virtual void DA_setDrinkAnim(eUnitState _state);
    // After a delivery: true when the order is complete and payment follows.
    virtual Engine::Bool WO_checkOrder(cProductUnitPtr _product);
    // Plays one random idle animation, then the idle continuation step.
    virtual void setRandomIdleState();
    // Which forced tutorial order the client gets; -1 for none.
    virtual Engine::Int& getTutorialOrderType() { return m_tutorial_order_type; }
    virtual void setTutorialOrderType(Engine::Int _type) { m_tutorial_order_type = _type; }
    virtual Engine::Bool& isWaitingForProduct() { return m_waiting_for_product; }
    virtual void setWaitingForProduct(Engine::Bool _flag) { m_waiting_for_product = _flag; }
    virtual Engine::Bool& isAwaitingService() { return m_awaiting_service; }
    virtual void setAwaitingService(Engine::Bool _flag) { m_awaiting_service = _flag; }

    // ---- the driver ----
    // A step: waits for the end of the current state's animation, then runs
    // the after-animation step.
    void waitPlayingAnimation();
    // The client waits for staff to take its order or for its products.
    Engine::Bool isWaitingToBeServiced();
    // The order allowed flag is set and the client holds no live order.
    Engine::Bool isMakeOrderAvailabe() const;
    // A step: shows the mood indicator over the client.
    void createMoodAction();
    // The click timeout shared by every client: read from the game
    // configuration whenever it is needed.
    static Engine::Float getClickTimeout();

    // ---- arrival and the queue ----
    // Chooses the cash desk, a free table, or an idle and a new try; sends
    // the client away once the day's time is over.
    void goToTable();
    // The steps of a walk through a queue; no visit enters it.
    void MTQ_taskMoveFromSpawnToQueueu();
    void MTQ_taskMoveThroughQueueu();
    void MTQ_Update();
    void MTQ_onMoveActionFinished(cActionItemPtr _action);

    // ---- at the cash desk (built with the payment) ----
    void MTQ_taskWaitFreeCashdesk();

    // ---- taking a table and seat points ----
    // A step: starts the walk to the target unit.
    void taskStartMoveToTable();
    // A step: the client offers its order (make-order hot spot).
    void MOHS_doCreateMakeOrderHS();
    // Reserves a free client point of the unit for the client.
    void lockPoint(cGameUnitPtr _unit);
    // The client has reached its reserved point of the unit.
    void park(cGameUnitPtr _unit);
    // A step: puts the client on the seat of the point it holds.
    void placeAtSeatPoint();
    // A step: puts the order paper on the client's place at its table.
    void placeOrderUnit();

    // ---- drinking (built with the drinking phase) ----
    void DA_taskStartDrinkAction();

    // ---- showing the order ----
    // The client waits for its order to be taken.
    Engine::Bool isReadyForMakeOrder();
    // A staff member asks for the order; how long it waits while told.
    Engine::Float requestOrder();
    // The order bubble for a staff member's request.
    void showOrder();
    // The order bubble raised by the player, hiding the one shown last.
    void showOrderPos();
    // Hides the client's order bubbles.
    void hideOrderBubble();

    // ---- products on the table and waiting idle ----
    void placeProductOnTable(cProductUnitPtr _product);
    // The first cup place a product takes: 0 for a drink, 1 otherwise.
    Engine::Int getProductPointOfProductOnTable(cProductUnit* _product);
    // A cup place of the client's point holds a product.
    Engine::Bool isDrinking();
    // A step: one idle animation that suits where the client waits.
    void startWaitOrderIdle();
    // A step after each waiting animation: a beckon or the next idle.
    void endWaitOrderIdle();
    // A step: cancels the client's order and removes its order unit.
    void deleteOrder();
    // Links (or unlinks) the client's selection outline to the selection of
    // a point of a unit; an empty unit means the client's own table and point.
    void connectSelectionMaskFromTable(Engine::Bool _connect, cGameUnitPtr _unit,
                                       Engine::Int _point);
    // The client's type has a rank of 3 or more.
    Engine::Bool isCelebrity();

    // ---- couriers' clients ----
    // A step: the trip from the vehicle to the wifi point starts.
    void startMoveToWifi();
    // A step: the walk to the reserved wifi point; also its resume step.
    void startMoveToWifi2();
    void onMoveToWifiFinished(cActionItemPtr _action);
    // A step: the idle animation at the wifi point, repeated.
    void setRandomCourierIdleState();
    // The wifi countdown ran out: the client leaves without its order.
    void courierLeaveShop();
    // The walk of a courier's client to the vehicle ended.
    void onMoveToVehicleFinished(cActionItemPtr _action);
    // The whole wifi waiting time drawn on arrival at the wifi point.
    Engine::Float getWifiWaitingTime() const { return m_wifi_waiting_time; }

    // ---- musicians ----
    // Puts a band member at its point of the band place.
    void placeAtBandPoint(cGameUnitPtr _band_place, Engine::Int _point);
    // A step: one idle or activity animation between songs, then again.
    void setRandomMusicianIdleState();
    // A step: the member plays its instrument until the song ends.
    void setPlayMusicState();
    // A step: asks the musician to start a song.
    void playBandMusic();
    void startMoveToBandPlace(cGameUnitPtr _spawn, cGameUnitPtr _band_place);
    void onMoveToBandPlaceFinished(cActionItemPtr _action);

    // ---- greetings ----
    // The client answers a chatting staff member; how long the answer lasts.
    Engine::Float BWC_onStaffSayHello2(cStaffUnitPtr _staff);
    // The same answer under the greeting icon, its length kept to itself.
    void BWC_onStaffSayHello(cStaffUnitPtr _staff);
    // A step: ends the answer.
    void BWC_endAnswerHello();

    // ---- the saved client and its step table ----
    // How many steps the table of client steps holds; a saved step is its
    // index there (clients/client_step_table.h).
    static constexpr Engine::Int kStateFunctionsCount = 63;
    // The outline of a point of another unit is linked into the client's
    // view state; saved, so that a load links it again.
    Engine::Bool isSelectionLent() const;

    // ---- skins, state changes and products in hand ----
    // Keeps the drink or dish the client uses in step with its state.
    void synchronizeProductAnimation();

    // ---- leaving the café and drinking at the table ----
    // A step: one frame of the walk out.
    void taskClientQuit();
    // The walk to the exit "Grave" ended: the report to the level, then the
    // client is gone.
    void onToGraveMoveActionFinished(cActionItemPtr _action);
    // Takes the client out of its table (and a courier's client out of its
    // containing unit), or out of the given unit.
    void unparkClient();
    void unparkClient(cGameUnitPtr _unit);
    // A step after each drinking animation: drink on, wait for the missing
    // products, order again or stand up.
    void DA_makeDecision();
    // Leaves the table behind and stands up, then leaves the café.
    void DA_standUp();
    // A step after the stand-up animation: the walk out.
    void DA_finishStandUp();
    // Takes the products off the client's place; true when there was one.
    Engine::Bool clearProductsFromTable();
    // A step: clears the client's place and order, leaving the paper as
    // trash on the table.
    void leaveTrashOrder();
    // Whether the client has paid: it reports itself satisfied as it goes.
    void setPaidFlag(Engine::Bool _paid) { m_paid = _paid; }
    void setLeavesCarrying(Engine::Bool _flag) { m_leaves_carrying = _flag; }

    // ---- tutorial checks ----
    void checkTutorialAboutCoffee();
    void checkTutorialAboutCake();
    void checkTutorialAboutIcecream();
    void checkTutorialAboutCaramelEspresso();
    void checkTutorialAboutFreeSpace();

    // ---- the generator's calls ----
    // Dresses a new client in one of its type's skins, preferring one that
    // no client of its type on the level wears.
    void randomSkin();

    // ---- the waiting-clients set ----
    // The clients (group members included) waiting for a staff member to
    // take up their job: the class's free hot-spot set.
    static const WAITING_CLIENTS_SET& getWaitingClients();
    // The class's three hot-spot sets: offered, free, worked on.
    static const WAITING_CLIENTS_SET& getAllHotSpots();
    static const WAITING_CLIENTS_SET& getFreeHotSpots();
    static const WAITING_CLIENTS_SET& getProcessedHotSpots();

private:
    // Files the client in the class's sets by its hot-spot flags.
    void syncHotSpotSets();

public:
    // ---- accessors ----
    // How many orders the level has built for the client (0 when made).
    Engine::Int getOrdersMadeCount() const { return m_orders_made; }
    void addOrderMade() { ++m_orders_made; }
    // The client only points at its order: the order holds the client.
    void setClientOrder(cOrderPtr _order) { m_order = _order; }
    // The order while it lives, else empty.
    cOrderPtr getOrder() const { return m_order.lock(); }
    cMood& getMood() { return m_mood; }
    const cMood& getMood() const { return m_mood; }
    Engine::Bool getCourierClientFlag() const { return m_courier_client; }
    void setCourierClientFlag(Engine::Bool _flag) { m_courier_client = _flag; }
    Engine::Bool getBandMemberFlag() const { return m_band_member; }
    void setBandMemberFlag(Engine::Bool _flag) { m_band_member = _flag; }
    Engine::Bool getHelloSaidFlag() const { return m_hello_said; }
    void setHelloSaidFlag(Engine::Bool _flag) { m_hello_said = _flag; }
    Engine::Bool isOrderAllowed() const { return m_order_allowed; }
    void setOrderAllowed(Engine::Bool _flag) { m_order_allowed = _flag; }
    const Engine::Vector2& getMoodOffset() const { return m_mood_offset; }
    const Engine::Vector2& getMoneyOffset() const { return m_money_offset; }
    const std::vector<Engine::String>& getSkins() const { return m_skins; }
    // The table the client uses (set by seating and the cash desk).
    const cGameUnitPtr& getTableUnit() const { return m_table; }
    void setTableUnit(cGameUnitPtr _table) { m_table = std::move(_table); }
    cStaffUnitPtr getOrderTaker() const { return m_order_taker.lock(); }
    void setOrderTaker(const cStaffUnitPtr& _staff) { m_order_taker = _staff; }
    Engine::Bool isGoingAway() const { return m_going_away; }
    void setGoingAway(Engine::Bool _flag) { m_going_away = _flag; }
    Engine::Bool getPaidFlag() const { return m_paid; }
    Engine::Float getClickTimer() const { return m_click_timer; }
    void setClickTimer(Engine::Float _time) { m_click_timer = _time; }
    Engine::Float getAnimationTimer() const { return m_animation_timer; }
    void setAnimationTimer(Engine::Float _time) { m_animation_timer = _time; }
    Engine::Float getOrderBubbleTimer() const { return m_order_bubble_timer; }
    void setOrderBubbleTimer(Engine::Float _time) { m_order_bubble_timer = _time; }
    Engine::Float getDrinkingTimeLeft() const { return m_drinking_time_left; }
    void setDrinkingTimeLeft(Engine::Float _time) { m_drinking_time_left = _time; }
    Engine::Float getWifiWaitingTimeLeft() const { return m_wifi_waiting_time_left; }
    void setWifiWaitingTimeLeft(Engine::Float _time) { m_wifi_waiting_time_left = _time; }
    const cMoveThroughQueueContextPtr& getQueueContext() const { return m_queue_context; }
    // The walk through the bar queue the client takes; none in the café's
    // own visits.
    void setQueueContext(cMoveThroughQueueContextPtr _context)
    {
        m_queue_context = std::move(_context);
    }

    // The step slots.
    fStateFunc getCurrentStep() const { return m_current_step; }
    void setCurrentStep(fStateFunc _step) { m_current_step = _step; }
    fStateFunc getAfterAnimationStep() const { return m_after_animation_step; }
    void setAfterAnimationStep(fStateFunc _step) { m_after_animation_step = _step; }
    fStateFunc getResumeStep() const { return m_resume_step; }
    void setResumeStep(fStateFunc _step) { m_resume_step = _step; }
    fStateFunc getAfterSitDownStep() const { return m_after_sit_down_step; }
    void setAfterSitDownStep(fStateFunc _step) { m_after_sit_down_step = _step; }
    fStateFunc getIdleContinuationStep() const { return m_idle_continuation_step; }
    void setIdleContinuationStep(fStateFunc _step) { m_idle_continuation_step = _step; }

protected:
    // Sets a state and plays it: the animation timer gets the state's
    // length, the current step waits for its end.
    void playStateAnimation(eUnitState _state, fStateFunc _then, fStateFunc _resume);

    // Members in declaration order. The skins and the skin index are the
    // unit's own (its view states read them).
    Engine::Int m_orders_made = 0;
    Engine::Float m_click_timer = 0.0f;
    Engine::Vector2 m_mood_offset;
    Engine::Vector2 m_money_offset;
    cOrderWeakPtr m_order;
    Engine::Bool m_order_allowed = false;
    cMood m_mood;
    cGameUnitPtr m_table;
    eUnitState m_payment_state = US_HIDDEN;
    Engine::Bool m_going_away = false;
    Engine::Bool m_leaves_carrying = false;
    fStateFunc m_after_sit_down_step = nullptr;
    fStateFunc m_idle_continuation_step = nullptr;
    fStateFunc m_current_step = nullptr;
    fStateFunc m_after_animation_step = nullptr;
    fStateFunc m_resume_step = nullptr;
    Engine::Float m_animation_timer = 0.0f;
    cMoveThroughQueueContextPtr m_queue_context;
    cStaffUnitWeakPtr m_order_taker;
    Engine::Float m_order_bubble_timer = 0.0f;
    Engine::Bool m_waiting_for_product = true;
    Engine::Bool m_repeat_order = false;
    Engine::Bool m_paid = false;
    Engine::Bool m_hello_said = false;
    Engine::Bool m_awaiting_service = false;
    Engine::Bool m_player_product = false;
    Engine::Float m_drinking_time_left = 0.0f;
    Engine::Bool m_courier_client = false;
    Engine::Bool m_band_member = false;
    Engine::Int m_tutorial_order_type = -1;
    Engine::Float m_wifi_waiting_time = 0.0f;
    Engine::Float m_wifi_waiting_time_left = 0.0f;
    fStateFunc m_memorized_steps[kStepSlotsCount] = {};
    Engine::Bool m_selection_link = false;

    // ---- hot spots, cancel and pause: helpers ----

    // ---- seating and products on the table: helpers ----
    // The beckon the client's place allows: beckon at the cash desk,
    // beckon_at_table at a table or the bar counter, idle elsewhere.
    eUnitState getBeckonState() const;

    // ---- showing the order: helpers ----

public:
    // ---- at the cash desk, paying, receiving products and clicks ----
    // The queue walk's steps to the cash desk; the courier's and the
    // musician's walks use MTQ_taskGoToCashdesk as their per-frame step.
    void MTQ_taskStartGoToCashdesk();
    void MTQ_taskGoToCashdesk();
    void MTQ_onMoveToCashdeskActionFinished(cActionItemPtr _action);
    // A step: builds the order and shows it.
    void MOHS_makeOrderBubble();
    // A step: the client picks its order up from the counter, then leaves.
    void WO_takeOrderFromTable();
    // A step: the client leaves the café carrying its order.
    void WO_quitShop();
    // A step: after paying, take the order away, walk to a free table or
    // drink where the client sits.
    void WO_whatToDo();
    // A staff member serving the client is being dragged away: nothing to do.
    void onStaffDragged(cStaffUnitPtr _staff);
    // The client has its wait-order hot spot and an order not yet complete.
    Engine::Bool isWaitingOrder();
    // Matches a delivered product against the order: 0 no item of its type,
    // 0.5 an imperfect one, 1 a full match. The caller makes sure that
    // isWaitingOrder() holds.
    Engine::Float acceptedPlayerProduct(cProductUnitPtr _product);
    // Releases the staff member that was preparing the same kind of product.
    void WO_checkStaffProduct(cProductUnitPtr _product);
    // The id of a voice sound: the family's name followed by the voice of
    // the gender ("woman1", "woman2", "man1", "man2", any other "man3").
    static Engine::String getVoiceSound(const char* _family, Engine::Int _gender);
    eUnitState getPaymentState() const { return m_payment_state; }
    Engine::Bool getLeavesCarryingFlag() const { return m_leaves_carrying; }
    Engine::Bool getPlayerProductFlag() const { return m_player_product; }
    Engine::Bool getRepeatOrderFlag() const { return m_repeat_order; }
    void setRepeatOrderFlag(Engine::Bool _flag) { m_repeat_order = _flag; }
};

// The group member builds on the client (clients/member_unit.h).
#include "clients/member_unit.h"
