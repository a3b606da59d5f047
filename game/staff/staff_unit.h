#pragma once
// The staff: the base of every staff kind (the kinds the factory makes by the
// staff member's id are in staff_kinds.h, for their users). The base keeps
// the role and gender its id gives, the salary with the laziness and walking
// speed that follow from it, and the job cycle: the job (a unit's hot spot)
// the staff member works on, the step chain that runs the job, and the
// give-back, parking and idle steps every job uses. Every live staff member
// is listed in the staff registry, ordered by unique id; the level walks it
// when it saves and continues a day.
//
// A step is a member function without arguments (fStateFunc). process runs
// the current step once a frame; a wait (waitPlayingAnimation) runs the next
// step once its timer has fallen below zero. A job ends by giving it back
// (returnProcessing on the job's unit) and looking for the next (lookForJob),
// which does nothing while the level is torn down, saved or continued.
//
// The prefix of a step's name says the job it belongs to (a job is the hot
// spot, HS, of the unit that offers it):
//   WO_     work order (a client's wait-order hot spot): one item of its
//           order prepared (from a ready cup on a table, a product box, a
//           drink device or the ingredient devices) and served; also the
//           give-up idle;
//   MOHS_   make-order hot spot: to the client, the greetings, the question,
//           and the order taken;
//   BWC_    babble with client: a greeting chat and the client's answer;
//   BWCHS_  the chat as a job of its own: the walk to the client first;
//   FPB_    the product-box job's trip: to the larder's door, inside, out
//           with a box of products, and to the product box;
//   PBHS_   product-box hot spot: the box put down and loaded;
//   PBU_    a product taken from a product box (nothing calls it);
//   DT_     dirty table: the table cleaned, then the leg to the dustbin;
//   GHS_    garbage hot spot: the garbage swept up, then the leg to the
//           dustbin;
//   DO_     the paper order: its drink made at a device and carried to the
//           table the paper lies on, where it becomes a ready product;
//   RP_     ready product: a cup on a table taken to the client waiting for it;
//   DD_     drink device: a device that ran out of cups started again.
// The staff kinds (staff_kinds.h) override some WO_ steps.

#include <set>
#include <vector>

#include "orders/order.h"
#include "units/character_unit.h"
#include "units/hot_spot_worker.h"

class cStaffUnitUpgrade;
class cStaffUnit;

// The live staff members, by unique id (then by age).
using STAFF_REGISTRY = std::set<cStaffUnit*, sUnitRegistryOrder>;

