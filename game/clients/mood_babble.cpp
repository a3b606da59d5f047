/*
 * Places and refreshes the small set of pictures that tells the player how a waiting client feels
 * and who is serving it. The constructor builds the views under the client and reads the layout,
 * after which update picks between showing and hiding and hands on to updateMoodIcon. That method
 * settles the position first, then the face frame, the bar and finally the avatar, which is placed
 * from the same position. An icon bubble on screen takes precedence and hides the indicator. The
 * mood is read through a plain pointer into the client, while position and depth need the weak
 * client pointer to lock and are left as they were when it does not.
 */
#include "clients/mood_babble.h"

#include "base/error.h"
#include "base/from_string.h"
#include "clients/client_unit.h"
#include "clients/mood.h"
#include "clients/speech_bubble.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "staff/staff_unit.h"
#include "ui/progress_float.h"
#include "ui/scavenger.h"
#include "units/hot_spot_types.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

// Indexed by updatePersonellIcon as barista 0 and 1, then waiter 2 and 3, so the order of the
// layout's children matters. An entry whose node could not be read stays null.
std::vector<iResourcePtr> s_avatars;

// Used for the face alone: the bar is given frames 0 to 4 and is hidden once the mood has run out.
constexpr UInt kExhaustedFrame = 5;

}  // namespace

cMoodBabble::cMoodBabble(cClientUnitPtr _client, iXML* _xml) : m_client(_client)
{
    GUARD_BEGIN
    if (!_client)
        throw "The mood indicator needs a client.";
    // Points into the client, so it is valid only as long as the client lives; the weak pointer
    // does not extend that.
    m_mood = &_client->getMood();
    m_face = new cPicture(_client.get());
    m_personell_icon = new cPicture(_client.get());
    m_progress = new cProgressFloat(m_face);
    if (_xml)
        loadXML(_xml);
    updateMoodIcon();
    // Shown last, because loadXML may call update, which hides face and bar while no icon bubble
    // has been set.
    m_face->cView::show();
    m_progress->cView::show();
    GUARD_END("cMoodBabble::cMoodBabble(cClientUnitPtr client, iXML* xml)")
}

cMoodBabble::~cMoodBabble() noexcept(false)
{
    GUARD_BEGIN
    // The star and the bar go with the face.
    if (m_face)
        discard(m_face, KORVANE_WHERE);
    if (m_personell_icon)
        discard(m_personell_icon, KORVANE_WHERE);
    m_face = nullptr;
    m_personell_icon = nullptr;
    m_progress = nullptr;
    m_star_icon = nullptr;
    m_client.reset();
    GUARD_END("cMoodBabble::~cMoodBabble()")
}

const std::vector<iResourcePtr>& cMoodBabble::getAvatars()
{
    return s_avatars;
}

void cMoodBabble::releaseAvatars()
{
    // Each texture's reference is given back before the list is emptied. The empty list is also
    // what makes the next loadXML fetch the textures again.
    for (iResourcePtr texture : s_avatars)
        if (texture)
            texture->release();
    s_avatars.clear();
}

void cMoodBabble::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    m_face->loadXML(_xml_doc);
    const iXML& xml = *_xml_doc;
    fromString(m_bar_offset, xml[u"pos_off_sitting_bar"]);
    fromString(m_table_offset, xml[u"pos_off_sitting_table"]);
    fromString(m_table_back_offset, xml[u"pos_off_sitting_table_back2us"]);
    fromString(m_avatar_offset, xml[u"pos_off_avatar"]);
    iXML* node = nullptr;
    if (_xml_doc->get("Avatar", node))
        m_personell_icon->loadXML(node);
    m_personell_icon->cView::hide();
    iXML* avatars = nullptr;
    iResourceManager* resources = getResourceManager();
    if (s_avatars.empty() && resources && _xml_doc->get("Avatars", avatars))
    {
        // The list gets its full size up front, so a child that cannot be read leaves a gap and
        // the later avatars keep their index.
        s_avatars.assign(avatars->getChildCount(), nullptr);
        for (UInt i = 0; i < UInt(s_avatars.size()); ++i)
            if (avatars->get(i, node))
                s_avatars[i] = resources->getTexture((*node)[u"path"].toString());
    }
    if (_xml_doc->get("MoodProgress", node))
    {
        m_progress->loadXML(node);
        update();
    }
    const cClientUnitPtr client = m_client.lock();
    if (client && client->isCelebrity())
    {
        m_star_icon = new cPicture(m_face);
        if (_xml_doc->get("StarIcon", node))
            m_star_icon->loadXML(node);
        // The layout gives the star's position and depth relative to the face, so the face's own
        // values are added once here.
        m_star_icon->setPosition(m_face->getPosition() + m_star_icon->getPosition());
        m_star_icon->setDeep(m_star_icon->getDeep() + m_face->getDeep());
    }
    GUARD_END("void cMoodBabble::loadXML(iXML* xml_doc)")
}

