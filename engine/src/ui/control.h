#pragma once
// The drawable view. A control adds to its view a position (its centre), a
// size, an angle in degrees, a colour whose alpha is the control's alpha, a
// depth and a state (control_state.h): picture, frame grid or atlas region,
// mesh and animation. It turns them on demand into the records the graphics
// object draws: one sprite, a list of sprites, two cross-faded sprites, or a
// mesh unit.
//
// Records are rebuilt lazily: a setter stores a changed value and raises the
// changed flag, and getSprite, getSprites and getUnit rebuild first when it is
// raised. Getters return modifiable references; writing through them raises
// no flag. The control is in the registry's draw set exactly while it is
// shown, ordered by depth: greater depth is drawn later, nearer the viewer.
// Every child of a control is a control: moving or re-depthing a control
// moves or re-depths its subtree.

#include <functional>
#include <vector>

#include "base/math_types.h"
#include "graphics/i_graphics.h"
#include "graphics/rect.h"
#include "ui/control_state.h"
#include "ui/view.h"

namespace Engine
{

class cMask;

class cControl : public cView, public cState
{
public:
    using fProcessFunction = Bool (*)(cControl* _control);

    // The animation flow bits.
    enum eAnimFlow : UInt
    {
        FLOW_BOUNCE = 1,
        FLOW_FORWARD = 2,
        FLOW_BACKWARD = 4,
    };

    explicit cControl(cView* _parent);
    // Copies the look but not the records (rebuilt on first use), the process
    // functions, the pick state or the draw-set membership.
    cControl(const cControl& _other);
    // Leaves the draw set.
    ~cControl() noexcept(false) override;

    Int getViewType() const override { return 1; }
    // Runs the cross-fade timer, then the view's process.
    void process() override;
    // Reads the control's attributes, then its state's (see control_xml.cpp).
    void loadXML(iXML* _xml_doc) override;
    void showed() override;
    void hid() override;
    void parentTransparenty() override;

    // Properties that raise the changed flag when the value changes.
    virtual Float& getAngle() { return m_angle; }
    virtual void setAngle(const Float& _v) { setProperty(m_angle, _v); }
    virtual Float& getAlpha() { return m_color.a; }
    virtual void setAlpha(const Float& _v) { setProperty(m_color.a, _v); }
    virtual Vector2& getSize() { return m_size; }
    virtual void setSize(const Vector2& _v) { setProperty(m_size, _v); }
    virtual Byte& getAlphaRef() { return m_alpha_ref; }
    virtual void setAlphaRef(const Byte& _v) { setProperty(m_alpha_ref, _v); }
    virtual Vector2& getTile() { return m_tile; }
    virtual void setTile(const Vector2& _v) { setProperty(m_tile, _v); }
    virtual Bool& getInverceX() { return m_inverce_x; }
    virtual void setInverceX(const Bool& _v) { setProperty(m_inverce_x, _v); }
    virtual Bool& getInverceY() { return m_inverce_y; }
    virtual void setInverceY(const Bool& _v) { setProperty(m_inverce_y, _v); }
    virtual Bool& getDoubleAnimRender() { return m_double_anim_render; }
    virtual void setDoubleAnimRender(const Bool& _v) { setProperty(m_double_anim_render, _v); }
    virtual Bool& getMultiSprites() { return m_multi_sprites; }
    virtual void setMultiSprites(const Bool& _v) { setProperty(m_multi_sprites, _v); }
    virtual DXColor& getColor() { return m_color; }
    virtual void setColor(const DXColor& _v) { setProperty(m_color, _v); }
    virtual Vector3& getScale() { return m_scale; }
    virtual void setScale(const Vector3& _v) { setProperty(m_scale, _v); }
    virtual Float& getYaw() { return m_yaw; }
    virtual void setYaw(const Float& _v) { setProperty(m_yaw, _v); }
    virtual Float& getPitch() { return m_pitch; }
    virtual void setPitch(const Float& _v) { setProperty(m_pitch, _v); }
    virtual Float& getRoll() { return m_roll; }
    virtual void setRoll(const Float& _v) { setProperty(m_roll, _v); }
    virtual Bool& getLightingEnable() { return m_lighting; }
    virtual void setLightingEnable(const Bool& _v) { setProperty(m_lighting, _v); }
    virtual Int& getLightTable() { return m_light_table; }
    virtual void setLightTable(const Int& _v) { setProperty(m_light_table, _v); }
    virtual DXColor& getAmbientColor() { return m_ambient; }
    virtual void setAmbientColor(const DXColor& _v) { setProperty(m_ambient, _v); }
    virtual DXColor& getSpecularColor() { return m_specular; }
    virtual void setSpecularColor(const DXColor& _v) { setProperty(m_specular, _v); }
    virtual DXColor& getEmissiveColor() { return m_emissive; }
    virtual void setEmissiveColor(const DXColor& _v) { setProperty(m_emissive, _v); }
    virtual Float& getPower() { return m_power; }
    virtual void setPower(const Float& _v) { setProperty(m_power, _v); }
    // Read by the animation code and at draw time: stored without a flag.
    virtual Bool& getIsAniblend() { return m_is_aniblend; }
    virtual void setIsAniblend(const Bool& _v) { m_is_aniblend = _v; }
    virtual Float& getAniblendTimer() { return m_aniblend_timer; }
    virtual void setAniblendTimer(const Float& _v) { m_aniblend_timer = _v; }
    virtual Float& getAnimBlendTime() { return m_anim_blend_time; }
    virtual void setAnimBlendTime(const Float& _v) { m_anim_blend_time = _v; }

