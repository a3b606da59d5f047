/*
 * Builds a page of text lines from the layout and closes it through one static handler, onOk,
 * shared by the button and two keys. The constructor creates the button, loads the layout and then
 * connects the button. The enabled and disabled hooks bind and release the keys through bindKeys,
 * whose flag keeps the two in step.
 */
#include "dialogs/credits.h"

#include "base/error.h"
#include "base/log.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

std::span<const sButtonRow<cCredits>> cCredits::buttonRows()
{
    static const sButtonRow<cCredits> rows[] = {
        {"ReturnButton", &cCredits::m_return, &cCredits::onOk},
    };
    return rows;
}

cCredits::cCredits() : cBack(nullptr)
{
    GUARD_BEGIN
    makeButtons(*this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML("UI/Credits.xml"));
    loadXML(layout.get());
    connectButtons(*this);
    // Its layout shows it: the button stands where the log tells.
    writeLogLine(u"game", "Buttons shown: Credits: " + describeButtons(*this));
    GUARD_END("cCredits::cCredits()")
}

cCredits::~cCredits() noexcept
{
    // The view base runs no hook when it is deleted.
    bindKeys(false);
}

void cCredits::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    loadButtons(*this, _xml_doc);
    iXML* texts = nullptr;
    // A layout without "Texts" still gives a working screen, with the button and no lines.
    if (!_xml_doc->get(String("Texts"), texts) || !texts)
        return;
    iXML* line_xml = nullptr;
    // Walks the children by index until get finds none.
    for (UInt i = 0; texts->get(i, line_xml, nullptr); ++i)
    {
        auto* line = new cTextLine(this);
        line->loadXML(line_xml);
        m_back_views.insert(line);
    }
    GUARD_END("void cCredits::loadXML(iXML *xml_doc)")
}

cCredits* cCredits::setOnCloseCallback(fCloseCallback _callback)
{
    m_on_close = _callback;
    return this;
}

void cCredits::onOk(cView* /*_sender*/)
{
    GUARD_BEGIN
    cCredits* credits = getCredits();
    // Closed already: it is disabled and on its way out.
    if (!credits || credits->isDiscarding() || !credits->isAbsoluteEnabled())
        return;
    // Comes before the callback, so that a further press during the fade is stopped by the check
    // above.
    credits->discardTransparently();
    if (credits->m_on_close)
        credits->m_on_close(credits);
    GUARD_END("void cCredits::onOk(cView*)")
}

void cCredits::bindKeys(Bool _bind)
{
    iInput* input = getInput();
    // Repeated calls change nothing, so the destructor may follow disabled. Without an input the
    // flag is left alone, and a later call can still bind.
    if (!input || _bind == m_keys_bound)
        return;
    if (_bind)
    {
        input->bind(kEscapeKey, &cCredits::onOk, m_return);
        input->bind(kEnterKey, &cCredits::onOk, m_return);
    }
    else
    {
        // Names the same handler and button that were bound, so that only this screen's binding is
        // meant.
        input->unbind(kEscapeKey, ControlHandler{&cCredits::onOk, m_return});
        input->unbind(kEnterKey, ControlHandler{&cCredits::onOk, m_return});
    }
    m_keys_bound = _bind;
}

void cCredits::enabled()
{
    GUARD_BEGIN
    cBack::enabled();
    bindKeys(true);
    GUARD_END("void cCredits::enabled()")
}

void cCredits::disabled()
{
    GUARD_BEGIN
    cBack::disabled();
    bindKeys(false);
    GUARD_END("void cCredits::disabled()")
}
