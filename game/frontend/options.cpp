#include "frontend/options.h"

#include "base/error.h"
#include "base/log.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1, kEnterKey = 28;

}  // namespace

cOptions::cOptions() : cBack(nullptr)
{
    GUARD_BEGIN
    m_ok = new cTextButton(this);
    m_ok->setClickCallback([](cButtonPrototype* _b) { s_onOk(_b); });
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/Options.xml"));
    loadXML(layout.get());
    hide();
    disable();
    GUARD_END("cOptions::cOptions()")
}

cOptions::~cOptions() noexcept
{
    try
    {
        bindKeys(false);
    }
    catch (...)
    {
        // The keys go with the input service anyway.
    }
}

void cOptions::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc && _xml_doc->get("OkBtn", node) && node)
        m_ok->loadXML(node);
    GUARD_END("void cOptions::loadXML( iXML* xml_doc )")
}

void cOptions::bindKeys(Bool _bind)
{
    iInput* input = getInput();
    if (!input || _bind == m_keys_bound)
        return;
    if (_bind)
    {
        input->bind(kEscapeKey, &cOptions::s_onOk, m_ok);
        input->bind(kEnterKey, &cOptions::s_onOk, m_ok);
    }
    else
    {
        input->unbind(kEscapeKey, ControlHandler{&cOptions::s_onOk, m_ok});
        input->unbind(kEnterKey, ControlHandler{&cOptions::s_onOk, m_ok});
    }
    m_keys_bound = _bind;
}

void cOptions::enabled()
{
    cBack::enabled();
    bindKeys(true);
}

void cOptions::disabled()
{
    cBack::disabled();
    bindKeys(false);
}

void cOptions::onOk()
{
    GUARD_BEGIN
    if (!m_on_close)
    {
        writeLogLine(u"error", "cOptions::onOk(): handler is not specified");
        return;
    }
    // The callback disposes of the screen: its keys go first.
    disable();
    m_on_close(this);
    GUARD_END("void cOptions::onOk()")
}

void cOptions::s_onOk(cView* _btn)
{
    if (cOptions* options = getOptions())
        if (!_btn || _btn->getParent() == options)
            options->onOk();
}
