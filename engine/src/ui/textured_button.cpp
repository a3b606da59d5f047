/*
 * Gives a button one reference-counted texture per state and puts the current state's texture into
 * the control's picture. loadXML and setStateTexture fill the four slots, and setStatePicture
 * carries a slot into m_picture. Each slot and m_picture own separate references, taken with hold
 * and given back with drop. The overlay variant extends the same virtual setStatePicture, so a
 * change of state or of a slot also switches its child picture and the stencil flag.
 */
#include "ui/textured_button.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "resources/resource_manager.h"

namespace Engine
{

namespace
{

iResourcePtr hold(iResourcePtr _resource)
{
    return _resource ? _resource->addRef() : nullptr;
}

// Clears the caller's pointer too, so dropping a slot twice releases it once; a null slot is
// accepted.
void drop(iResourcePtr& _resource)
{
    if (_resource)
        _resource->release();
    _resource = nullptr;
}

Bool isButtonState(eButtonState _state)
{
    return _state >= BS_DISABLED && _state <= BS_PRESSED;
}

// The overlay's colour when the layout names none.
const DXColor kDefaultOverlay(0xBD / 255.0f, 0xBD / 255.0f, 0xFF / 255.0f, 0xBD / 255.0f);

}  // namespace

cButton::cButton(cView* _parent) : cButtonPrototype(_parent) {}

cButton::cButton(const cButton& _other) : cButtonPrototype(_other)
{
    // The destructor releases each slot, so the copy needs its own references.
    for (int i = 0; i < 4; ++i)
        m_textures[i] = hold(_other.m_textures[i]);
}

cButton::~cButton() noexcept(false)
{
    GUARD_BEGIN
    for (iResourcePtr& texture : m_textures)
        drop(texture);
    GUARD_END("cButton::~cButton()")
}

iResourcePtr cButton::getPictureOfState(eButtonState _state) const
{
    return isButtonState(_state) ? m_textures[_state] : nullptr;
}

void cButton::setStateTexture(eButtonState _state, iResourcePtr _texture)
{
    // Held before the old one is dropped: if both are the same texture and the slot has its last
    // reference, dropping first would destroy it.
    iResourcePtr held = hold(_texture);
    drop(m_textures[_state]);
    m_textures[_state] = held;
    setStatePicture(getState());
}

void cButton::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cButtonPrototype::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    // Each state's texture is fetched before any held one is given up, so a
    // missing file leaves the button as it was.
    const char16_t* names[4] = {u"texture_disabled", nullptr, u"texture_hover", u"texture_pressed"};
    iResourcePtr loaded[4] = {nullptr, nullptr, nullptr, nullptr};
    try
    {
        for (eButtonState state : {BS_PRESSED, BS_HOVER, BS_DISABLED})
        {
            const String name = xml[names[state]].toString();
            // The shared picture needs an added reference, while the texture from getTexture goes
            // into the slot as it is.
            loaded[state] = name.empty() ? hold(m_picture) : getResourceManager()->getTexture(name);
        }
    }
    catch (...)
    {
        for (iResourcePtr& texture : loaded)
            drop(texture);
        throw;
    }
    loaded[BS_NORMAL] = hold(m_picture);
    for (int i = 0; i < 4; ++i)
    {
        // The references move over from loaded, so none is added here.
        drop(m_textures[i]);
        m_textures[i] = loaded[i];
    }
    GUARD_END("void cButton::loadXML(iXML* xml_doc)")
}

void cButton::setStatePicture(eButtonState _state)
{
    if (isButtonState(_state))
    {
        iResourcePtr texture = m_textures[_state];
        // A state without a texture of its own keeps the picture shown.
        if (texture)
        {
            // m_picture gets a reference apart from the slot's, so a later change of the slot
            // leaves the shown picture alive.
            iResourcePtr held = hold(texture);
            drop(m_picture);
            m_picture = held;
        }
    }
    setChanged(false);
}

cOverlayButton::cOverlayButton(cView* _parent) : cButton(_parent)
{
    m_overlay = new cPicture(this);
}

cOverlayButton::cOverlayButton(const cOverlayButton& _other) : cButton(_other)
{
    m_overlay = new cPicture(*_other.m_overlay);
    // A copied view starts without a parent; this makes it a child, deleted with the button by the
    // base destructor.
    m_overlay->setParent(this);
    m_overlay->setVisible(_other.m_overlay->isVisible());
}

cOverlayButton::~cOverlayButton() noexcept(false) {}

void cOverlayButton::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cButton::loadXML(_xml_doc);
    m_overlay->setSize(getSize());
    m_overlay->setPosition(getPosition());
    m_overlay->setDeep(getDeep() + 0.001f);
    DXColor color = kDefaultOverlay;
    if (_xml_doc)
        fromString(color, (*_xml_doc)[u"OverlayColor"]);
    m_overlay->setColor(color);
    m_overlay->setRenderType(RF_DEST_COLOR_POINT | RF_MASKED);
    m_overlay->hide();
    GUARD_END("void cOverlayButton::loadXML(iXML* xml_doc)")
}

void cOverlayButton::setStatePicture(eButtonState _state)
{
    GUARD_BEGIN
    cButton::setStatePicture(_state);
    if (_state == BS_DISABLED || _state == BS_NORMAL)
    {
        m_overlay->hide();
        // Only the stencil bits change, here and below; the other render flags are kept.
        setRenderType(getFlags() & ~UInt(RF_STENCIL_MASK));
    }
    else if (_state == BS_HOVER || _state == BS_PRESSED)
    {
        m_overlay->show();
        setRenderType(getFlags() | RF_STENCIL_MASK);
    }
    GUARD_END("void cOverlayButton::setStatePicture(eButtonState _state)")
}

void cOverlayButton::makeTransform()
{
    GUARD_BEGIN
    if (isChanged())
    {
        // Passed on before the base call, while the changed flag tested above is still as the
        // button's last change left it.
        m_overlay->setPosition(getPosition());
        m_overlay->setSize(getSize());
    }
    cControl::makeTransform();
    GUARD_END("void cOverlayButton::makeTransform()")
}

}  // namespace Engine
