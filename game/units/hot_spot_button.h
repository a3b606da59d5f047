#pragma once
// A glowing button over a unit that offers a job: it shows the texture of
// the owner's glow state (0 green, 1 orange, 2 red, 3 blue; "GrenGlowTexture",
// "OrangeGlowTexture", "RedGlowTexture", "BlueGlowTexture" of its layout) and,
// while hovered, the owner's job text as the level's cursor diagnostics.
// The glow is checked each frame the button and all its parents are shown.

#include "ui/text_button.h"
#include "units/hot_spot_types.h"
#include "units/unit_ptrs.h"

class cGameUnit;

class cHotSpotButton : public Engine::cTextButtonT<Engine::cAnimButton>
{
public:
    // The unit the button belongs to becomes its view parent; the owner is
    // the unit whose glow and diagnostics it shows.
    cHotSpotButton(cGameUnitPtr _parent, cGameUnit* _owner);
    ~cHotSpotButton() noexcept(false) override;

    void process() override;
    // The button's layout, then the four glow textures, then updateGlow.
    void loadXML(Engine::iXML* _xml_doc) override;
    // The owner's cursor diagnostics, then the button's own hover.
    void hovered() override;
    void unhovered() override;

    // Takes the owner's glow state and its texture when the state changed.
    void updateGlow();

    eHotSpotGlow getCurrentGlow() const { return m_current_glow; }
    const Engine::String& getGlowTexture(eHotSpotGlow _glow) const;

private:
    static constexpr Engine::Int kGlowStates = 4;

    cGameUnit* m_owner = nullptr;
    Engine::String m_glow_textures[kGlowStates];
    eHotSpotGlow m_current_glow = 3;
};