    // Moves the subtree by the same offset.
    virtual void setPosition(const Vector2& _position);
    void setPosition(Float _x, Float _y) { setPosition(Vector2(_x, _y)); }
    Vector2& getPosition() { return m_position; }
    const Vector2& getPosition() const { return m_position; }
    const Vector2& getSize() const { return m_size; }
    Float getAngle() const { return m_angle; }

    virtual UInt& getFlags() { return m_render_type; }
    virtual void setRenderType(const UInt& _v) { m_render_type = _v; }
    virtual UInt& getAnimFlow() { return m_anim_flow; }
    virtual void setAnimFlow(const UInt& _v) { m_anim_flow = _v; }

    // The frame of the current position; setAnimFrame moves to a frame's start.
    virtual UInt getAnimFrame();
    virtual void setAnimFrame(UInt _frame);
    virtual Float& getAnimPosition() { return m_anim_position; }
    virtual void setAnimPosition(const Float& _v) { setProperty(m_anim_position, _v); }

    // Re-depths the subtree by the same difference and keeps the draw set in
    // depth order.
    virtual void setDeep(const Float& _v);
    Float getDeep() const { return m_deep; }
    void addDeep(Float _x);

    // Sets the pickable flag and clears the pick code.
    virtual void setPickable(Bool _pickable);
    Bool isPickable() const { return m_unit.pickable; }
    // A pickable mesh control is hit where the pick buffer holds its code;
    // any other control by its rotated rectangle, borders included.
    virtual Bool isPointInside(const Vector2& _point);
    // The unrotated rectangle.
    Rect getBoundingRect() const;
    // Whether set cells of the two masks, stretched over the controls'
    // rectangles, overlap. No masks: true. One mask absent: it counts as set
    // everywhere.
    static Bool collide(const cControl* _control1, const cControl* _control2,
                        const cMask* _mask1, const cMask* _mask2);

    // Called when a rebuild finds a position past the end of an animation
    // that does not loop.
    virtual void onAnimationEnd() {}

    // The records, rebuilt first when changed.
    const iGraphics::sSprite& getSprite();
    const iGraphics::sSprite& getSecondSprite();
    const std::vector<iGraphics::sSprite>& getSprites();
    const iGraphics::sUnit& getUnit();
    virtual void makeTransform();
    // With _now the records are rebuilt at once.
    void setChanged(Bool _now);
    Bool isChanged() const { return m_changed; }

