/*
 * Runs the screen that takes a new player's name and turns it into the current profile. The
 * constructor makes the widgets, lays them out and then connects the callbacks; typing goes
 * through OnConfirmChar and onNameChanged, while the OK button and Enter both end in onOk. The
 * callbacks are static and find the screen through instance(), so each one checks that it still
 * exists. The Enter binding holds the screen's address and is therefore removed both on disabling
 * and on destruction.
 */
#include "profiles/new_profile.h"

#include "base/error.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "profiles/profile.h"
#include "profiles/profile_copies.h"
#include "profiles/profile_name.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/text_box.h"
#include "ui/text_button.h"

namespace Engine
{

namespace
{

constexpr eControl kEnter = 28;

// Adapts the button's callback type to onOk, which takes a plain view and ignores it.
void onOkClicked(cButtonPrototype* _button)
{
    cNewProfile::onOk(_button);
}

}  // namespace

cNewProfile::cNewProfile() : cBack(nullptr)
{
    GUARD_BEGIN
    m_ok_button = new cTextButton(this);
    m_name_box = new cTextBox(this);
    m_name_chars_text = new cTextLine(this);
    m_ok_button->setClickCallback(&onOkClicked);
    const cHeldResource<iXML> layout(getResourceManager()->getXML("UI/NewUser.xml"));
    // The widgets must exist by now, since loadXML uses their pointers unchecked. The name box's
    // callbacks are set only afterwards, so laying it out calls neither.
    loadXML(layout.get());
    m_name_box->setConfirmCharCallback(&cNewProfile::OnConfirmChar);
    m_name_box->setChangedCallback(&cNewProfile::onNameChanged);
    GUARD_END("cNewProfile::cNewProfile()")
}

cNewProfile::~cNewProfile() noexcept
{
    try
    {
        // Covers a screen destroyed while still enabled. An error has to be caught here, because
        // one leaving a noexcept destructor ends the program.
        unbindKeys();
    }
    catch (...)
    {
        ProfileCopies::logCurrentError("The new-profile screen can't unbind its key.");
    }
}

void cNewProfile::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cBack::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get("NameEdit", node) && node)
        m_name_box->loadXML(node);
    // Cleared before each lookup, so that a missing child cannot be mistaken for the node found
    // before it.
    node = nullptr;
    if (_xml_doc->get("OkButton", node) && node)
        m_ok_button->loadXML(node);
    node = nullptr;
    if (_xml_doc->get("NameCharsText", node) && node)
        m_name_chars_text->loadXML(node);
    node = nullptr;
    if (_xml_doc->get("Texts", node) && node)
    {
        const UInt count = node->getChildCount();
        for (UInt i = 0; i < count; ++i)
        {
            iXML* child = nullptr;
            if (node->get(i, child) && child)
                (new cTextLine(this))->loadXML(child);
        }
    }
    GUARD_END("void cNewProfile::loadXML(iXML* xml_doc)")
}

void cNewProfile::enabled()
{
    GUARD_BEGIN
    cBack::enabled();
    if (iInput* input = getInput())
        input->bind(kEnter, &cNewProfile::onOk, this);
    GUARD_END("void cNewProfile::enabled()")
}

void cNewProfile::disabled()
{
    GUARD_BEGIN
    cBack::disabled();
    unbindKeys();
    GUARD_END("void cNewProfile::disabled()")
}

void cNewProfile::unbindKeys()
{
    // Names the same function and object that enabled() bound, so the pair must be changed in both
    // places.
    if (iInput* input = getInput())
        input->unbind(kEnter, ControlHandler{&cNewProfile::onOk, this});
}

void cNewProfile::onOk(cView* /*_parent*/)
{
    GUARD_BEGIN
    cNewProfile* screen = instance();
    // A step calls every Enter it read, also after the first one confirmed
    // the name and disabled the screen: that one is the only confirmation.
    if (!screen || !screen->isEnabled() || screen->isNameEmpty())
        return;
    // The old profile goes first because its destructor writes the player list and the new one
    // reads that list on creation. The other way round, the old object would write its own list
    // over the one that has the new player.
    delete getProfile();
    new cProfile(screen->getName());
    // Disabled at once: a second Enter during the fade confirms nothing more.
    screen->disable();
    screen->discardTransparently();
    screen->callUserOk();
    GUARD_END("void cNewProfile::onOk(cView* _parent)")
}

Bool cNewProfile::OnConfirmChar(const char16_t& _chr)
{
    GUARD_BEGIN
    cNewProfile* screen = instance();
    // Without a screen the character is still judged, just with no box to judge it against and no
    // note to show.
    if (!screen)
        return confirmProfileNameChar(nullptr, _chr);
    const Bool accepted = confirmProfileNameChar(screen->m_name_box, _chr);
    noteRefusedNameChar(screen->m_name_chars_text, _chr, accepted);
    return accepted;
    GUARD_END("Bool cNewProfile::OnConfirmChar(const wchar_t* character)")
}

void cNewProfile::onNameChanged(cView* /*_name_box*/)
{
    GUARD_BEGIN
    cNewProfile* screen = instance();
    if (!screen)
        return;
    // The first character enables the button, further ones find it enabled and leave it alone, and
    // deleting the last one disables it again.
    if (screen->isNameEmpty())
        screen->m_ok_button->disable();
    else if (!screen->m_ok_button->isAbsoluteEnabled())
        screen->m_ok_button->enable();
    GUARD_END("void cNewProfile::onNameChanged()")
}

Bool cNewProfile::isNameEmpty() const
{
    // Nothing is trimmed, so a text made only of spaces would not count as empty.
    return m_name_box->getText().empty();
}

const WString& cNewProfile::getName() const
{
    return m_name_box->getText();
}

void cNewProfile::callUserOk()
{
    GUARD_BEGIN
    if (m_user_ok)
        m_user_ok();
    GUARD_END("void cNewProfile::callUserOk()")
}

}  // namespace Engine
