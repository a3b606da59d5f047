#pragma once
// A picture placed on the café field: its depth follows its y position (the
// lower on the screen, the nearer), and it may be drawn higher than its field
// position by its height offset, which neither its depth nor its place on
// the field changes.

#include "ui/picture.h"

class cFieldObject : public Engine::cPicture
{
public:
    explicit cFieldObject(Engine::cView* _parent);
    ~cFieldObject() noexcept(false) override;

    // The picture, then "HeightOffset".
    void loadXML(Engine::iXML* _xml_doc) override;
    // The control's position, then the depth from it: y * 1.6585.
    void setPosition(const Engine::Vector2& _position) override;
    using cPicture::setPosition;
    // Drawn at the position raised by the height offset.
    void makeTransform() override;

    // The hit test at the drawn place.
    virtual Engine::Bool isPointInsideWithHeightOffset(const Engine::Vector2& _point);

    Engine::Float getHeightOffset() const { return HeightOffset; }

    // The depth of a field position: y * 1.6585 in double precision, with
    // 1.6585 as its single-precision value, stored as Float.
    static Engine::Float deepOfPosition(const Engine::Vector2& _position);

protected:
    Engine::Float HeightOffset = 0.0f;
};
