#pragma once
// The storeroom behind the back wall: the level unit "Walls" (class 16).
//
// Staff who refill the product boxes pass its door. The larder counts who is
// inside, opens the door for the first one, tells each arrival how long to
// wait until the door is open far enough to pass, and closes it when the
// last one has left, at once or after a short delay. The door is the item
// "door" of the current view state; it is looked up again every time, as a
// state change binds another view state. The door item plays by itself (its
// PlayAnimation is on and anim_loop off): the larder only sets its direction,
// forward to open, backward to close.
//
// The player takes the product cart here with an empty hand and puts it back
// with a click while holding it. The larder has a tooltip of its own and a
// second kind of wink: a product box that has run out makes its selection
// outline blink to show the player where the cart is.
//
// A level whose larder shows no "door" item keeps the count all the same;
// nobody waits at the door then.

#include "units/static_unit.h"

class cLarderUnit : public cStaticUnit
{
public:
    // The door's animation directions.
    static constexpr Engine::UInt kDoorOpening = 2;
    static constexpr Engine::UInt kDoorClosing = 4;

    cLarderUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cLarderUnit() noexcept(false) override;

    // The box at which the tutorial's tip about the empty shelf was last
    // shown, where the tutorial goes on once the player has been here.
    // Weak, so that it does not keep a box alive past its level.
    static cGameUnitWeakPtr tutorialBox;

    // ---- the door (larder_unit.cpp) ----
    // A staff member at the door: counted in; the first one starts the door
    // opening from where it stands (and drops a delayed closing). The seconds
    // it waits before passing, 0 or more.
    Engine::Float playEntrance();
    // A staff member has left: counted out. The last one closes the door now,
    // or after the exit delay when asked to. Nobody inside: nothing.
    void playExit(Engine::Bool _need_delay);
    // Seconds until the opening door reaches half its clip; 0 when it is past
    // that or not opening.
    Engine::Float getWaitTimeForOpenDoor();
    void closeDoor();
    // The step of a delayed closing: counts the wait down by the frame time
    // and closes the door once it has fallen below 0.
    void waitPlayingAnimation();
    Engine::Int getStaffInside() const { return m_staff_inside; }
    // The door item of the current view state, or none.
    cViewStateButton* getDoor() const;
    // A delayed closing is pending.
    Engine::Bool isClosingDelayed() const { return m_state_function != nullptr; }
    // The wait between the last delayed exit and the closing.
    Engine::Float getExitDelay() const { return m_exit_delay; }

    // ---- unit life ----
    // The base frame work; then, unless a tutorial target is published, the
    // delayed closing.
    void process() override;
    // The static unit's record, then the count of staff inside.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    // With staff inside the door is shown open.
    void post_load() override;
    // A bound view state shows its door closed.
    void onStateChanged() override;
    void onStartLevel() override;
    // Drops a pending closing and shows the door open with staff inside,
    // closed without; nobody inside is told.
    void cancel() override;

    // ---- the player (larder_player.cpp) ----
    // Base hover, then the larder's tooltip, hover lock or not.
    void hovered(cViewStateButton* _item) override;
    void unhovered(cViewStateButton* _item) override;
    // An empty hand takes the cart, the cart goes back; then the tutorial's
    // tip at the box whose empty shelf sent the player here.
    void onClicked(cPlayerUnitPtr _player) override;
    // With a level and a player, no staff held by the mouse, and the hand
    // empty or holding the cart.
    Engine::Bool isOverlayableAndClickable() const override;

    // ---- the alternative wink (larder_wink.cpp) ----
    // The next wink blinks the selection outline; a product box asks for it
    // when the player clicks an empty shelf.
    void useAlternativeWinksEffect() { m_alternative_winks = true; }
    Engine::Bool isAlternativeWinks() const { return m_alternative_winks; }
    void resetWinksEffect() override;
    Engine::Float getWinksPeriod() override;
    void updateAlphaForWinksEffect(Engine::Float _alpha, Engine::Bool _reverse_appearance_direction,
                                   Engine::Bool _last_update) override;

private:
    using fStateFunc = void (cLarderUnit::*)();

    // The door shown on its last frame and opening, or on frame 0 and closing.
    void showDoor(cViewStateButton* _door, Engine::Bool _open);

    Engine::Int m_staff_inside = 0;
    fStateFunc m_state_function = nullptr;
    fStateFunc m_next_state_function = nullptr;
    Engine::Float m_wait_timer = 0.0f;
    const Engine::Float m_exit_delay = 0.8f;
    Engine::Bool m_alternative_winks = false;
};
