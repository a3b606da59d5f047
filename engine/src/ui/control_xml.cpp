// Loading a control from its layout element.

#include <cmath>
#include <limits>

#include "core/constants.h"
#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "ui/control.h"

namespace Engine
{

namespace
{

// An angle written in degrees, stored in radians. Only a value that is read is
// converted: an absent one keeps the radians stored before, so loading twice,
// or loading into a copy, does not shrink it.
void readDegrees(Float& _radians, const WString& _text)
{
    if (_text.empty())
        return;
    // A text that is no number leaves the stored value alone.
    Float degrees = std::numeric_limits<Float>::quiet_NaN();
    fromString(degrees, _text);
    if (!std::isnan(degrees))
        _radians = degrees * kDegToRad;
}

}  // namespace

void cControl::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cView::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;

    // Absent means 0, whatever the depth was.
    Float deep = 0.0f;
    fromString(deep, xml[u"deep"]);
    setDeep(deep);

    fromString(m_position, xml[u"position"]);
    fromString(m_size, xml[u"size"]);
    fromString(m_angle, xml[u"angle"]);
    fromString(m_tile, xml[u"tile"]);

    UInt alpha_ref = m_alpha_ref;
    fromString(alpha_ref, xml[u"AlphaRef"]);
    m_alpha_ref = Byte(alpha_ref & 0xFFu);

    m_anim_position = 0.0f;
    fromString(m_anim_position, xml[u"anim_position"]);

    // Six digits keep the alpha; "alpha" wins over the colour's alpha digits.
    fromString(m_color, xml[u"color"]);
    fromString(m_color.a, xml[u"alpha"]);

    fromString(m_render_type, xml[u"RenderType"]);
    if (m_tile.x > 0.0f && m_tile.y > 0.0f)
        m_render_type |= RF_MIRROR;
    Bool shadows = false;
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"graphics", u"shadow_enable", shadows);
    if (!shadows)
        m_render_type &= ~UInt(RF_CAST_SHADOW | RF_UNDER_SHADOW);

    m_anim_flow = FLOW_FORWARD;
    fromString(m_anim_flow, xml[u"AnimFlow"]);

    fromString(m_inverce_x, xml[u"InverceX"]);
    fromString(m_inverce_y, xml[u"InverceY"]);
    fromString(m_double_anim_render, xml[u"DoubleAnimRender"]);
    fromString(m_multi_sprites, xml[u"MultiSprites"]);

    readDegrees(m_pitch, xml[u"pitch"]);
    readDegrees(m_yaw, xml[u"yaw"]);
    readDegrees(m_roll, xml[u"roll"]);

    fromString(m_scale, xml[u"scale"]);
    fromString(m_lighting, xml[u"LightingEnable"]);
    fromString(m_light_table, xml[u"LightTable"]);
    fromString(m_ambient, xml[u"AmbientColor"]);
    fromString(m_specular, xml[u"SpecularColor"]);
    fromString(m_emissive, xml[u"EmissiveColor"]);
    fromString(m_power, xml[u"Power"]);
    fromString(m_anim_blend_time, xml[u"AnimBlendTime"]);
    fromString(m_is_aniblend, xml[u"IsAniblend"]);
    fromString(m_unit.pickable, xml[u"Pickable"]);

    cState::loadXML(_xml_doc);
    setChanged(false);
    GUARD_END("void cControl::loadXML(iXML* xml_doc)")
}

}  // namespace Engine
