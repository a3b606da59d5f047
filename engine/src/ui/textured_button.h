#pragma once
// Buttons that show their state by texture.
//
// cButton keeps one texture per button state: the control's own picture for
// the normal state and, from its layout, "texture_pressed", "texture_hover"
// and "texture_disabled"; a state without its own texture shows the normal
// picture. Showing a state swaps only the picture resource: the atlas region
// that the control's state holds for its picture stays, so a picture in an
// atlas keeps its region. The button holds one reference on each texture.
//
// cOverlayButton lays a coloured overlay over the opaque pixels of its
// picture while it is hovered or pressed: the button is then drawn into the
// stencil first (alpha above 136) and the overlay, a picture of the colour
// alone one step in front of it, only where the stencil is set. The overlay
// is a child view and follows the button's moves, size and depth.

#include "ui/button.h"

namespace Engine
{

class cButton : public cButtonPrototype
{
public:
    explicit cButton(cView* _parent);
    cButton(const cButton& _other);
    ~cButton() noexcept(false) override;

    void loadXML(iXML* _xml_doc) override;
    void setStatePicture(eButtonState _state) override;

    // The texture of a state (none allowed), shown at once when the button
    // is in that state.
    void setPictureOfState0(iResourcePtr _texture) { setStateTexture(BS_DISABLED, _texture); }
    void setPictureOfState1(iResourcePtr _texture) { setStateTexture(BS_NORMAL, _texture); }
    void setPictureOfState2(iResourcePtr _texture) { setStateTexture(BS_HOVER, _texture); }
    void setPictureOfState3(iResourcePtr _texture) { setStateTexture(BS_PRESSED, _texture); }
    iResourcePtr getPictureOfState(eButtonState _state) const;

protected:
    void setStateTexture(eButtonState _state, iResourcePtr _texture);

    // Indexed by eButtonState.
    iResourcePtr m_textures[4] = {nullptr, nullptr, nullptr, nullptr};
};

class cOverlayButton : public cButton
{
public:
    explicit cOverlayButton(cView* _parent);
    // The copy has an overlay of its own, shown exactly when the source's was.
    cOverlayButton(const cOverlayButton& _other);
    ~cOverlayButton() noexcept(false) override;

    // Reads "OverlayColor": RRGGBB keeps the alpha 0xBD, AARRGGBB sets it;
    // absent gives a light blue at alpha 0xBD.
    void loadXML(iXML* _xml_doc) override;
    void setStatePicture(eButtonState _state) override;
    void makeTransform() override;

    cPicture* getOverlay() const { return m_overlay; }

protected:
    cPicture* m_overlay = nullptr;
};

}  // namespace Engine
