/*
 * Draws an award's button with one of two textures and reacts to the pointer. loadXML collects the
 * textures, the tip text and the highlight; setObtained records whether the player has the award,
 * and the hooks choose the picture from that flag after the base class has done its part. The
 * button holds a reference on both textures until its destructor.
 */
#include "awards/award_button.h"

#include "awards/award_tip.h"
#include "awards/awards_room.h"
#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/picture.h"

using namespace Engine;

namespace
{
// The render-type bit that filters the texture linearly.
constexpr UInt kLinearFiltering = 0x20;

// Adds a reference to a texture taken from the button's own picture, so that the destructor can
// release both textures alike; null passes through.
iResourcePtr held(iResourcePtr _texture)
{
    if (_texture)
        _texture->addRef();
    return _texture;
}
}  // namespace

cAwardButton::cAwardButton(cView* _parent, const cAwardManager::eAwardType _award)
    : cButtonPrototype(_parent), m_award(_award)
{
    GUARD_BEGIN
    m_additive = new cPicture(this);
    GUARD_END("cAwardButton::cAwardButton( cView* parent, eAwardType award )")
}

cAwardButton::~cAwardButton() noexcept(false)
{
    // Comes before the releases, since the disabled() hook may still set one of the textures as
    // the picture.
    hide();
    disable();
    if (m_texture)
        m_texture->release();
    if (m_texture_disabled)
        m_texture_disabled->release();
}

void cAwardButton::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    _xml_doc->getNode("TipText", m_tip_text);
    iXML* button = nullptr;
    if (!_xml_doc->get("Button", button))
        return;
    cButtonPrototype::loadXML(button);
    // Taken now because setStatePicture replaces the current picture later, and the normal texture
    // could then no longer be read from it.
    m_texture = held(getPicture());
    const String disabled_name = (*button)[u"texture_disabled"].toString();
    // With no disabled texture named, both members share the normal one and each adds its own
    // reference, to match the two releases in the destructor.
    if (disabled_name.empty())
        m_texture_disabled = held(getPicture());
    else
        m_texture_disabled = getResourceManager()->getTexture(disabled_name);
    fromString(m_progress_type, (*button)[u"progress_type"]);
    iXML* additive = nullptr;
    if (button->get("Additive", additive))
        m_additive->loadXML(additive);
    m_additive->hide();
    GUARD_END("void cAwardButton::loadXML( iXML* xml_doc )")
}

void cAwardButton::setStatePicture(eButtonState _state)
{
    GUARD_BEGIN
    if (_state > BS_PRESSED || _state < BS_DISABLED)
        return;
    // Hover shares the normal picture, while the pressed state gets the disabled one.
    const Bool normal = _state == BS_NORMAL || _state == BS_HOVER;
    const UInt flags = getFlags();
    // Only the filter bit changes: flags of 0x01 become 0x21 for the normal picture and 0x01 again
    // for the other.
    setRenderType(normal ? flags | kLinearFiltering : flags & ~kLinearFiltering);
    if (iResourcePtr texture = normal ? m_texture : m_texture_disabled)
        setPicture(texture);
    GUARD_END("void cAwardButton::setStatePicture( eButtonState state )")
}

void cAwardButton::setObtained(Bool _obtained)
{
    GUARD_BEGIN
    m_obtained = _obtained;
    setStatePicture(m_obtained ? BS_NORMAL : BS_DISABLED);
    show();
    GUARD_END("void cAwardButton::setObtained( Bool obtained )")
}

void cAwardButton::enabled()
{
    GUARD_BEGIN
    cButtonPrototype::enabled();
    // Being enabled and being obtained are separate: an enabled button whose award is missing must
    // still show the disabled picture.
    setStatePicture(m_obtained ? BS_NORMAL : BS_DISABLED);
    GUARD_END("void cAwardButton::enabled()")
}

void cAwardButton::disabled()
{
    GUARD_BEGIN
    cButtonPrototype::disabled();
    setStatePicture(m_obtained ? BS_NORMAL : BS_DISABLED);
    if (cAwardTip* tip = roomTip())
        tip->setHiding(this);
    GUARD_END("void cAwardButton::disabled()")
}

void cAwardButton::hovered()
{
    GUARD_BEGIN
    cButtonPrototype::hovered();
    if (!isAbsoluteEnabled())
        return;
    if (cAwardTip* tip = roomTip())
        tip->setShowing(this);
    m_additive->show();
    if (m_obtained)
    {
        if (cAwards* room = getAwards())
            room->showPyroForBtn(this, true);
    }
    else
        setStatePicture(BS_DISABLED);
    GUARD_END("void cAwardButton::hovered()")
}

void cAwardButton::unhovered()
{
    GUARD_BEGIN
    cButtonPrototype::unhovered();
    if (!m_obtained)
        setStatePicture(BS_DISABLED);
    // Tip, highlight and effect are taken back without asking isAbsoluteEnabled, so they also go
    // when the button was disabled during the hover.
    if (cAwardTip* tip = roomTip())
        tip->setHiding(this);
    m_additive->hide();
    if (m_obtained)
    {
        if (cAwards* room = getAwards())
            room->showPyroForBtn(this, false);
    }
    GUARD_END("void cAwardButton::unhovered()")
}

cAwardTip* cAwardButton::roomTip() const
{
    // A button outside a room (a test's) has no tip to ask.
    auto* room = dynamic_cast<cAwards*>(getParent());
    return room ? room->getAwardTip() : nullptr;
}