void cMoodBabble::update()
{
    GUARD_BEGIN
    if (!m_mood->isStopped() && !m_mood->isExhausted() && m_icon_bubble &&
        !m_icon_bubble->isAbsoluteVisible())
    {
        if (!m_face->isAbsoluteVisible())
        {
            m_face->cView::show();
            m_progress->cView::show();
        }
        updateMoodIcon();
        return;
    }
    if (m_face->isAbsoluteVisible())
    {
        m_progress->cView::hide();
        m_face->cView::hide();
    }
    // Happens once: nothing clears m_exhausted again, so the face keeps the exhausted frame even
    // if the mood's value should rise later.
    if (!m_exhausted && m_mood->isExhausted())
    {
        m_exhausted = true;
        m_face->setAnimFrame(kExhaustedFrame);
        m_progress->cView::hide();
    }
    // For an exhausted mood this brings back the face that was just hidden, unless the icon bubble
    // is on screen.
    updateMoodIcon();
    GUARD_END("void cMoodBabble::update()")
}

void cMoodBabble::updateMoodIcon()
{
    GUARD_BEGIN
    if (m_icon_bubble && m_icon_bubble->isAbsoluteVisible())
    {
        hide();
        return;
    }
    const cClientUnitPtr client = m_client.lock();
    if (!client)
        return;
    updateMoodIconPos();
    m_face->setPosition(m_position);
    // Depths are stacked from the client's own: face +0.2, bar +0.4, avatar +0.8.
    m_face->setDeep(client->getDeep() + 0.2f);
    // Levels and frames run in opposite directions: level 4 gives frame 0, level 1 gives frame 3.
    // Capping the level at 4 keeps the unsigned subtraction from wrapping round.
    const UInt frame = m_exhausted ? kExhaustedFrame : 4 - std::min<UInt>(m_mood->getMood(), 4);
    if (m_progress->getAnimFrame() != frame || m_face->getAnimFrame() != frame)
    {
        m_face->setAnimFrame(frame);
        if (frame <= 4)
            m_progress->setAnimFrame(frame);
    }
    if (!m_exhausted)
        m_progress->setValue(m_mood->getSubMoodFloat() * 10.0f);
    else
    {
        m_face->cView::show();
        m_progress->cView::hide();
    }
    m_progress->setDeep(client->getDeep() + 0.4f);
    updatePersonellIcon();
    GUARD_END("void cMoodBabble::updateMoodIcon()")
}

void cMoodBabble::updateMoodIconPos()
{
    GUARD_BEGIN
    const cClientUnitPtr client = m_client.lock();
    if (!client)
        return;
    // The client's own offset holds unless it sits at a table or the bar. At a table a positive
    // yaw selects the front offset; a yaw of 0 or less, or no view state, selects the back one.
    Vector2 offset = client->getMoodOffset();
    switch (client->getHotSpotCondition())
    {
    case HSC_Table:
    {
        const cViewState* state = client->getCurrentViewState();
        offset = state && state->getYaw() > 0.0f ? m_table_offset : m_table_back_offset;
        break;
    }
    case HSC_BarCounter:
        offset = m_bar_offset;
        break;
    default:
        break;
    }
    m_position = client->getMapPosition() + offset;
    GUARD_END("void cMoodBabble::updateMoodIconPos()")
}

void cMoodBabble::updatePersonellIcon()
{
    GUARD_BEGIN
    const cClientUnitPtr client = m_client.lock();
    if (!client)
        return;
    // Stays -1 when nobody serves the client or the staff member has another role, which hides the
    // avatar. A waiter of gender 1 gives 2 + 1 = 3.
    Int index = -1;
    if (client->isHotSpotProcessed())
        if (const cStaffUnitPtr& staff = client->getProcessingStaff())
        {
            const Int gender = staff->getStaffGender() == 1 ? 1 : 0;
            if (staff->getRole() == cStaffUnit::RST_Barista)
                index = gender;
            else if (staff->getRole() == cStaffUnit::RST_Waiter)
                index = 2 + gender;
        }
    // The size check covers a layout that lists fewer than four avatars, or none.
    if (index < 0 || std::size_t(index) >= s_avatars.size())
    {
        m_personell_icon->cView::hide();
        return;
    }
    m_personell_icon->setPicture(s_avatars[std::size_t(index)]);
    m_personell_icon->setPosition(m_position + m_avatar_offset);
    m_personell_icon->setDeep(client->getDeep() + 0.8f);
    m_personell_icon->cView::show();
    GUARD_END("void cMoodBabble::updatePersonellIcon()")
}

void cMoodBabble::hide()
{
    if (!m_face->isAbsoluteVisible())
        return;
    m_face->cView::hide();
    m_progress->cView::hide();
    m_personell_icon->cView::hide();
}

void cMoodBabble::hideMoodIcon()
{
    m_face->cView::hide();
    m_progress->cView::hide();
}

Vector2 cMoodBabble::getPosition() const
{
    return m_face->getPosition();
}

Float cMoodBabble::getDeep() const
{
    // This is the bar's depth, 0.2 above the face's after a refresh.
    return m_progress->getDeep();
}
