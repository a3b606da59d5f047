/*
 * Cuts a texture and the control's rectangle into nine matching pieces and turns them into
 * sprites. loadXML settles the texture size, slices, outset and tiling flags. makeSprites then
 * splits both rectangles with splitNine and hands each pair to addPiece, which stretches or tiles
 * it. Every resulting quad goes through addSprite, where texture coordinates, rotation and colour
 * are worked out.
 */
#include "ui/border.h"

#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "graphics/texture.h"

namespace Engine
{

cBorder::cBorder(cView* _parent) : cPicture(_parent) {}

cBorder::~cBorder() noexcept(false) {}

void cBorder::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    m_multi_sprites = true;
    setChanged(false);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    fromString(m_texture_size, xml[u"textureSize"]);
    // The cast is valid only for a resource of type RT_TEXTURE, hence the type test. The real size
    // overrides the attribute read just above, which therefore counts only for a picture without a
    // texture.
    if (m_picture && m_picture->getType() == RT_TEXTURE)
    {
        const Point2& size = static_cast<cTexture*>(m_picture)->getSize();
        m_texture_size = Vector2(Float(size.x), Float(size.y));
    }
    fromString(m_slice_top_left, xml[u"sliceTopLeft"]);
    fromString(m_slice_bottom_right, xml[u"sliceTopLeft"]);
    fromString(m_outset, xml[u"outset"]);
    fromString(m_tile_top, xml[u"tileTop"]);
    fromString(m_tile_left, xml[u"tileLeft"]);
    fromString(m_tile_right, xml[u"tileRight"]);
    fromString(m_tile_bottom, xml[u"tileBottom"]);
    fromString(m_tile_middle, xml[u"tileMiddle"]);
    GUARD_END("void cBorder::loadXML(iXML* xml_doc)")
}

void cBorder::splitNine(const Rect& _rect, const Vector2& _outset, const Vector2& _a,
                        const Vector2& _b, Rect _pieces[9])
{
    // The outset moves the outer edges before the corners are measured, so corners keep their size
    // and the edges and centre take up the growth. For a 100 x 50 rectangle at (0, 0), outset (2,
    // 2) and corners of 10 x 10, the outer edges are -2, -2, 102, 52 and the centre is (8, 8, 92,
    // 42).
    const Float l = _rect.left - _outset.x;
    const Float t = _rect.top - _outset.y;
    const Float r = _rect.right + _outset.x;
    const Float b = _rect.bottom + _outset.y;
    _pieces[0] = Rect(l, t, l + _a.x, t + _a.y);
    _pieces[1] = Rect(r - _b.x, t, r, t + _a.y);
    _pieces[2] = Rect(l + _a.x, t, r - _b.x, t + _a.y);
    _pieces[3] = Rect(l, b - _b.y, l + _a.x, b);
    _pieces[4] = Rect(l, t + _a.y, l + _a.x, b - _b.y);
    _pieces[5] = Rect(r - _b.x, b - _b.y, r, b);
    _pieces[6] = Rect(r - _b.x, t + _a.y, r, b - _b.y);
    _pieces[7] = Rect(l + _a.x, b - _b.y, r - _b.x, b);
    _pieces[8] = Rect(l + _a.x, t + _a.y, r - _b.x, b - _b.y);
}

void cBorder::makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt /*_frame*/, Float _alpha)
{
    GUARD_BEGIN
    _sprites.clear();
    Rect destination[9];
    splitNine(getBoundingRect(), m_outset, m_slice_top_left, m_slice_bottom_right, destination);
    Rect source[9];
    // The source is split without outset, as that enlarges only the drawn frame. The size is cut
    // to whole pixels: a textureSize of 64.5 is split as 64.
    splitNine(Rect(0.0f, 0.0f, std::trunc(m_texture_size.x), std::trunc(m_texture_size.y)),
              Vector2(0.0f, 0.0f), m_slice_top_left, m_slice_bottom_right, source);
    // Indexed in the order of splitNine's pieces, so the two must change together. The corners (0,
    // 1, 3, 5) are never tiled.
    const Bool tiled[9] = {false, false,        m_tile_top,    false,        m_tile_left,
                           false, m_tile_right, m_tile_bottom, m_tile_middle};
    for (Int i = 0; i < 9; ++i)
        addPiece(_sprites, destination[i], source[i], _alpha, tiled[i]);
    GUARD_END(
        "void cBorder::makeSprites( std::vector<iGraphics::sSprite >& _sprites, UInt _frame, Float "
        "_alpha )")
}

