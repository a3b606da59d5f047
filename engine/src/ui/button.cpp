/*
 * Runs the state machine shared by all buttons: mouse events come in through static handlers,
 * become hovered, unhovered, clicked or unclicked calls, and end in setState, callbacks and
 * sounds. enabled binds the handlers and disabled unbinds them, so a button reacts only in
 * between. Each handler first asks whether the pointer may reach the button and whether
 * pointInRect hits it. Buttons with deep processing also share one set, which decides between
 * overlapping ones and must hold only those currently shown.
 */
#include "ui/button.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "graphics/i_graphics.h"
#include "resources/resource_manager.h"
#include "sound/i_sound_manager.h"
#include "ui/cursor.h"
#include "ui/modal.h"

namespace Engine
{

namespace
{

UI::VIEW_SET& deepButtons()
{
    // Shared by all buttons. showed, hid, setDeepProcessing and the destructor keep it up to date;
    // a button left in it after its destruction would be followed by isTopmostAt.
    static UI::VIEW_SET s_buttons;
    return s_buttons;
}

}  // namespace

const UI::VIEW_SET& cButtonPrototype::deepProcessingButtons()
{
    return deepButtons();
}

cButtonPrototype::cButtonPrototype(cView* _parent) : cPicture(_parent) {}

cButtonPrototype::cButtonPrototype(const cButtonPrototype& _other)
    : cPicture(_other),
      m_state(_other.m_state),
      m_click(_other.m_click),
      m_hover(_other.m_hover),
      m_unhover(_other.m_unhover),
      m_press(_other.m_press),
      m_aux(_other.m_aux),
      m_has_mask(_other.m_has_mask),
      m_sound_enabled(true),
      m_sound_on_unclick(_other.m_sound_on_unclick),
      m_inactive(_other.m_inactive)
{
    // Each button holds its own reference and releases it in its destructor, so the copy must add
    // one.
    m_click_sound = _other.m_click_sound ? _other.m_click_sound->addRef() : nullptr;
    m_hover_sound = _other.m_hover_sound ? _other.m_hover_sound->addRef() : nullptr;
    if (_other.m_has_mask)
        m_mask = _other.m_mask;
    // Goes through the setter, not the initialiser list: with the flag already set the setter
    // would return early and a visible copy would not enter the shared set.
    setDeepProcessing(_other.m_deep_processing);
}

cButtonPrototype::~cButtonPrototype() noexcept(false)
{
    // Unbinds the mouse handlers before the object goes away, since they were bound with this
    // pointer. Derived parts are already destroyed here, so the state change inside reaches only
    // the base's empty setStatePicture.
    GUARD_BEGIN
    cButtonPrototype::disabled();
    if (m_click_sound)
        m_click_sound->release();
    if (m_hover_sound)
        m_hover_sound->release();
    m_click_sound = nullptr;
    m_hover_sound = nullptr;
    deepButtons().erase(this);
    GUARD_END("cButtonPrototype::~cButtonPrototype()")
}

void cButtonPrototype::process()
{
    GUARD_BEGIN
    cPicture::process();
    GUARD_END("void cButtonPrototype::process()")
}

void cButtonPrototype::showed()
{
    cPicture::showed();
    // Together with hid this keeps hidden buttons out of the depth contest, where they would
    // otherwise block a visible button below them.
    if (m_deep_processing)
        deepButtons().insert(this);
}

void cButtonPrototype::hid()
{
    cPicture::hid();
    if (m_deep_processing)
        deepButtons().erase(this);
}

void cButtonPrototype::enabled()
{
    cView::enabled();
    if (iInput* input = getInput())
    {
        input->bind(CONTROL_MOUSE_PRESSED, &cButtonPrototype::onMousePress, this);
        input->bind(CONTROL_MOUSE_RELEASED, &cButtonPrototype::onMouseRelease, this);
        input->bindMouse(&cButtonPrototype::onMouseMove, this);
    }
    // A button enabled under the cursor is hovered without waiting for a move.
    onMouseMove(0, 0, this);
    // onMouseMove changes nothing for a button the pointer misses unless it was hovered, so a
    // button coming from BS_DISABLED or BS_NONE is brought to normal here.
    if (!UI::takesPointer(this) || !pointInRect(UI::getCursor()))
    {
        setState(BS_NORMAL);
        // setState returns early when the state is already normal, so the disabled picture is set
        // directly.
        if (m_inactive)
            setStatePicture(BS_DISABLED);
    }
}

void cButtonPrototype::disabled()
{
    GUARD_BEGIN
    cView::disabled();
    if (iInput* input = getInput())
    {
        // The handler and view pairs must match those bound in enabled.
        input->unbind(CONTROL_MOUSE_PRESSED, ControlHandler{&cButtonPrototype::onMousePress, this});
        input->unbind(CONTROL_MOUSE_RELEASED,
                      ControlHandler{&cButtonPrototype::onMouseRelease, this});
        input->unbindMouse(&cButtonPrototype::onMouseMove, this);
    }
    setState(BS_DISABLED);
    GUARD_END("void cButtonPrototype::disabled()")
}

void cButtonPrototype::setState(eButtonState _state)
{
    // An unchanged state does not show its picture again. Code that changes what a picture looks
    // like must call setStatePicture itself.
    GUARD_BEGIN
    if (_state == m_state)
        return;
    setStatePicture(m_inactive ? BS_DISABLED : _state);
    m_state = _state;
    GUARD_END("cButtonPrototype::setState")
}

void cButtonPrototype::setInactive(const Bool& _v)
{
    GUARD_BEGIN
    m_inactive = _v;
    // Only the picture changes; m_state goes on following the mouse. Switching back therefore
    // shows the state the button is really in, for example hover if the cursor is over it.
    setStatePicture(_v ? BS_DISABLED : m_state);
    GUARD_END("void cButtonPrototype::setInactive( const Bool& v )")
}

void cButtonPrototype::playSound(iResourcePtr _sound)
{
    if (!m_sound_enabled || !_sound)
        return;
    if (iSoundManager* sounds = iSoundManager::instance())
        sounds->playSoundImmediately(_sound);
}

void cButtonPrototype::clicked()
{
    // Runs when the mouse button goes down; the click callback waits for unclicked. An inactive
    // button returns without entering BS_PRESSED, so onMouseRelease later ignores it.
    GUARD_BEGIN
    if (isBlocked())
        return;
    if (m_inactive)
    {
        setStatePicture(BS_DISABLED);
        return;
    }
    if (!m_sound_on_unclick)
        playSound(m_click_sound);
    if (isAbsoluteEnabled())
    {
        setState(BS_PRESSED);
        // A press ends the hover as far as callbacks are concerned; a release inside reports hover
        // again. A release outside goes through unhovered, so the unhover callback can run twice
        // in a row.
        if (m_unhover)
            m_unhover(this);
        if (m_press)
            m_press(this);
    }
    else
    {
        setState(BS_DISABLED);
    }
    GUARD_END("void cButtonPrototype::clicked()")
}

void cButtonPrototype::unclicked()
{
    GUARD_BEGIN
    if (isBlocked())
        return;
    if (m_inactive)
    {
        setStatePicture(BS_DISABLED);
        return;
    }
    // Before the position test: the sound plays on a release outside too.
    if (m_sound_on_unclick)
        playSound(m_click_sound);
    if (!pointInRect(UI::getCursor()))
    {
        unhovered();
        return;
    }
    // The state is set before the callbacks, so a state chosen by a handler is not overwritten
    // here.
    setState(BS_HOVER);
    if (m_hover)
        m_hover(this);
    if (m_click)
        m_click(this);
    GUARD_END("void cButtonPrototype::unclicked()")
}

void cButtonPrototype::hovered()
{
    GUARD_BEGIN
    if (isBlocked())
        return;
    // The state becomes hover even for an inactive button; only its picture stays disabled.
    setState(BS_HOVER);
    if (m_inactive)
        setStatePicture(BS_DISABLED);
    if (m_hover)
        m_hover(this);
    // The callback may have changed the state.
    if (m_state == BS_HOVER)
        playSound(m_hover_sound);
    GUARD_END("void cButtonPrototype::hovered()")
}

void cButtonPrototype::unhovered()
{
    GUARD_BEGIN
    if (isBlocked())
        return;
    // Also ends a press: leaving BS_PRESSED without the click callback is how a release outside
    // cancels.
    setState(BS_NORMAL);
    if (m_unhover)
        m_unhover(this);
    if (m_inactive)
        setStatePicture(BS_DISABLED);
    GUARD_END("void cButtonPrototype::unhovered()")
}

Bool cButtonPrototype::isTopmostAt(const Vector2& _point)
{
    cButtonPrototype* best = nullptr;
    Float best_deep = -1000000.0f;
    // By creation: among equal depths the button made first wins.
    for (cView* view : deepButtons())
    {
        auto* button = static_cast<cButtonPrototype*>(view);
        // The strict comparison lets the earlier button keep a tie. With depths 1, 5 and 5 under
        // the point, the first button of depth 5 wins. If nothing is hit, best stays null and the
        // answer is false.
        if (button->getDeep() > best_deep && button->pointInRect(_point))
        {
            best = button;
            best_deep = button->getDeep();
        }
    }
    return best == this;
}

void cButtonPrototype::onMouseMove(eControl /*_control*/, Long /*_value*/, cView* _view)
{
    auto* button = static_cast<cButtonPrototype*>(_view);
    const Vector2 point = UI::getCursor();
    // Behind a modal view the pointer is nowhere over the button.
    if (!UI::takesPointer(button) || !button->pointInRect(point))
    {
        // Only a hovered button reacts to the cursor leaving. A pressed one stays pressed, which
        // is why moving out and back in before the release still clicks.
        if (button->m_state == BS_HOVER)
            button->unhovered();
        return;
    }
    if (button->m_state == BS_HOVER)
    {
        // The cursor has not left, but another button may have appeared on top or moved there, so
        // the contest is held again on each move.
        if (button->m_deep_processing && !button->isTopmostAt(point))
            button->unhovered();
        return;
    }
    if (button->m_state == BS_PRESSED)
        return;
    if (!button->m_deep_processing || button->isTopmostAt(point))
        button->hovered();
    else
        button->unhovered();
}

void cButtonPrototype::onMousePress(cView* _view)
{
    auto* button = static_cast<cButtonPrototype*>(_view);
    const Vector2 point = UI::getCursor();
    if (!UI::takesPointer(button))
        return;
    // The depth contest comes last, as it tests every button in the shared set.
    if (button->pointInRect(point) && (!button->m_deep_processing || button->isTopmostAt(point)))
        button->clicked();
}

void cButtonPrototype::onMouseRelease(cView* _view)
{
    auto* button = static_cast<cButtonPrototype*>(_view);
    // Every enabled button hears the release, wherever the cursor is; only one that took the press
    // may answer.
    if (button->m_state != BS_PRESSED)
        return;
    // A press taken before a modal view came over the button is cancelled,
    // as a release outside it is.
    if (!UI::takesPointer(button))
        button->unhovered();
    else
        button->unclicked();
}

Bool cButtonPrototype::pointInRect(const Vector2& _point)
{
    GUARD_BEGIN
    if (!isPointInside(_point))
        return false;
    if (!m_has_mask)
        return true;
    Vector2 d = _point - m_position;
    if (m_inverce_x)
        d.x = -d.x;
    if (m_inverce_y)
        d.y = -d.y;
    const Float a = m_angle * kDegToRad;
    const Float c = std::cos(a);
    const Float s = std::sin(a);
    d = Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    // Moves the origin from the centre to the top left corner: on a button 100 x 40, the centre
    // (0, 0) becomes (50, 20).
    const Vector2 local = d + m_size * 0.5f;
    const UInt width = m_mask.getWidth();
    const UInt height = m_mask.getHeight();
    if (width == 0 || height == 0 || m_size.x <= 0.0f || m_size.y <= 0.0f)
        return false;
    // Scales to the last cell index, so the far edge still lands inside the mask. With 64 columns
    // on a button 128 wide, local x 100 gives 49.2, cell 49, and x 128 gives 63. Slightly negative
    // values are raised to 0 before the conversion to unsigned.
    const Float column = std::max(0.0f, local.x * Float(width - 1) / m_size.x);
    const Float row = std::max(0.0f, local.y * Float(height - 1) / m_size.y);
    // The pick-buffer test of a mesh does not bound the point: a cell beyond
    // the mask is a miss.
    if (!(column < Float(width)) || !(row < Float(height)))
        return false;
    return m_mask.get(UInt(column), UInt(row));
    GUARD_END("Bool cButtonPrototype::pointInRect(const Vector2& pnt)")
}

void cButtonPrototype::setTextureMask(const String& _name)
{
    m_has_mask = !_name.empty();
    if (_name.empty())
        return;
    if (iGraphics* graphics = getGraphics())
        graphics->getMask(_name, m_mask);
    // The flag follows the mask's real size, so a mask without cells leaves the whole rectangle
    // clickable instead of making every point a miss.
    m_has_mask = m_mask.getWidth() > 0 && m_mask.getHeight() > 0;
}

void cButtonPrototype::setMask(const cMask& _mask)
{
    m_mask = _mask;
    m_has_mask = m_mask.getWidth() > 0 && m_mask.getHeight() > 0;
}

void cButtonPrototype::setDeepProcessing(Bool _v)
{
    if (_v == m_deep_processing)
        return;
    m_deep_processing = _v;
    // A hidden button only remembers the flag; showed adds it to the set later.
    if (!isAbsoluteVisible())
        return;
    if (_v)
        deepButtons().insert(this);
    else
        deepButtons().erase(this);
}

void cButtonPrototype::replaceSound(iResourcePtr& _slot, const String& _name)
{
    // The new sound is fetched before the old one is released, so a resource that is both does not
    // lose its last reference in between. The slot then owns the reference, which the destructor
    // gives back.
    iResourcePtr sound = getResourceManager()->getSound(_name);
    if (_slot)
        _slot->release();
    _slot = sound;
}

void cButtonPrototype::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    // Read into a local so that the change passes through the setter, which updates the shared
    // set. It starts as false, so a reload without the attribute switches deep processing off.
    Bool deep = false;
    fromString(deep, xml[u"IsDeepProcessing"]);
    setDeepProcessing(deep);
    fromString(m_sound_on_unclick, xml[u"SoundOnUnclick"]);
    setTextureMask(xml[u"texture_mask"].toString());
    iXML* sounds = nullptr;
    if (xml.get("Sounds", sounds) && sounds)
    {
        const String click = (*sounds)[u"Click"].toString();
        const String hover = (*sounds)[u"Hover"].toString();
        // An empty name keeps the sound the button already has.
        if (!click.empty())
            replaceSound(m_click_sound, click);
        if (!hover.empty())
            replaceSound(m_hover_sound, hover);
    }
    GUARD_END("void cButtonPrototype::loadXML(iXML* xml_doc)")
}

}  // namespace Engine
