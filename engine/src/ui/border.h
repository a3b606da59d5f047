#pragma once
// A picture drawn as a nine-slice frame: the texture is cut into four
// corners, four edges and a centre; the corners keep their size in texture
// pixels (one texture pixel is one unit of the control's space), the edges
// and the centre fill the rest of the control's rectangle, each stretched or
// repeated at texture scale (tileTop, tileLeft, tileRight, tileBottom,
// tileMiddle). "sliceTopLeft" gives the corner size, the same for all four;
// "outset" grows the frame beyond the control on each side. The texture's
// own size replaces "textureSize" when the picture has a texture.

#include "graphics/rect.h"
#include "ui/picture.h"

namespace Engine
{

class cBorder : public cPicture
{
public:
    explicit cBorder(cView* _parent);
    ~cBorder() noexcept(false) override;

    void loadXML(iXML* _xml_doc) override;

    Vector2& getTextureSize() { return m_texture_size; }
    Vector2& getSliceTopLeft() { return m_slice_top_left; }
    Vector2& getSliceBottomRight() { return m_slice_bottom_right; }
    Vector2& getOutset() { return m_outset; }
    Bool& getTileTop() { return m_tile_top; }
    Bool& getTileLeft() { return m_tile_left; }
    Bool& getTileRight() { return m_tile_right; }
    Bool& getTileBottom() { return m_tile_bottom; }
    Bool& getTileMiddle() { return m_tile_middle; }

    // The nine pieces of _rect grown by _outset, for corners _a (top left)
    // and _b (bottom right), in drawing order: top-left corner, top-right
    // corner, top edge, bottom-left corner, left edge, bottom-right corner,
    // right edge, bottom edge, centre.
    static void splitNine(const Rect& _rect, const Vector2& _outset, const Vector2& _a,
                          const Vector2& _b, Rect _pieces[9]);

protected:
    // The nine pieces, or their tiles; the frame number plays no part.
    void makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt _frame, Float _alpha) override;
    // One piece: the texture piece stretched over the destination, or
    // repeated unscaled with the last column and row cut.
    void addPiece(std::vector<iGraphics::sSprite>& _sprites, const Rect& _destination,
                  const Rect& _source, Float _alpha, Bool _tiled);
    void addSprite(std::vector<iGraphics::sSprite>& _sprites, const Rect& _destination,
                   const Rect& _source, Float _alpha);

    Vector2 m_texture_size;
    Vector2 m_slice_top_left;
    Vector2 m_slice_bottom_right;
    Vector2 m_outset;
    Bool m_tile_top = false;
    Bool m_tile_left = false;
    Bool m_tile_right = false;
    Bool m_tile_bottom = false;
    Bool m_tile_middle = false;
};

}  // namespace Engine
