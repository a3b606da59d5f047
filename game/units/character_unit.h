#pragma once
// The base of every unit that walks and speaks: clients, group members, the
// staff kinds and the player's character.
//
// Walking: while no action item drives the character, setPosition only sets
// its destination, and every frame it walks there in a straight line at the
// game-wide unit speed (Game.xml, UnitBehaviour) and stops exactly on it. An
// action item, while set, moves the character itself: setPosition then
// places it at once. Turning: setDirectionAngle(Float) only sets the
// destination angle; every frame the character turns toward it the short way
// at the configured turn speed and snaps once the rest is below the
// configured minimum. While a tutorial target is published it neither walks
// nor turns.
//
// Speech goes through its bubble set (made at construction for clients and
// staff). Its record in a saved game adds the unique id of the unit it is
// bound to (-1 for none) and the index of the access point it holds there.

#include "floor/walking_speed.h"
#include "units/character_bubbles.h"
#include "units/game_unit.h"

// A walk or another action the character runs (actions/action_item.h).
class cActionItem;
using cActionItemPtr = boost::shared_ptr<cActionItem>;

class cCharacterUnit : public cGameUnit, public iWalkingSpeed
{
public:
    cCharacterUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cCharacterUnit() noexcept(false) override;

    // ---- overrides of the unit ----
    void process() override;
    void setPosition(const Engine::Vector2& _pos) override;
    using cGameUnit::setPosition;
    void resetSharedPtrs() override;
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    using cGameUnit::setDirectionAngle;
    void setDirectionAngle(Engine::Float _dir_angle) override;
    void cancel() override;

    // ---- the character's own virtual operations ----
    // The walking speed the move actions carry the character at and the path
    // search estimates with; the kinds give their own (0 until they do).
    Engine::Float getSpeed() const override { return 0.0f; }
    // Drops the pending behaviour callbacks, then idles.
    virtual void endAnimation();
    // Hides every bubble of the character.
    virtual void endConversation();
    // The greeting bubble; returns how long it lasts (seconds).
    virtual Engine::Float sayHello();
    virtual void endSayHello();
    // The babble bubble and the chatting sound of the character's gender.
    virtual Engine::Float sayBabbleHello();
    virtual Engine::Float sayWTF();
    virtual Engine::Float sayWTF2();
    // The kinds drop their pending behaviour callbacks.
    virtual void resetCallbacks() {}

    // ---- plain operations ----
    void showBubble(Engine::Bool _show, Engine::Bool _user_clicked);
    // The icon bubble is on screen.
    Engine::Bool getConversation();
    // One frame of straight walking toward the destination position.
    void processPosition();
    // One frame of turning toward the destination angle.
    void turnSmoothly();
    Engine::Bool isActionRunning() const { return bool(m_action_item); }

    const cActionItemPtr& getActionItem() const { return m_action_item; }
    void setActionItem(cActionItemPtr _item) { m_action_item = std::move(_item); }
    // The index of the access point the character holds at the unit it
    // uses; -1 when none.
    Engine::Int getIndexAp() const { return m_index_ap; }
    void setIndexAp(Engine::Int _index_ap) { m_index_ap = _index_ap; }
    const cGameUnitPtr& getBoundUnit() const { return m_bound_unit; }
    void setBoundUnit(cGameUnitPtr _unit) { m_bound_unit = std::move(_unit); }
    // The unit a job walks to: the table with a ready product, the waiter
    // table. None when no job needs one.
    const cGameUnitPtr& getTargetUnit() const { return m_target_unit; }
    void setTargetUnit(cGameUnitPtr _unit) { m_target_unit = std::move(_unit); }

    // The chatting sound of a gender value: 1 and 2 women, 3 and any other
    // value men.
    static const char* getChattingSound(Engine::Int _gender);

protected:
    cActionItemPtr m_action_item;
    cGameUnitPtr m_bound_unit;
    cGameUnitPtr m_target_unit;
    Engine::Int m_index_ap = -1;

private:
    Engine::Float showIconBubble(iCharacterBubbles::eCharacterIcon _icon);
};
