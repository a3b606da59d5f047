/*
 * Loads a list of hints and steps through it, with init putting one up and process moving on when
 * m_remaining runs out. Both share m_current_index and pass it through nextIndex, storeIndex and
 * showHint, so wrapping, saving and display stay the same for both. The constructor must make the
 * three views before loadXML lays them out, and call init last, once the hints are known. showHint
 * does not check its index, so its callers first make sure that the list is not empty.
 */
#include "hud/suggestion_manager.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "profiles/profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/control.h"
#include "ui/multiline_text.h"

using namespace Engine;

namespace
{

const char16_t* const kSuggestionKey = u"suggestion";

Float realTime()
{
    const cTimer* timer = getTimer();
    return timer ? timer->getTime() : 0.0f;
}

}  // namespace

void cSuggestionManager::sSuggestionData::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    _xml_doc->getNode(String("Text"), Text);
    _xml_doc->getNode(String("AdditionalText"), AdditionalText);
    iXML* state = nullptr;
    if (_xml_doc->get(String("State"), state) && state)
        State.loadXML(state);
    fromString(Timer, (*_xml_doc)[u"Timer"]);
    GUARD_END("void cSuggestionManager::sSuggestionData::loadXML(iXML* _xml_doc )")
}

cSuggestionManager::cSuggestionManager() : cView(nullptr)
{
    GUARD_BEGIN
    m_text = new cMultilineText(this);
    m_picture = new cControl(this);
    m_additional_text = new cMultilineText(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/Suggestions.xml")));
    loadXML(layout.get());
    init(false);
    GUARD_END("cSuggestionManager::cSuggestionManager()")
}

cSuggestionManager::~cSuggestionManager() noexcept
{
    m_hints.clear();
}

void cSuggestionManager::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    iXML* node = nullptr;
    if (_xml_doc->get(String("SuggestionTxt"), node) && node)
        m_text->loadXML(node);
    node = nullptr;
    if (_xml_doc->get(String("SuggestionPic"), node) && node)
        m_picture->loadXML(node);
    node = nullptr;
    if (_xml_doc->get(String("SuggestionAddTxt"), node) && node)
        m_additional_text->loadXML(node);
    iXML* items = nullptr;
    if (!_xml_doc->get(String("SuggestionsItems"), items) || !items)
        return;
    TAG_LIST list;
    items->get(String("Item"), list);
    // New items are added after those already held, so a second load extends the list rather than
    // replacing it.
    m_hints.reserve(m_hints.size() + list.size());
    for (iXML* item : list)
    {
        m_hints.emplace_back();
        m_hints.back().loadXML(item);
    }
    GUARD_END("void cSuggestionManager::loadXML( iXML* _xml_doc )")
}

// With 3 hints, 0 gives 1 and 2 wraps to 0; a stored 7 or -1 also gives 0.
Int cSuggestionManager::nextIndex(Int _index) const
{
    const Int next = _index + 1;
    return next >= 0 && next < Int(m_hints.size()) ? next : 0;
}

// Saves the profile at once on each change of hint. Without a profile the position lives only in
// m_current_index.
void cSuggestionManager::storeIndex(Int _index)
{
    if (cProfile* profile = getProfile())
    {
        profile->setInt(kSuggestionKey, _index);
        profile->save();
    }
}

void cSuggestionManager::showHint(Int _index)
{
    const sSuggestionData& hint = m_hints[std::size_t(_index)];
    m_text->setText(hint.Text, true);
    // Assigns only the cState part of the control, so its place and parent stay as the layout set
    // them.
    static_cast<cState&>(*m_picture) = hint.State;
    m_picture->setChanged(false);
    if (hint.AdditionalText.empty())
        m_additional_text->hide();
    else
    {
        m_additional_text->show();
        m_additional_text->setText(hint.AdditionalText, true);
    }
}

void cSuggestionManager::init(Bool _continue)
{
    GUARD_BEGIN
    if (m_hints.empty())
    {
        // Nothing to show: no text, no picture.
        m_text->hide();
        m_picture->hide();
        m_additional_text->hide();
        return;
    }
    cProfile* profile = getProfile();
    // A fresh start goes on from the profile: a stored 4 gives 5 if there is such a hint. With
    // _continue and no profile the current index stays; with _continue and an index of -1 the
    // range check below turns it into 0.
    if (!_continue)
        m_current_index = profile ? nextIndex(profile->getInt(kSuggestionKey)) : 0;
    else if (profile && m_current_index != -1)
        m_current_index = nextIndex(profile->getInt(kSuggestionKey));
    if (m_current_index < 0 || m_current_index >= Int(m_hints.size()))
        m_current_index = 0;
    if (profile)
        storeIndex(m_current_index);
    showHint(m_current_index);
    GUARD_END("void cSuggestionManager::init( Bool _continue )")
}

void cSuggestionManager::process()
{
    GUARD_BEGIN
    cView::process();
    if (m_hints.empty())
        return;
    Float elapsed = 0.0f;
    // A zero m_last_time marks the first call, which counts no time; otherwise all the time on the
    // clock so far would be taken off the hint.
    if (m_last_time != 0.0f)
        elapsed = realTime() - m_last_time;
    m_last_time = realTime();
    m_remaining -= elapsed;
    if (m_remaining > 0.0f)
        return;
    m_current_index = nextIndex(m_current_index);
    storeIndex(m_current_index);
    showHint(m_current_index);
    // Set afresh rather than added to, so an overrun is dropped. With 1 second left and a stall of
    // 20, m_remaining falls to -19, and the next hint still gets its full Timer.
    m_remaining = m_hints[std::size_t(m_current_index)].Timer;
    GUARD_END("void cSuggestionManager::process()")
}