class cStaffUnit : public cCharacterUnit, public iHotSpotWorker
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

    enum eGenderStaffType : Engine::Int
    {
        GST_Man = 0,
        GST_Woman = 1,
    };

    // A step of the job chain.
    using fStateFunc = void (cStaffUnit::*)();

    // Enters the staff registry last.
    cStaffUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    // Leaves the staff registry first.
    ~cStaffUnit() noexcept(false) override;

    // The staff member's own hot spot: its priority does not grow with time.
    void createHotSpot(eHotSpotType _hopspot_type) override;
    // The character's links, then the carried product, the work device and
    // the previous job go and the order item is cleared; the current job and
    // the garbage stay.
    void resetSharedPtrs() override;

    // An empty job moves the current one to the previous-job slot; another
    // becomes the current job and empties the previous slot.
    void setStaffCurrentJob(cHotSpotPtr _hotspot) override;
    const cHotSpotPtr& getStaffCurrentJob() const { return m_current_job; }
    const cHotSpotPtr& getStaffPreviousJob() const { return m_previous_job; }
    // The chance of idling instead of working, by the salary factor f, the
    // level's Laziness L, its salary bounds and MinMaxLaziness: 1 - f(1 - L)
    // up to the desired salary, falling from L to 0 at the top salary above
    // it; then raised to the lower and lowered to the upper bound. 0 without
    // a staff level.
    Engine::Float getStaffLaziness() const override;
    // The job was given back (by its unit's returnProcessing): out of the
    // larder, an ingredient device set idle unless it works, the step chain
    // dropped and the staff member unparked; for an outer reason the staff
    // member looks for work at once, else its own step goes on.
    void onHotSpotProcessingReturned(Engine::Bool _is_outer_reason) override;
    cGameUnit& getWorkerUnit() override { return *this; }
    cStaffUnitPtr getWorkerPtr() override { return getSelfPtr<cStaffUnit>(); }
    // Lets go of the unit the staff member holds (it is not hidden).
    virtual void deleteHoldingProduct();
    // The product of the order item the staff member works on.
    cProductUnitPtr getOrderItemProduct() const { return m_order_item.product; }

    // ---- job cycle (staff_cycle.cpp) ----
    // The registry of every live staff member.
    static const STAFF_REGISTRY& getStaffRegistry();
    // The frame: the character's own, then (unless the tutorial holds a
    // target) a lazy walk's extra animation roll, and unless captured the
    // carried product follows and the current step runs.
    void process() override;
    // Counts the wait down by the frame time; below zero the next step, if
    // any, runs once.
    void waitPlayingAnimation();
    // The step pointers become none.
    void resetCallbacks() override;
    // Drops a carried product, accepts a job with the laziness draw and
    // starts it; nothing while the level is torn down, saved or continued,
    // nor while the unit is let go.
    virtual void lookForJob();
    // Idles by laziness (icon 12, and tip 45 late in the day) or takes the
    // best job (icon 21); without one, rests in its own lazy-idle job.
    void acceptJob(Engine::Bool _with_lazy);
    // Rests: the staff member's own lazy-idle hot spot becomes its job (a
    // courier is left without a job).
    void acceptIdle();
    // The first step of the current job's kind; lazy walking ends. Nothing
    // without a job.
    virtual void startJob();
    // Gives the job back, drops the step chain and the walk, and looks for
    // work again unless being dragged.
    void returnStaff();
    // Clears the carrying of garbage, the drag flag and the storeroom step.
    void resetStates();
    // Leaves the unit the staff member is parked at, if any.
    void unparkStaff();
    // Frees the access point of the unit whose staff side the staff member
    // holds, and leaves its inside units; nothing when it holds none.
    void unparkStaff(cGameUnitPtr _unit);
    // Gives up: a short idle wait, then the job is given back and work
    // looked for (unless being dragged).
    void WO_startIdleHack();
    void WO_endIdleHack();
    // Gives the job back without unparking and without a new search.
    void failCurrentJob();
    // The job's action is cancelled, the carried product dropped and the job
    // given back; while the level is torn down an abandoned hot spot goes.
    void cancel() override;
    // The carried product is disabled and enabled with the staff member.
    void pause() override;
    void unpause() override;
    // The salary factor from the stored salary, then work is looked for.
    void onStartLevel() override;
    // A leaving client tells the staff member linked to it; nothing happens.
    virtual void onClientAngry(cClientUnitPtr /*_client*/) {}
    // The wait of a lazy staff member: a draw within the level's LazyTime.
    void defineLazyTimer();
    // Works on a job (a job other than none).
    virtual Engine::Bool isStaffWork() const { return bool(m_current_job); }
    // The walking speed: the level's staff speed, scaled by
    // lazy_move_speed_factor while walking lazily.
    Engine::Float getSpeed() const override;
    // The carried product's "Carry" animation takes the position of the
    // staff member's own first layer (proto id 0).
    void synchHoldingProduct();

    fStateFunc getStateFunction() const { return m_state_function; }
    void setStateFunction(fStateFunc _step) { m_state_function = _step; }
    fStateFunc getNextStateFunction() const { return m_next_state_function; }
    void setNextStateFunction(fStateFunc _step) { m_next_state_function = _step; }
    fStateFunc getFinishStateFunction() const { return m_finish_state_function; }
    void setFinishStateFunction(fStateFunc _step) { m_finish_state_function = _step; }
    fStateFunc getStoreroomStateFunction() const { return m_storeroom_state_function; }
    void setStoreroomStateFunction(fStateFunc _step) { m_storeroom_state_function = _step; }
    Engine::Float getWaitTimer() const { return m_wait_timer; }
    void setWaitTimer(Engine::Float _seconds) { m_wait_timer = _seconds; }
    eUnitState getReturnState() const { return m_return_state; }
    void setReturnState(eUnitState _state) { m_return_state = _state; }
    const cGarbageUnitPtr& getGarbage() const { return m_garbage; }
    void setGarbage(cGarbageUnitPtr _garbage) { m_garbage = std::move(_garbage); }
    Engine::Bool isCarryingGarbage() const { return m_is_carrying_garbage; }
    void setCarryingGarbage(Engine::Bool _flag) { m_is_carrying_garbage = _flag; }
    Engine::Bool isInsideLarder() const { return m_is_inside_larder; }
    void setInsideLarder(Engine::Bool _flag) { m_is_inside_larder = _flag; }
    cOrder::sOrderItem& getOrderItem() { return m_order_item; }
    const cOrder::sOrderItem& getOrderItem() const { return m_order_item; }
    const cDeviceUnitPtr& getWorkDevice() const { return m_work_device; }
    void setWorkDevice(cDeviceUnitPtr _device) { m_work_device = std::move(_device); }
    cGameUnitPtr getHoldingProduct() const { return m_holding_product; }
    void setHoldingProduct(cGameUnitPtr _product) { m_holding_product = std::move(_product); }
    Engine::Bool isLazyMove() const { return m_is_lazy_move; }
    void setLazyMove(Engine::Bool _flag) { m_is_lazy_move = _flag; }
    Engine::Bool getReservedFlag() const { return m_reserved_flag; }
    Engine::Bool getCaptured() const { return m_captured; }

    // ---- hot spots and job choice (staff_hot_spots.cpp, staff_search.cpp) ----
    // Staff members offering their own hot spot (only while they rest), by
    // unique id. The job search never reads these sets.
    using STAFF_SET = std::set<cStaffUnit*, sUnitRegistryOrder>;
    static const STAFF_SET& getAllHotSpots();
    static const STAFF_SET& getFreeHotSpots();
    static const STAFF_SET& getProcessedHotSpots();
    // The unit's own, then the class's sets.
    void deleteHotSpot(Engine::Bool _is_outer_reason) override;
    void onProcessing() override;
    // A staff member offers no place to another staff member: -1, the cell
    // untouched.
    Engine::Int getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr _staff,
                                                      Engine::Vector2 _currsor,
                                                      Engine::Point2& _nearest_cell) const override;
    // No staff member may take another's hot spot: 0.
    Engine::Float getSuitability(cStaffUnitPtr _staff) override;

    // The out record of the job search: the staff member that searched, the
    // chosen hot spot (empty for none) and its score (0 for none).
    struct sHotSpotSearchResult
    {
        cStaffUnitPtr staff;
        cHotSpotPtr hotspot;
        Engine::Float score = 0.0f;
    };
    // The job search: every free hot spot of drink devices, product boxes,
    // tables, products and clients, in that order and each set by unique id,
    // weighed by calculateHotSpotFormula times the hot spot's suitability for
    // this staff member; the first of the highest scores above 0 wins. The
    // job just given back (the previous job) is never weighed, nor a product
    // for which no ordinary client waits (nor one lying in no unit), nor a
    // client whose service is under way. With _with_cheat every weighed hot
    // spot shows its diagnostics ("P: ", "I: ", "D: ", "W: "); without, they
    // are hidden. _with_lazy changes nothing. Fills the record; returns the
    // chosen hot spot. A role without the importance of a kind met throws
    // (cGameConfig::getJobTypeImportance).
    cHotSpotPtr findAppropriateHotSpot(Engine::Bool _with_lazy, sHotSpotSearchResult& _result,
                                       Engine::Bool _with_cheat);
    // The score without the suitability:
    // (importance + Kp * priority) / (Kd * distance + 1) * C, with the three
    // factors of Game.xml's "HotSpots".
    Engine::Float calculateHotSpotFormula(Engine::Float _priority, Engine::Float _importance,
                                          Engine::Float _distance) const;

    // ---- rest (staff_lazy_idle.cpp) ----
    // The rest job's steps. Start: a free rest point of the staff member's
    // role is taken and walked to lazily (no point: it rests where it
    // stands). The walk's step, then the arrival: a resting state, placed on
    // the point's seat facing along it (on the phone, towards the player),
    // waiting for the rest's length. The end: the point is left, the rest's
    // own hot spot deleted and a job looked for.
    virtual void taskStartLazyIdleHS();
    void LazyIdleHS_taskMove();
    void LazyIdleHS_onMoveActionFinished(cActionItemPtr _action);
    void LazyIdleHS_taskEndLazyWork();
    // A new job came up while the staff member rests: it leaves its point and
    // its rest and takes the best job at once (no laziness draw). Nothing
    // while the level is torn down, saved or continued from a saved game.
    virtual void stopLazyIdleAndLookForJob();
    // Chooses a resting state: with the chance staff_cycle_anim_factor a
    // work-like one (idle_in_game with the chance staff_idle_factor, else
    // clean_bar, clean_glass or speak_on_phone) repeated a number of times
    // drawn from staff_anim_repeat_number (its second value excluded), else
    // a short rest played once, never the state just shown. The wait becomes
    // the state's animation length times the repeats.
    void setRandomLazyIdleState();

    // ---- product-box job and storeroom (staff_box_job.cpp) ----
    // The product-box job: to the larder's door (its access point 0), in to
    // the point inside (1) once the door is open far enough, a while inside
    // (inside_larder_time), out again with a box of products, to the product
    // box, the box put down and loaded for the level's LoadBoxTime; then the
    // box's hot spot goes and work is looked for. The larder is found by its
    // id "Walls" at every step; a level without it gives the job back at its
    // start.
    virtual void taskStartProductBoxHS();
    // A walk to the larder's door point (door_point) or inside; the arrival
    // step follows from where and which way.
    void FPB_startMoveToStoreroom(Engine::Bool _door_point, Engine::Bool _entrance);
    void FPB_taskMoveToStoreroom();
    // Arrival at a larder point: the step stored for it runs.
    void FPB_cameToStoreroom();
    // At the door: counted in by the larder; walks in once it is open.
    void FPB_playEntrance();
    void FPB_startMoveInsideStoreroom();
    // Inside: waits inside_larder_time, then walks out carrying the box.
    void FPB_playInside();
    void FPB_startMoveOutOfStoreroom();
    // Out at the door: counted out, unparked, on to the product box.
    void FPB_playExit();
    // Counted out by the larder (the last one out closes the door, after
    // its delay when asked) and no longer inside.
    virtual void FPB_exitFromLarder(Engine::Bool _need_delay);
    void FPB_startMoveToDevice();
    void FPB_taskMoveToDevice();
    void FPB_cameToDevice();
    // At the box: put_box for its animation, load_box while the box fills,
    // then the job ends.
    void PBHS_putBox();
    void PBHS_loadProducts();
    void PBHS_postLoadProducts();
    // Nothing calls it.
    void PBU_takeProduct() {}

    // ---- make order and chat (staff_make_order.cpp, staff_babble.cpp) ----
    // Takes the order of the client whose make-order job this is.
    void taskStartMakeOrderHS();
    // The chat with the client of currentJob: greeting, its answer, then
    // the job is given back.
    void BWC_startBabbleWithClient();
    // The make-order steps: the walk and the arrival; the greeting (skipped
    // for a client that greeted already or orders again), the client's
    // greeting, the question, the client showing its order; then the order
    // is taken and prepared, or corrected and shown again after
    // show_order_time. A client no longer waiting for it, or busy talking,
    // gets the job back.
    void MOHS_taskMoveToClient();
    void MOHS_onStaffCame(cActionItemPtr _action);
    void MOHS_staffSayHello();
    void MOHS_endSayHello();
    void MOHS_requestOrder();
    void MOHS_endRequestOrder();
    void MOHS_onOrderShown();
    // The chat's steps: the client answers while the staff member listens
    // (for the longer of the answer and talk_listen), then the job goes
    // back and work is looked for.
    void BWC_endSayHello();
    void BWC_onEndClientAnswerHello();
    // A chat as a job of its own: the walk to the client, then the chat.
    // Nothing starts it.
    void taskStartBabbleWithClientHS();
    void BWCHS_taskStartMoveToIngredientDevice();
    void BWCHS_taskMoveToClient();
    void BWCHS_onStaffCame(cActionItemPtr _action);
    // The client's answer without waiting for it; nothing calls it.
    void BWC_endSayHelloNoWait();

    // ---- work order: preparing (staff_prepare.cpp) ----
    // One item of the waiting client's order: from a ready cup on a table,
    // a product box, a drink device or the ingredient devices.
    void WO_continuePrepareOrder();
    // Walks to workDevice.
    virtual void WO_startMoveToDevice();
    // The step of every work-order walk.
    void WO_move();
    // The next ingredient of the order item, or the end of the preparation.
    void WO_getNextRecipeComponent();
    // Arrival at workDevice: idle, then the box, drink device or ingredient
    // device takes over.
    void WO_endMoveToDevice(cActionItemPtr _action);
    // Taking a product from the box (take_cup); at the end the box is looked
    // at again and the product made in the hand.
    void WO_startTakeProduct();
    void WO_endTakeProduct();
    // The cup taken from workDevice once take_cup has played, unless another
    // took it meanwhile.
    void WO_endTakeDrink();
    // The adding animation has played: the product shown again, the device
    // idle, on to the next ingredient.
    void WO_endIngredDeviceInteraction();

    // ---- work order: serving (staff_serve.cpp) ----
    // Walks to the client of the job (carrying, when the hand holds
    // something); a refused walk gives the job back after the idle step.
    void WO_startMoveToClient();
    // At the client: a client still waiting gets the product, or, to an
    // empty hand, a chat; otherwise the product is lost and the job given
    // back.
    void WO_endMoveToClient();
    // put_order for its animation, then the hand-over.
    void WO_startGiveProductToClient();
    // The client matches the product; on its last open item it ends its job,
    // which releases the staff member into its next job: nothing of this
    // pass runs after that. Otherwise the job is given back.
    void WO_endGiveProductToClient();
    // Walks to the table (the target unit) where a matching ready cup stands.
    void WO_startMoveToTable();
    // At the table: the cup is taken (take_cup) unless it is gone or another
    // staff member works on it, which gives the job back.
    void WO_endMoveToTable();
    // The cup is carried to the client.
    void WO_endTakeCup();

    // ---- dirty table and garbage (staff_dirty_table.cpp, staff_garbage.cpp) ----
    // The dirty-table job: to the table (a walk refused for want of a free
    // staff place gives the job back after the idle step), clean_table for
    // its animation, after which the table is clear and no longer the job;
    // then the trashcan leg: to "Dustbin" in walk_garbage, clean_garbage for
    // its animation, and the step in finishStateFunction ends the leg. A
    // level without "Dustbin" ends the leg at once with that step.
    void DT_moveToDirtyTable();
    // The step of the walks to the table, to the dustbin and to a drink device.
    void DT_taskMove();
    void DT_startCleanTable();
    void DT_endCleanTable();
    virtual void DT_moveToTrashcan();
    void DT_throwGarbage();
    void DT_endThrowGarbage();
    // The state from before the cleaning comes back, the dustbin's place is
    // left, a job still held goes, and the next job is looked for.
    virtual void DT_onFinish();
    // The garbage job (never offered by any unit): to the garbage, swept up
    // (clean_bar at the bar, else clean_floor) for the animation's length,
    // the garbage hidden and out of the level's units, its job gone, then
    // the trashcan leg.
    void taskStartGarbageHS();
    void GHS_taskStartMoveToGarbage();
    void GHS_taskMoveToGarbage();
    void GHS_onStaffCame(cActionItemPtr _task);
    void GHS_startCleanupGarbage();
    void GHS_onCleanupCompleted();
    void GHS_finish();
    // A draw within the level's CleanTableTime (nothing uses it).
    Engine::Float GHS_defineLazyTimer();

    // ---- paper order, ready product, drink device (staff_paper_order.cpp,
    // staff_ready_product.cpp, staff_drink_device_job.cpp) ----
    // The paper order (the job) is made at the device that produces its
    // drink, with the work order's preparing steps; no such device gives the
    // job back at once.
    void DO_startPaperOrder();
    // With the drink made: to the table the paper order lies on ("walk_podnos"
    // with a drink in the hand).
    void DO_moveToWaiterTable();
    // At the table: a paper order still lying there takes the drink's
    // ingredients (an empty hand leaves its own), turns into a ready product
    // and offers that job; the drink in the hand goes, and work is looked
    // for.
    void DO_endMoveToTable(cActionItemPtr _action);
    // To the table the ready product (the job) lies on.
    void RP_moveToTable();
    // At the table: for a waiting client (not a courier's) the product is
    // taken off the table, hidden in the hand, and the client becomes the
    // job, served after take_cup; nobody waiting halves the product's
    // priority and gives it back after the short idle.
    void RP_endMoveToTable(cActionItemPtr _action);
    // To the drink device (the job) that ran out of cups.
    void DD_moveToDevice();
    // At the device: its job goes, its cycle starts, and after prepare_drink
    // the staff member looks for work; it does not wait for the drinks.
    void DD_endMoveToDevice();

    // ---- drink devices (staff_drinks.cpp) ----
    // At a drink device: one with cups gives one (WO_startTakeDrink), an
    // empty idle one starts (prepare_drink); without a cup the job goes back
    // after a short idle (the player's hand, without a job, just stops).
    virtual void WO_startDrinkDeviceInteraction(cDeviceUnitPtr _device);
    // With a cup ready: take_cup, then WO_endTakeDrink; else the job is
    // given back.
    virtual void WO_startTakeDrink(cDeviceUnitPtr _device);

    // ---- boxes and ingredient devices (staff_boxes.cpp) ----
    // At a product box: a product of the item's level taken when the box
    // holds one, else the job given back after a short idle.
    virtual void WO_startProdBoxInteraction();
    // At an ingredient device: the order item's ingredient at _index goes
    // into the cup in hand (workDevice is the device used; _device is not
    // read). A refused ingredient counts as done without being added.
    virtual void WO_startIngredDeviceInteraction(boost::shared_ptr<cIngredientDeviceUnit> _device,
                                                 Engine::Int _index);
    // A held drink takes the ingredient when it has room for it and does not
    // hold it yet; the staff member then shows the adding (add_ice, which
    // also sets workDevice working, add_syrup or add_powder by the name).
    // Whether it was added.
    virtual Engine::Bool addIngredient(const Engine::WString& _ingred);

    // ---- role and salary (staff_salary.cpp) ----
    // By the unit's id: "BaristaMan" and "BaristaWoman" baristas, "WaiterMan"
    // and "WaiterWoman" waiters, "Courier", "Musician", "Player"; none else
    // (role and gender none and man). Written through the pointers given.
    static eRoleStaffType identifyStaffRole(const cGameUnitPtr _staff, eRoleStaffType* _role,
                                            eGenderStaffType* _gender);
    // "Barista", "Waiter", "Courier", "Musician" or "Player", exactly; any
    // other word throws "cStaffUnit::convertStaffRoleToEnum(). Incorrect
    // value".
    static eRoleStaffType convertStaffRoleToEnum(const Engine::String& _staff_role);
    // The unit's own element, then its role and gender from its id.
    void loadXML(Engine::iXML* _xml_doc) override;
    // The type file; the role and gender from the id come with it, so that
    // every unit the factory makes knows them.
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    // The role and gender the id gave (none and man before it was read).
    eRoleStaffType getRole() const { return m_role; }
    // Man or woman by the id; the voice of the sounds is the unit's own
    // getGender.
    eGenderStaffType getStaffGender() const { return m_staff_gender; }
    // The staff record of the current upgrade level, or none.
    const cStaffUnitUpgrade* getCurrentStaffUpgrade() const;
    // Stores the salary; the factor is (salary - desired) / desired + 1 for
    // the level's desired salary (1 when the level asks for none). Before
    // any salary the factor is -1.
    void setSalary(Engine::Int _salary);
    Engine::Int getSalary() const { return m_salary; }
    Engine::Float getSalaryFactor() const { return m_salary_factor; }
    // The level's "MoveSpeedFactor" times the salary factor; the salary
    // factor alone without a staff level.
    Engine::Float getMoveSpeedSalarySatisfactionFactor() const;
    // The new level's desired salary is paid from now on.
    void onUnitUpgraded() override;
    // The unit's record, then salary, salary factor, the reserved flag, the
    // garbage's unique id (-1 for none), carrying garbage, inside the larder
    // and walking lazily. Loading a garbage id that names no unit, or a unit
    // that is not garbage, fails with "Error reading save file. pos=" and
    // the offset after the id.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    // The job is cancelled and the shared links released, then the carried
    // product goes.
    void terminate() override;
    // The greeting icon; 1 s.
    Engine::Float sayHello() override;
    // Clickable only in a level with a player whose hand is empty, while no
    // staff member is captured or dragged.
    Engine::Bool isOverlayableAndClickable() const override;

    // ---- held and dragged by the player (staff_drag.cpp) ----
    // Set while the player holds the staff member with the mouse.
    void setCaptured(Engine::Bool _captured) { m_captured = _captured; }
    Engine::Bool isCaptured() const { return m_captured; }
    // Set only while a drag begins, so that giving the job back starts no
    // search.
    Engine::Bool isDragged() const { return m_dragged; }
    // The drag begins: a hand-started ingredient device that does not work
    // goes idle, a client whose order was being taken is told, a fetcher
    // leaves the larder at once; then the job is given back without a new
    // search, and the staff member, no longer captured, faces
    // "direction_for_player" in the state "captured".
    void onDragStarted();
    // Put down at its new place: idle, unparked, no lazy walk, the drag
    // sound of its voice (1 and 2 "personell_drag_woman", any other
    // "personell_drag_man"; no drop repeats it within 1.1 s; none without a
    // sound catalogue), and the nearest client loses its order taker. A
    // barista or waiter then takes the best job from here (not the one it
    // was dragged from) or rests; any other staff member stays idle.
    void onDropped();