void cBorder::addPiece(std::vector<iGraphics::sSprite>& _sprites, const Rect& _destination,
                       const Rect& _source, Float _alpha, Bool _tiled)
{
    GUARD_BEGIN
    if (!_tiled)
    {
        addSprite(_sprites, _destination, _source, _alpha);
        return;
    }
    const Float width = _source.right - _source.left;
    const Float height = _source.bottom - _source.top;
    // A texture piece without area would give tiles without end.
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    // The counts stay fractional so that the loops also make the partial last tile. A destination
    // 100 wide with a piece 30 wide gives 3.33 columns: i runs from 0 to 3, and the last tile
    // spans 90 to 100. A destination without width or height gives no tiles.
    const Float columns = (_destination.right - _destination.left) / width;
    const Float rows = (_destination.bottom - _destination.top) / height;
    for (Int i = 0; Float(i) < columns; ++i)
    {
        for (Int j = 0; Float(j) < rows; ++j)
        {
            Rect tile;
            tile.left = _destination.left + Float(i) * width;
            tile.top = _destination.top + Float(j) * height;
            tile.right = std::min(tile.left + width, _destination.right);
            tile.bottom = std::min(tile.top + height, _destination.bottom);
            // The texture is cut by the same amount as the tile, which keeps the scale at one to
            // one: the 10 wide last tile shows the first 10 pixels of the 30.
            const Rect texture(_source.left, _source.top, _source.left + (tile.right - tile.left),
                               _source.top + (tile.bottom - tile.top));
            addSprite(_sprites, tile, texture, _alpha);
        }
    }
    GUARD_END("void cBorder::addPiece()")
}

void cBorder::addSprite(std::vector<iGraphics::sSprite>& _sprites, const Rect& _destination,
                        const Rect& _source, Float _alpha)
{
    GUARD_BEGIN
    iGraphics::sSprite sprite;
    // Without a texture size the pieces are read as pixels of a 1 x 1 image.
    const Float width = m_texture_size.x > 0.0f ? m_texture_size.x : 1.0f;
    const Float height = m_texture_size.y > 0.0f ? m_texture_size.y : 1.0f;
    // Pixels become fractions of the texture: a piece from 16 to 48 in a texture 64 wide runs from
    // 0.25 to 0.75. A mirrored axis swaps the two ends, so uv0 gets 0.75 and uv1 gets 0.25.
    const Float u_left = _source.left / width;
    const Float u_right = u_left + (_source.right - _source.left) / width;
    const Float v_top = _source.top / height;
    const Float v_bottom = v_top + (_source.bottom - _source.top) / height;
    sprite.uv0 = Vector2(m_inverce_x ? u_right : u_left, m_inverce_y ? v_bottom : v_top);
    sprite.uv1 = Vector2(m_inverce_x ? u_left : u_right, m_inverce_y ? v_top : v_bottom);

    // Turned about the control's centre, as its own sprite is.
    const Float a = m_angle * kDegToRad;
    const Float c = std::cos(a);
    const Float s = std::sin(a);
    // Row by row, top left, top right, bottom left, bottom right, not around the outline.
    const Vector2 corners[4] = {Vector2(_destination.left, _destination.top),
                                Vector2(_destination.right, _destination.top),
                                Vector2(_destination.left, _destination.bottom),
                                Vector2(_destination.right, _destination.bottom)};
    const DWORD color =
        DXColor(m_color.r, m_color.g, m_color.b, _alpha * getTranparency() * m_color.a).toARGB();
    for (Int i = 0; i < 4; ++i)
    {
        // Every piece turns about m_position and not about its own middle, so the nine stay
        // joined. At 90 degrees a corner 10 to the right of the centre, (10, 0), moves to (0,
        // -10).
        const Vector2 d = corners[i] - m_position;
        sprite.corners[i].position = m_position + Vector2(d.x * c + d.y * s, -d.x * s + d.y * c);
        sprite.corners[i].color = color;
    }
    _sprites.push_back(sprite);
    GUARD_END("void cBorder::addSprite()")
}

}  // namespace Engine
