/*
 * Shows one medal, picked from the layout by its position, for a set number of seconds. The end of
 * the inherited fade-in calls onAlphaShow, which arms the timer; process counts it down each
 * frame, then starts the fade-out and calls the finish callback once.
 */
#include "frontend/medal.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

cMedal::cMedal(cView* _parent, Int _index) : cAlphaBack(_parent), m_index(_index)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/Medal.xml"));
    loadXML(layout.get());
    GUARD_END("\"cMedal::cMedal(cView* _parent)\"")
}

cMedal::~cMedal() noexcept(false) {}

void cMedal::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* medals = nullptr;
    if (!_xml_doc || !_xml_doc->get("Medals", medals) || !medals)
        throw "There is no 'Medals' node.";
    iXML* medal = nullptr;
    if (m_index < 0 || !medals->get(UInt(m_index), medal) || !medal)
        throw "Invalid count of the 'Medal' node.";
    cAlphaBack::loadXML(medal);
    // The time is read from the document's root, not from the medal's own node, so every medal of
    // the layout is held equally long.
    fromString(m_show_time, (*_xml_doc)[u"show_time"]);
    GUARD_END("\"void cMedal::loadXML( iXML *xml_doc )\"")
}

void cMedal::onAlphaShow()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaShow();
    m_timer = m_show_time;
    // A timer of 0 means that no hold is running. A configured 0 is therefore raised slightly, or
    // process would never start the fade-out.
    if (m_timer == 0.0f)
        m_timer = 0.0001f;
    GUARD_END("\"void cMedal::onAlphaShow()\"")
}

void cMedal::process()
{
    GUARD_BEGIN
    // The hold counts from the frame after the fade-in's end, so that a hold
    // of 0 still shows the medal fully for that one frame.
    const Bool holding = m_timer > 0.0f;
    cAlphaBack::process();
    if (holding)
    {
        m_timer -= getFrameDt();
        if (m_timer <= 0.0f)
        {
            m_timer = 0.0f;
            alphaDiscard();
            if (m_on_finish)
                m_on_finish(this);
        }
    }
    GUARD_END("\"void cMedal::process()\"")
}
