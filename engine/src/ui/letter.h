#pragma once
// One glyph of a text line drawn as a control of its own: a picture (the
// font's texture) cut to the glyph's texture rectangle, in a packed colour.
// Text lines made in code keep a pool of them; the text box draws its caret
// with one. The letter's own alpha and the transparency replace the alpha of
// the packed colour, so a half-transparent colour still draws opaque.

#include "graphics/rect.h"
#include "ui/picture.h"

namespace Engine
{

class cLetter : public cPicture
{
public:
    explicit cLetter(cView* _parent);
    ~cLetter() noexcept(false) override;

    // Builds the single sprite: the glyph rectangle, unturned, no frame grid.
    void makeTransform() override;

    // The packed ARGB colour and the glyph's rectangle on the texture (top
    // left and bottom right, 0 to 1). The setters raise the changed flag only
    // for a different value.
    virtual DWORD& getLetterColor() { return m_letter_color; }
    virtual void setLetterColor(const DWORD& _color);
    virtual Rect& getTextureRect() { return m_texture_rect; }
    virtual void setTextureRect(const Rect& _rect);

private:
    Rect m_texture_rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    DWORD m_letter_color = 0xFFFFFFFFu;
};

}  // namespace Engine
