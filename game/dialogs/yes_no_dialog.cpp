#include "dialogs/yes_no_dialog.h"

#include "base/error.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"

using namespace Engine;

cYesNoDialog::cYesNoDialog(cView* _parent, const String& _xml_name) : cAlphaBack(_parent)
{
    GUARD_BEGIN
    m_yes = new cTextButton(this);
    m_no = new cTextButton(this);
    m_text = new cMultilineText(this);
    m_yes->setClickCallback(&cYesNoDialog::s_onYes);
    m_no->setClickCallback(&cYesNoDialog::s_onNo);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(
        resources->getXML(_xml_name.empty() ? String("UI/YesNoFrame.xml") : _xml_name));
    loadXML(layout.get());
    GUARD_END("cYesNoDialog::cYesNoDialog( cView* _parent, String xml_name )")
}

cYesNoDialog::~cYesNoDialog() noexcept(false) = default;

void cYesNoDialog::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get(String("YesButton"), node) && node)
        m_yes->loadXML(node);
    node = nullptr;
    if (_xml_doc->get(String("NoButton"), node) && node)
        m_no->loadXML(node);
    node = nullptr;
    if (_xml_doc->get(String("Text"), node) && node)
        m_text->loadXML(node);
    GUARD_END("void cYesNoDialog::loadXML( iXML* xml_doc )")
}

void cYesNoDialog::alphaShow()
{
    setButtonsInactive(false);
    cAlphaBack::alphaShow();
}

void cYesNoDialog::onAlphaShow()
{
    GUARD_BEGIN
    m_text->setText(m_message, true);
    GUARD_END("void cYesNoDialog::onAlphaShow()")
}

void cYesNoDialog::alphaHide()
{
    setButtonsInactive(true);
    cAlphaBack::alphaHide();
}

void cYesNoDialog::setButtonsInactive(Bool _inactive)
{
    m_yes->setInactive(_inactive);
    m_no->setInactive(_inactive);
}

void cYesNoDialog::answerYes()
{
    GUARD_BEGIN
    onYesClicked();
    if (m_on_yes)
        m_on_yes(this);
    GUARD_END("void cYesNoDialog::answerYes()")
}

void cYesNoDialog::answerNo()
{
    GUARD_BEGIN
    onNoClicked();
    if (m_on_no)
        m_on_no(this);
    GUARD_END("void cYesNoDialog::answerNo()")
}

void cYesNoDialog::s_onYes(cButtonPrototype* _button)
{
    if (auto* dialog = dynamic_cast<cYesNoDialog*>(_button->getParent()))
        dialog->answerYes();
}

void cYesNoDialog::s_onNo(cButtonPrototype* _button)
{
    if (auto* dialog = dynamic_cast<cYesNoDialog*>(_button->getParent()))
        dialog->answerNo();
}
