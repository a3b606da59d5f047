/*
 * Keeps a button's picture in step with its owner's glow by polling: loading fills the texture
 * table, then processing compares the owner's state with the remembered one and swaps the picture
 * only on a difference.
 */
#include "units/hot_spot_button.h"

#include "base/error.h"
#include "files/xml.h"
#include "units/game_unit.h"

using namespace Engine;

namespace
{

// By glow state; the first keeps the spelling of the data files.
const char16_t* const kGlowAttributes[] = {
    u"GrenGlowTexture",
    u"OrangeGlowTexture",
    u"RedGlowTexture",
    u"BlueGlowTexture",
};

}  // namespace

// The owner is kept as a plain pointer that the destructor leaves alone, so it must outlive the
// button or be null.
cHotSpotButton::cHotSpotButton(cGameUnitPtr _parent, cGameUnit* _owner)
    : cTextButtonT<cAnimButton>(_parent.get()), m_owner(_owner)
{
}

cHotSpotButton::~cHotSpotButton() noexcept(false) {}

const String& cHotSpotButton::getGlowTexture(eHotSpotGlow _glow) const
{
    // Static because a reference is returned: a glow of -1 or 4 gets this empty string, while 0 to
    // 3 index the table.
    static const String s_none;
    if (_glow < 0 || _glow >= kGlowStates)
        return s_none;
    return m_glow_textures[_glow];
}

void cHotSpotButton::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cTextButtonT<cAnimButton>::loadXML(_xml_doc);
    // The index is the glow state itself, so the attribute list and kGlowStates must grow together
    // and keep the same order.
    for (Int i = 0; i < kGlowStates; ++i)
        m_glow_textures[i] = (*_xml_doc)[kGlowAttributes[i]].toString();
    updateGlow();
    GUARD_END("void cHotSpotButton::loadXML( iXML* _xml_doc )")
}

void cHotSpotButton::process()
{
    GUARD_BEGIN
    if (isAbsoluteVisible())
        updateGlow();
    // The base step runs even while hidden, and after the glow check, so it already sees the new
    // picture.
    cTextButtonT<cAnimButton>::process();
    GUARD_END("void cHotSpotButton::process()")
}

void cHotSpotButton::updateGlow()
{
    GUARD_BEGIN
    if (!m_owner)
        return;
    const eHotSpotGlow glow = m_owner->getHotSpotGlow();
    if (glow == m_current_glow)
        return;
    m_current_glow = glow;
    setPicture(getGlowTexture(glow));
    GUARD_END("void cHotSpotButton::updateGlow()")
}

void cHotSpotButton::hovered()
{
    GUARD_BEGIN
    if (m_owner)
        m_owner->showCursorDiagnostics();
    cTextButtonT<cAnimButton>::hovered();
    GUARD_END("void cHotSpotButton::hovered()")
}

void cHotSpotButton::unhovered()
{
    GUARD_BEGIN
    if (m_owner)
        m_owner->hideCursorDiagnostics();
    cTextButtonT<cAnimButton>::unhovered();
    GUARD_END("void cHotSpotButton::unhovered()")
}
