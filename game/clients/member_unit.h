#pragma once
// A client that comes with a group (unit class 3). It keeps the whole client
// (order, bubbles, hot spots, payment, the way out) and adds the group: one
// member is the boss, the others are inside units of the boss and have it as
// their holder. No object stands for the group; every group loop starts at
// the boss and picks the class-3 units out of its inside units, the boss
// first. A member whose boss has gone answers as a group of itself alone.
//
// Beside the client's own step slots a member runs three steps of its own,
// member functions of cMemberUnit: the current step (run once a frame), the
// step after the current animation, and the step a loaded game starts with.
// An animation step sets the state, the wait time to its length and
// waitPlayingAnimation as the current step; a walk sets taskMove.
//
// The phases: the group walks to "GroupIdlePoints" and waits there, the boss
// searches a table at the end of each of its waiting animations
// (member_waiting.cpp); the group sits, orders one by one, plays, drinks and
// pays as one through the boss (member_table.cpp, member_payment.cpp); any
// member's goAway sends the whole group out once (member_unit.cpp). The
// member's part of a saved unit record and the 32-entry table of its steps
// are member_save.cpp and member_step_table.cpp.

#include <vector>

#include "clients/client_unit.h"

using MEMBERS_LIST = std::vector<cMemberUnitPtr>;

class cMemberUnit : public cClientUnit
{
public:
    // A member step: a parameterless member without result.
    using fStateFunc = void (cMemberUnit::*)();
    // How many steps the member's step table holds.
    static constexpr Engine::Int kStateFunctionsCount = 32;
    // The member's part of its unit record, in bytes.
    static constexpr Engine::Int kRecordSize = 24;

    cMemberUnit(UnitTypeId _type, Engine::cView* _parent);

    // ---- overrides of the client, the character and the unit ----
    // The client's frame, then the member's step, the group's mood (on the
    // boss) and the mood indicator while the member waits for a table.
    void process() override;
    // The boss lets go of the units inside it first.
    void terminate() override;
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    // The memorized resume step becomes the first step.
    void post_load() override;
    void memorizeActivity() override;
    void cancel() override;
    // Also empties the member's three steps.
    void resetCallbacks() override;
    // Reads "gratuity_offset" beside the client's values.
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    // Called on the boss: prepares every mood, then a table or the wait.
    void startNewClient() override;
    // The boss's table; the group's target table for the others.
    cGameUnitPtr getTable() override;
    // The boss counts the group off the level before it goes.
    void taskStartClientQuit() override;
    void onMoveToTableFinished(cActionItemPtr _action) override;
    void startSitDownAtTable() override;
    void taskEndSitDownAtTable() override;
    void createWaitOrderHS() override;
    void WO_payment() override;
    void DA_setDrinkAnim(eUnitState _state) override;
    Engine::Bool WO_checkOrder(cProductUnitPtr _product) override;
    // The member asks for a waiter; the boss beckons, the others idle.
    virtual void MOHS_doCreateMakeOrderHS();

    // ---- the member's own steps and the group ----
    // Counts the wait time down and runs the after-animation step once it
    // is below 0.
    void waitPlayingAnimation();
    // Stops the mood and flags it as a member's (and the boss's).
    void initMember();
    // Sends the whole group away, once, from whichever member.
    void goAway();
    // The boss: this member itself, or its holder; empty when the boss has
    // gone.
    cMemberUnitPtr getGroupBoss();
    // Appends the group, the boss first; a member without boss alone.
    void getMembersOfGroup(MEMBERS_LIST& _members);
    Engine::Int getGroupSize();
    // Some member still walks.
    Engine::Bool isGroupMoving();
    // No member has an active hot spot.
    Engine::Bool isGroupServiced();

    // ---- waiting for a table (member_waiting.cpp) ----
    void startMoveToIdlePoints();
    void startMoveToIdlePoints2();
    void taskMove();
    void onMoveToIdlePlaceFinished();
    void startRandomWaitIdle();
    void endRandomWaitIdle();
    void groupLooksForFreeTable();
    Engine::Bool checkFreeTableForGroup();
    void startMoveMemberToTable();
    void startMoveMemberToTable2();
    void unparkFromGroupIdlePoints();

    // ---- at the table (member_table.cpp, member_payment.cpp) ----
    void startRandomIdleAtTable();
    void endRandomIdleAtTable();
    void startRandomPlayGame();
    void endRandomPlayGame();
    void memberPayment(Engine::Int& _money, Engine::Int& _gratuity);
    void startPaymentAnim();
    void DA_makeDecision();

    // ---- accessors ----
    // The one boss flag; the generator's name for it is kept beside.
    void setStandaloneClient(Engine::Bool _boss) { m_boss = _boss; }
    void setBoss(Engine::Bool _boss) { m_boss = _boss; }
    Engine::Bool isBoss() const { return m_boss; }
    void setGroupTypeId(UnitTypeId _type) { m_group_type_id = _type; }
    UnitTypeId getGroupTypeId() const { return m_group_type_id; }
    Engine::Float getGameTimeLeft() const { return m_game_time_left; }
    void setGameTimeLeft(Engine::Float _time) { m_game_time_left = _time; }
    Engine::Bool isParkedAtIdlePoint() const { return m_parked_at_idle_point; }
    Engine::Bool isLeaving() const { return m_leaving; }
    Engine::Float getWaitTime() const { return m_wait_time; }
    void setWaitTime(Engine::Float _time) { m_wait_time = _time; }
    const Engine::Vector2& getGratuityOffset() const { return m_gratuity_offset; }
    fStateFunc getStateFunc() const { return m_state_func; }
    fStateFunc getAfterWaitFunc() const { return m_after_wait_func; }
    fStateFunc getResumeFunc() const { return m_resume_func; }
    fStateFunc getMemorizedResumeFunc() const { return m_memorized_resume_func; }

private:
    // Sets the state and waits for the end of its animation, then _then.
    void playMemberAnimation(eUnitState _state, fStateFunc _then);
    // The boss, or this member when its boss has gone.
    cMemberUnitPtr groupHead();

    fStateFunc m_state_func = nullptr;
    fStateFunc m_after_wait_func = nullptr;
    fStateFunc m_resume_func = nullptr;
    Engine::Float m_wait_time = 0.0f;
    Engine::Bool m_boss = false;
    Engine::Float m_game_time_left = 0.0f;
    Engine::Bool m_parked_at_idle_point = false;
    Engine::Bool m_leaving = false;
    UnitTypeId m_group_type_id = kNoUnitId;
    fStateFunc m_memorized_state_func = nullptr;
    fStateFunc m_memorized_after_wait_func = nullptr;
    fStateFunc m_memorized_resume_func = nullptr;
    Engine::Vector2 m_gratuity_offset;
};
