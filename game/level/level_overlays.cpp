/*
 * Builds one overlay rectangle per call and shows it only once size, place, depth, turn and colour
 * are set; the caller gets a raw pointer and has to list it for discardAll.
 */
#include "level/level_overlays.h"

#include "base/error.h"

using namespace Engine;

cPicture* LevelOverlays::makePicture(const Vector2& _size, const Vector2& _centre, Float _angle,
                                     const DXColor* _color)
{
    GUARD_BEGIN
    auto* picture = new cPicture(nullptr);
    picture->setSize(_size);
    picture->setPosition(_centre);
    picture->setDeep(kDeep);
    if (_angle != 0.0f)
        picture->setAngle(_angle);
    if (_color)
        picture->setColor(*_color);
    picture->show();
    return picture;
    GUARD_END(
        "cPicture* LevelOverlays::makePicture(const Vector2& _size, const Vector2& _centre, "
        "Float _angle, const DXColor* _color)")
}