protected:
    // The product or garbage unit in the staff member's hands; empty when
    // nothing is held.
    cGameUnitPtr m_holding_product;

    // ---- job cycle: state ----
    eRoleStaffType m_role = RST_None;
    eGenderStaffType m_staff_gender = GST_Man;
    Engine::Bool m_reserved_flag = false;
    fStateFunc m_state_function = nullptr;
    fStateFunc m_next_state_function = nullptr;
    Engine::Float m_wait_timer = 0.0f;
    eUnitState m_return_state = US_IDLE;
    cGarbageUnitPtr m_garbage;
    Engine::Bool m_is_carrying_garbage = false;
    fStateFunc m_finish_state_function = nullptr;
    Engine::Bool m_is_inside_larder = false;
    fStateFunc m_storeroom_state_function = nullptr;
    cOrder::sOrderItem m_order_item;
    cDeviceUnitPtr m_work_device;
    Engine::Bool m_is_lazy_move = false;
    // Places the unit again in the staff registry after its unique id
    // changed (a loaded unit).
    void repositionInStaffRegistry();

    // ---- hot spots and job choice: state ----

    // ---- rest: state ----

    // ---- product-box job and storeroom: state ----

    // ---- held and dragged: state ----

    // ---- make order and chat: state ----
    // The client of the current job, or none.
    cClientUnitPtr MOHS_getClient() const;
    // Gives the job back and looks for the next.
    void MOHS_giveBack();

    // ---- work order: preparing: state ----
    // Gives the job back (returnProcessing with false on the job's unit)
    // and looks for the next; the carried product goes with it.
    void WO_giveJobBack();

    // ---- work order: serving: state ----

    // ---- dirty table and garbage: state ----

    // ---- paper order, ready product, drink device: state ----
    // What a walk of these jobs runs on arrival, given the finished walk.
    using fJobWalkArrival = std::function<void(cStaffUnit&, const cActionItemPtr&)>;
    // Walks to _target (any of its places, left again when the job is given
    // back) showing _state; _walk_step runs the walk every frame and
    // _arrival follows its end. A walk refused at its start (no free staff
    // place) or cancelled on the way drops the walk and gives the job back
    // through the idle step, so the staff member never keeps a job with a
    // dead walk.
    void startJobWalk(cGameUnitPtr _target, eUnitState _state, fJobWalkArrival _arrival,
                      fStateFunc _walk_step);

private:
    cHotSpotPtr m_current_job;
    cHotSpotPtr m_previous_job;
    Engine::Int m_salary = 0;
    Engine::Float m_salary_factor = -1.0f;
    Engine::Bool m_captured = false;
    Engine::Bool m_dragged = false;
    // Set while terminate() ends the unit: no search may hand it new work.
    Engine::Bool m_being_let_go = false;
};