    // Animation (control_animation.cpp).
    void rollAnimation(Float _dt);
    Float wrapAnimPosition(Float _position);
    UInt wrapAnimFrame(UInt _frame);
    void setMesh(iResourcePtr _mesh) override;
    void setAnimation(iResourcePtr _animation) override;
    // None is ignored; a function may stand in the list more than once.
    void addProcessFunction(fProcessFunction _function);
    // The same for a callable of the derived class's own signature.
    void addProcessCall(std::function<Bool(cControl*)> _call);
    // Calls each function; one that returns true leaves the list.
    void callProcessFunctions();

    void* getUserData() const { return m_user_data; }
    cControl* setUserData(void* _data)
    {
        m_user_data = _data;
        return this;
    }
    DWORD getColorDWORD() const { return m_color.toARGB(); }
    Bool hasMesh() const { return m_mesh != nullptr; }
    Bool isInDrawSet() const;

    // How many times any control has rebuilt its records: the benchmark's
    // count of rebuilds in an idle frame.
    static ULong getRebuildCount();

protected:
    virtual void makeUnit(iGraphics::sUnit& _unit);
    virtual void makeSprite(iGraphics::sSprite& _sprite, UInt _frame, Float _alpha_factor);
    // The part of the picture the frames are cut from, in texture coordinates:
    // the atlas item's rectangle (true), or the whole picture (false).
    Bool atlasArea(Vector2& _origin, Vector2& _extent) const;
    virtual void makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt _frame,
                             Float _alpha_factor);

    template <class T>
    static Bool sameValue(const T& _a, const T& _b)
    {
        return _a == _b;
    }
    // Channel by channel: the packed forms of two colours may be equal.
    static Bool sameValue(const DXColor& _a, const DXColor& _b)
    {
        return _a.r == _b.r && _a.g == _b.g && _a.b == _b.b && _a.a == _b.a;
    }
    template <class T>
    void setProperty(T& _member, const T& _value)
    {
        if (sameValue(_member, _value))
            return;
        _member = _value;
        setChanged(false);
    }
    void leaveDrawSet();

    Float m_angle = 0.0f;
    Vector2 m_position;
    Vector2 m_size = Vector2(1.0f, 1.0f);
    Vector2 m_tile;
    UInt m_render_type = 0;
    Byte m_alpha_ref = 0;
    iGraphics::sSprite m_sprite;
    std::vector<iGraphics::sSprite> m_sprites;
    iGraphics::sSprite m_second_sprite;
    iGraphics::sUnit m_unit;
    Float m_anim_position = 0.0f;
    void* m_user_data = nullptr;
    std::vector<std::function<Bool(cControl*)>> m_process_functions;
    Bool m_inverce_x = false;
    Bool m_inverce_y = false;
    Bool m_double_anim_render = false;
    Bool m_multi_sprites = false;
    Bool m_changed = true;
    Bool m_lighting = false;
    Vector3 m_scale = Vector3(1.0f, 1.0f, 1.0f);
    Float m_yaw = 0.0f;
    Float m_pitch = 0.0f;
    Float m_roll = 0.0f;
    Int m_light_table = 0;
    DXColor m_ambient = DXColor(1.0f, 1.0f, 1.0f, 1.0f);
    DXColor m_specular = DXColor(1.0f, 1.0f, 1.0f, 1.0f);
    DXColor m_emissive = DXColor(1.0f, 1.0f, 1.0f, 1.0f);
    Float m_power = 0.0f;
    DXColor m_color = DXColor(1.0f, 1.0f, 1.0f, 1.0f);
    Float m_aniblend_timer = 0.0f;
    Float m_anim_blend_time = 0.15f;
    Bool m_is_aniblend = false;
    UInt m_anim_flow = FLOW_BOUNCE;
    Float m_deep = 0.0f;
    // One search position per track of the current animation.
    std::vector<UInt> m_key_cache;
};

}  // namespace Engine
