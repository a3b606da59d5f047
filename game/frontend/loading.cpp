/*
 * Creates two child controls, fills them from the layout resource, then lets successive frame
 * steps first note that the view is opaque and later run the stored function.
 */
#include "frontend/loading.h"

#include "base/error.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/picture.h"
#include "ui/text_line.h"

using namespace Engine;

cLoading::cLoading(cView* _parent) : cView(_parent)
{
    // Both children must exist before loadXML, which writes through their pointers unchecked.
    m_picture = new cPicture(this);
    m_text_line = new cTextLine(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("ui/Loading.xml"));
    loadXML(layout.get());
}

cLoading::~cLoading() noexcept {}

void cLoading::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* node = nullptr;
    if (_xml_doc && _xml_doc->get("Back", node) && node)
        m_picture->loadXML(node);
    // Cleared so that a missing "Text" can't pick up the node found for "Back".
    node = nullptr;
    if (_xml_doc && _xml_doc->get("Text", node) && node)
        m_text_line->loadXML(node);
    GUARD_END("void cLoading::loadXML(iXML* xml_doc)")
}

void cLoading::process()
{
    // Readiness outlasts a missing function: one stored late runs on the next step.
    if (m_ready && m_callback)
    {
        GUARD_BEGIN
        m_callback();
        GUARD_END("void cLoading::process()")
        m_callback = nullptr;
        // A further function waits for a new opaque check, so it runs two steps later at the
        // earliest.
        m_ready = false;
    }
    // A fade-in ends a little past 1: fully shown is at least 1 with no fade
    // running, or a faded-in view would never call.
    else if (!isChangingTransparency() && getTranparency() >= 1.0f)
    {
        m_ready = true;
    }
}

void cLoading::hid()
{
    cView::hid();
}
