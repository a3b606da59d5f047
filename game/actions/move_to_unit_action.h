#pragma once
// A character's walk to another unit of the café floor: from the categories
// of the two units a route decides where the character is to stand (an
// access point of the target, or a floor cell near garbage), plans the path,
// books the place where the route does, and walks as a move action. On
// arrival the route completes the booking (or, for a client whose place was
// taken meanwhile, cancels first and then finishes); a cancellation releases
// it.
//
// A walk that finds no place is refused within start: started, then
// cancelled (a client's walk: started, cancelled, finished). A route's
// search that finds no path throws "cMoveToUnitAction::<route>(): path from
// '<unit>' to '<target>' was not found".

#include "actions/move_action.h"
#include "units/unit_state.h"

class cMoveToUnitAction;
using cMoveToUnitActionPtr = boost::shared_ptr<cMoveToUnitAction>;

class cMoveToUnitAction : public cMoveActionItem
{
public:
    cMoveToUnitAction();
    cMoveToUnitAction(cGameUnitPtr _unit, cGameUnitPtr _dst_unit, eUnitState _move_unit_state,
                      Engine::Int _dst_access_point, Engine::Bool _release_staff);
    ~cMoveToUnitAction() noexcept(false) override;

    void start() override;
    void Update() override;
    void finish() override;
    void cancel() override;
    Engine::Vector2 getEndDirection() override;

    Engine::Bool hasDestinationAccessPoint() const { return m_chosenAccessPoint != -1; }
    Engine::Int getChosenAccessPoint() const { return m_chosenAccessPoint; }
    Engine::Bool isClientExhausted() const { return m_clientExhausted; }
    Engine::Bool getReleaseStaff() const { return m_releaseStaff; }
    const cGameUnitPtr& getDstUnit() const { return m_dstUnit; }

    void unparkStaff(cGameUnitPtr _unit);
    void turnToHotCup();
    void turnToDevice();
    void turnToClient() {}

private:
    enum eRoute
    {
        R_None,
        R_StaffToClient,
        R_StaffToTableOrDustbin,
        R_StaffToGarbage,
        R_StaffToDevice,
        R_StaffToLarder,
        R_StaffToOrderItem,
        R_ClientTo,
    };
    eRoute findRoute() const;

    void startStaffToClient();
    void startStaffToTableOrDustbin();
    void startStaffToGarbage();
    void startStaffToDevice();
    void startStaffToLarder();
    void startStaffToOrderItem();
    void startClientTo();

    void finishStaffToClient();
    void finishStaffToGarbage();
    void finishStaffToDevice();
    void finishStaffToOrderItem();
    void finishClientTo();

    // A new path from the cell of _from to _to; throws the route's text
    // when no path leads there.
    void searchPath(const Engine::Vector2& _from, Engine::Point2 _to, const char* _route,
                    const cGameUnitPtr& _target);
    // The target books the walking unit at m_chosenAccessPoint.
    void book(const cGameUnitPtr& _target);
    // Started, then cancelled.
    void refuse();
    // The base move's start.
    void walk() { cMoveActionItem::start(); }

    cGameUnitPtr m_dstUnit;
    Engine::Int m_dstAccessPoint = -1;
    Engine::Int m_chosenAccessPoint = -1;
    Engine::Bool m_clientExhausted = false;
    Engine::Bool m_releaseStaff = true;
};
