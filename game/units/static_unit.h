#pragma once
// The base of every unit that does not walk. It adds the hover lock: while it
// is set the unit ignores the mouse entering it (no glow, tooltip or hand
// cursor), as the ingredient the player's character carries must.
//
// A plain fixed unit of the level (one the factory makes of this class) acts
// by its id: "Dustbin" takes what the player's hand holds, "Wifi" answers the
// courier's ring, "MenuDesk" opens the recipes panel, "MusicBox" and "Scene"
// move the music on. Every other one only glows under an empty hand.

#include "units/game_unit.h"

class cStaticUnit : public cGameUnit
{
public:
    cStaticUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cStaticUnit() noexcept(false) override;

    // Nothing while the hover lock is set.
    void hovered(cViewStateButton* _item) override;
    // The base click first (it hands the unit to the level, which calls
    // onClicked); then, unless the selection is inactive, the menu desk's
    // recipes and the music box's next track.
    void clicked(cViewStateButton* _item) override;
    // The player's character acts on the unit with what its hand holds.
    void onClicked(cPlayerUnitPtr _player) override;
    // Glows and takes clicks: "Dustbin" with a product or garbage in hand,
    // any other unit with an empty hand; none while staff are held or
    // dragged, nor without a level or a player's character.
    Engine::Bool isOverlayableAndClickable() const override;
    // Plain fixed units offer staff nothing.
    Engine::Float getSuitability(cStaffUnitPtr _staff) override;
    // The unit's record, then the hover lock as one byte.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;

    virtual Engine::Bool& getHoverLockFlag() { return m_hover_lock; }
    virtual void setHoverLockFlag(const Engine::Bool& _value) { m_hover_lock = _value; }

    // The client bound to the unit: the courier's client at "Wifi". Not
    // saved; the courier binds it again when the day starts.
    void setClient(cClientUnitPtr _client) { m_client = _client; }
    const cClientUnitPtr& getClient() const { return m_client; }

private:
    cClientUnitPtr m_client;
    Engine::Bool m_hover_lock = false;
};
