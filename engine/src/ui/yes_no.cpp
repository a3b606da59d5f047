/*
 * Makes the children first, then reads the layout into them and connects the buttons. Keys and
 * clicks meet in the static onYes and onNo, which climb from the button to its parent and run the
 * callback stored there. enabled() and disabled() are a pair: one locks the other view and binds
 * the keys, the other undoes both, and the destructor calls disabled() if the widget is still
 * enabled. showed() restarts the pause that process() counts down.
 */
#include "ui/yes_no.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/timer.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/multiline_text.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

namespace Engine
{

namespace
{

constexpr eControl kEscape = 1;
constexpr eControl kEnter = 28;
constexpr eControl kSpace = 57;

}  // namespace

std::span<const sButtonRow<cYesNo>> cYesNo::buttonRows()
{
    // Static, because the returned span only points at the rows and must not outlive them.
    static const sButtonRow<cYesNo> rows[] = {
        {"YesButton", &cYesNo::m_yes, &cYesNo::onYes},
        {"NoButton", &cYesNo::m_no, &cYesNo::onNo},
    };
    return rows;
}

cYesNo::cYesNo(cView* _locked, const char* _layout) : cPicture(nullptr)
{
    GUARD_BEGIN
    m_on_yes = &cYesNo::discardWidget;
    m_on_no = &cYesNo::discardWidget;
    m_locked = _locked;
    makeButtons(*this);
    m_text = new cMultilineText(this);
    const String file = _layout ? _layout : "UI/YesNo.xml";
    // The layout's file name without its folder and kind names the screen.
    const std::size_t name = file.rfind('/') + 1;
    // For "UI/YesNo.xml" the name starts at 3 and the dot is at 8, which leaves the five
    // characters "YesNo". Without a slash, npos + 1 wraps to 0 and the name starts at the front.
    m_screen = file.substr(name, file.rfind('.') - name);
    const cHeldResource<iXML> layout(getResourceManager()->getXML(file));
    loadXML(layout.get());
    connectButtons(*this);
    GUARD_END("cYesNo::cYesNo(cView* _parent, const char* _xml_name)")
}

cYesNo::~cYesNo() noexcept(false)
{
    // disabled() calls into m_locked, so a locked view must still be alive here.
    GUARD_BEGIN
    if (isAbsoluteEnabled())
        cYesNo::disabled();
    GUARD_END("cYesNo::~cYesNo()")
}

void cYesNo::discardWidget(cView* _widget)
{
    discard(_widget, KORVANE_WHERE);
}

void cYesNo::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    iXML* node = nullptr;
    if (xml.get("Background", node) && node)
        cPicture::loadXML(node);
    fromString(m_pause_yes, xml[u"PauseYes"]);
    loadButtons(*this, _xml_doc);
    loadChild(_xml_doc, "Text", m_text);
    GUARD_END("void cYesNo::loadXML(iXML* xml_doc)")
}

void cYesNo::setOnYes(onSelect _fun)
{
    // Never left null: onYes calls it without a check.
    m_on_yes = _fun ? _fun : &cYesNo::discardWidget;
}

void cYesNo::setOnNo(onSelect _fun)
{
    m_on_no = _fun ? _fun : &cYesNo::discardWidget;
}

void cYesNo::setText(const WString& _text)
{
    GUARD_BEGIN
    m_text->setText(_text, true);
    GUARD_END("void cYesNo::setText(const WString& _text)")
}

void cYesNo::onYes(cView* _self)
{
    GUARD_BEGIN
    auto* widget = static_cast<cYesNo*>(_self->getParent());
    // The input collects every handler of a step before it calls any: an
    // answer after the one that closed the widget finds it closed.
    if (widget->isOpen())
        widget->m_on_yes(widget);
    GUARD_END("void cYesNo::onYes(cView* _self)")
}

void cYesNo::onNo(cView* _self)
{
    GUARD_BEGIN
    auto* widget = static_cast<cYesNo*>(_self->getParent());
    if (widget->isOpen())
        widget->m_on_no(widget);
    GUARD_END("void cYesNo::onNo(cView* _self)")
}

void cYesNo::enabled()
{
    GUARD_BEGIN
    cPicture::enabled();
    if (m_locked)
        m_locked->disable();
    if (iInput* input = getInput())
    {
        // The button goes along as the sender, since onYes finds the widget through its parent.
        input->bind(kEnter, &cYesNo::onYes, m_yes);
        input->bind(kSpace, &cYesNo::onYes, m_yes);
        input->bind(kEscape, &cYesNo::onNo, m_no);
    }
    GUARD_END("void cYesNo::enabled()")
}

void cYesNo::disabled()
{
    GUARD_BEGIN
    cPicture::disabled();
    if (m_locked)
        m_locked->enable();
    if (iInput* input = getInput())
    {
        input->unbind(kEnter, ControlHandler{&cYesNo::onYes, m_yes});
        input->unbind(kSpace, ControlHandler{&cYesNo::onYes, m_yes});
        input->unbind(kEscape, ControlHandler{&cYesNo::onNo, m_no});
    }
    GUARD_END("void cYesNo::disabled()")
}

void cYesNo::showed()
{
    GUARD_BEGIN
    cPicture::showed();
    m_pause_left = m_pause_yes;
    writeLogLine(u"game", "Buttons shown: " + m_screen + ": " + describeButtons(*this));
    GUARD_END("void cYesNo::showed()")
}

void cYesNo::process()
{
    GUARD_BEGIN
    cPicture::process();
    // If the locked view has been enabled again meanwhile, the lock is renewed on the next frame.
    if (m_locked && m_locked->isAbsoluteEnabled())
        m_locked->disable();
    if (m_pause_yes != 0.0f)
    {
        m_pause_left -= getFrameDt();
        // With PauseYes 2 and frames of 0.5 s the rest goes 1.5, 1, 0.5, 0; zero still counts as
        // waiting, so the fifth frame enables the button.
        if (m_pause_left < 0.0f)
        {
            m_pause_left = -0.1f;
            m_yes->enable();
        }
        else
        {
            m_yes->disable();
        }
    }
    GUARD_END("void cYesNo::process()")
}

}  // namespace Engine
