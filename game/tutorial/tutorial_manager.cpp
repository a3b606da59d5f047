/*
 * Decides whether a requested help tip may come up now and opens its view. Construction reads the
 * tip records from XML, then the player's stored done states. After that, process() runs down the
 * delays of requested tips, while checkAndShow() applies the rules in turn and hands over to one
 * of three run methods. These build a view, start it and only then store it in m_active_view, the
 * pointer that keeps a second tip from opening. The delay links the two paths: checkAndShow()
 * marks a tip as requested, process() counts, and a later checkAndShow() call shows it.
 */
#include "tutorial/tutorial_manager.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/timer.h"
#include "files/xml.h"
#include "level/game.h"
#include "profiles/profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_kinds.h"
#include "tutorial/help_tips.h"
#include "ui/picture.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

// Where a tip came up: the point it was placed at and, for a pointing tip,
// where its arrow rests. The log is only a record: one that cannot be
// written must not keep the tip back.
void logTipShown(Int _tip, cCommonHelpTip* _view)
{
    try
    {
        cLogManager* logs = getLogManager();
        if (!logs || !_view)
            return;
        cLog* log = logs->getLog(u"game", false, true);
        if (const auto* arrow = dynamic_cast<cArrowHelpTip*>(_view))
        {
            const Vector2 at = arrow->getTargetPoint();
            // Without an arrow picture the target point is logged twice, so the line keeps its
            // four coordinates.
            const Vector2 rest = arrow->getArrow() ? arrow->getArrow()->getPosition() : at;
            log->printf("Tip %d shown at %.0f %.0f, arrow at %.0f %.0f\n", _tip, Double(at.x),
                        Double(at.y), Double(rest.x), Double(rest.y));
        }
        else
        {
            const Vector2 at = _view->getImage() ? _view->getImage()->getPosition() : Vector2();
            log->printf("Tip %d shown at %.0f %.0f\n", _tip, Double(at.x), Double(at.y));
        }
    }
    catch (...)
    {
    }
}

// The tips that may show while the player carries a product: the ones that
// tell what to do with it.
Bool allowedWithProduct(eTips _tip)
{
    switch (_tip)
    {
        case TIP04_COFFEE_TAKEN:
        case TIP06_CAKE_TAKEN:
        case TIP08_DUSTBIN:
        case TIP13_LARDER:
        case TIP24_SYRUP_MACHINE:
        case TIP25_CARAMEL_ESPRESSO_SERVE:
        case TIP30_WAITER_TABLE:
        case TIP36_ICECREAM_BOX:
            return true;
        default:
            return false;
    }
}

// The number in the attribute; an absent or empty one leaves the value.
template <class T>
void readNumber(iXML* _node, const char16_t* _name, T& _value)
{
    const WString& text = (*_node)[_name];
    if (!text.empty())
        fromString(_value, text);
}

// A new tip view until it has started: a view whose layout or start failed
// is not left on screen with no tip behind it.
class cViewOnTrial
{
public:
    explicit cViewOnTrial(cCommonHelpTip* _view) : m_view(_view) {}
    ~cViewOnTrial()
    {
        if (!m_view)
            return;
        // This also runs while an exception from the view's start is unwinding; a second one
        // leaving the destructor would end the program.
        try
        {
            discard(m_view, KORVANE_WHERE);
        }
        catch (...)
        {
        }
    }
    cViewOnTrial(const cViewOnTrial&) = delete;
    cViewOnTrial& operator=(const cViewOnTrial&) = delete;
    // Gives the view up to the caller: with m_view null the destructor has nothing to discard.
    // Call it last, once nothing that can throw remains.
    cCommonHelpTip* keep()
    {
        cCommonHelpTip* view = m_view;
        m_view = nullptr;
        return view;
    }

private:
    cCommonHelpTip* m_view;
};

}  // namespace

void cTutorialManager::sTipData::loadXML(Int _index, iXML* _node)
{
    GUARD_BEGIN
    index = _index;
    iXML* text_node = nullptr;
    if (_node->get("Text", text_node) && text_node)
        text = text_node->getValueWString();
    readNumber(_node, u"Center", center);
    readNumber(_node, u"TextMult", text_mult);
    readNumber(_node, u"TextInterlinear", interlinear);
    readNumber(_node, u"Timer", timer);
    // Stays -1 when the attribute is absent, which the range test below turns into "no
    // prerequisite". The same test keeps a number outside the tip list from becoming an index into
    // m_done later.
    Int before = -1;
    readNumber(_node, u"Previous", before);
    if (before >= 0 && before < kTipsCount)
        previous.push_back(eTips(before));
    // Has to follow the reading of Timer. A record with Timer 3 starts with countdown 3; one
    // without it starts at 0 and can show on its first passing request.
    countdown = timer;
    GUARD_END("cTutorialManager::sTipData::loadXML")
}

cTutorialManager::cTutorialManager() : cView(nullptr)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw String("no resource manager for Tutorial/Tutorial.xml");
    {
        cHeldResource<iXML> data(resources->getXML("Tutorial/Tutorial.xml"));
        loadXML(data.get());
    }
    // Only the player's own profile counts here. Tips done by others on this machine stay open
    // until checkAndShow() meets them with m_hide_seen_tips set.
    for (Int tip = 0; tip < kTipsCount; ++tip)
        m_done[std::size_t(tip)] = getProfileData(eTips(tip)) ? 2 : 0;
    m_hide_seen_tips = cProfile::getBoolProperty(u"HideSeenTips");
    GUARD_END("cTutorialManager::cTutorialManager")
}

cTutorialManager::~cTutorialManager() noexcept
{
    // The view outlives the manager in the view tree; it must not stay on
    // screen with nobody to close it.
    if (!m_active_view)
        return;
    // The destructor is noexcept, so an exception from hiding or discarding the view must end
    // here.
    try
    {
        dropActiveView();
    }
    catch (...)
    {
        m_active_view = nullptr;
    }
}

void cTutorialManager::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        throw String("Tutorial/Tutorial.xml: no document");
    cView::loadXML(_xml_doc);
    iXML* tips = nullptr;
    if (!_xml_doc->get("Tips", tips) || !tips)
        return;
    // Records are fetched by the tip's number, so the order of the elements under Tips has to
    // match eTips. A tip without an element keeps its defaults: index -1, empty text and no delay.
    for (Int tip = 0; tip < kTipsCount; ++tip)
    {
        iXML* node = nullptr;
        if (tips->get(UInt(tip), node) && node)
            m_tips[std::size_t(tip)].loadXML(tip, node);
    }
    GUARD_END("void cTutorialManager::loadXML(iXML* xml_doc)")
}

void cTutorialManager::process()
{
    GUARD_BEGIN
    const Float dt = getFrameDt();
    // Delays stand still while the tip on screen points at a control; a tip without one lets them
    // run on.
    if (getPointed())
        return;
    for (sTipData& tip : m_tips)
        if (tip.requested)
        {
            // With 0.5 s left and frames of 0.2 s the countdown goes 0.3, 0.1, then -0.1, which is
            // set to 0. Zero is what checkAndShow() takes as run out.
            tip.countdown -= dt;
            if (tip.countdown < 0.0f)
                tip.countdown = 0.0f;
        }
    GUARD_END("void cTutorialManager::process()")
}

Bool cTutorialManager::checkAndShow(eTips _tip, Int _type, Bool _pause, cControl* _pointed,
                                    const Vector2& _position, Bool _follow)
{
    GUARD_BEGIN
    if (!m_enabled)
        return false;
    cGame* game = getGame();
    if (game)
    {
        // Checked before anything is marked, so a request made with full hands neither starts the
        // countdown nor completes the tip.
        const cPlayerUnitPtr player = game->getPlayerUnit();
        if (player && player->getHoldingProduct() && !allowedWithProduct(_tip))
            return false;
        if (game->getCapturedStaff())
            return false;
    }
    // Completing the tip, rather than just refusing it, lets tips that name it as their
    // prerequisite come up.
    if (m_hide_seen_tips && isGlobalDone(_tip))
    {
        setDone(_tip);
        return false;
    }
    if (m_done[std::size_t(_tip)] != 0 || isTipActive())
        return false;
    sTipData& data = m_tips[std::size_t(_tip)];
    for (eTips before : data.previous)
        if (!isDone(before))
            return false;
    if (data.show_condition && !data.show_condition(_pointed))
        return false;
    // The player has already done what the tip would ask for, so it is completed unseen.
    if (data.done_test && data.done_test(_pointed))
    {
        setDone(_tip);
        return false;
    }
    // Reached only when all the tests above pass. A tip with a delay of 2 s returns false here on
    // its first call, process() counts it down, and a later call that passes the tests again goes
    // on to show it. Without a delay the same call continues.
    data.requested = true;
    if (data.countdown > 0.0f)
        return false;
    // setDone() and cancelActiveTip() look at m_paused_by_tip to know that the pause is theirs to
    // lift.
    if (_pause)
    {
        m_pausing_tip = _tip;
        if (game)
            game->pause();
        m_paused_by_tip = true;
    }
    switch (_type)
    {
        case TT_Common:
            runCommonHelpTip(_tip);
            break;
        case TT_Arrow:
            runArrowHelpTip(_tip, _pointed, _position, _follow);
            break;
        case TT_Action:
            runActionTip(_tip, _pointed, _position, true);
            break;
        default:
            throw String("cTutorialManager::checkAndShow(): unknown type of tip: ") + String(_type);
    }
    logTipShown(_tip, m_active_view);
    return true;
    GUARD_END("cTutorialManager::checkAndShow")
}

void cTutorialManager::runCommonHelpTip(eTips _tip)
{
    GUARD_BEGIN
    const sTipData& data = m_tips[std::size_t(_tip)];
    auto* view = new cCommonHelpTip(nullptr);
    // Guards the view until keep(): if the layout or the start throws, the view is discarded and
    // m_active_view stays null, so later requests are not blocked.
    cViewOnTrial trial(view);
    view->loadXML();
    view->setTextMultiplier(data.text_mult);
    view->setTextInterlinear(data.interlinear);
    // getActiveTipIndex() asks the view for this number, so closing the tip depends on it being
    // set.
    view->setTipIndex(_tip);
    view->startup(data.center, data.text);
    m_active_view = trial.keep();
    GUARD_END("cTutorialManager::runCommonHelpTip")
}

void cTutorialManager::runArrowHelpTip(eTips _tip, cControl* _pointed, const Vector2& _position,
                                       Bool _follow)
{
    GUARD_BEGIN
    const sTipData& data = m_tips[std::size_t(_tip)];
    auto* view = new cArrowHelpTip(nullptr);
    cViewOnTrial trial(view);
    view->loadXML();
    view->setTextMultiplier(data.text_mult);
    view->setTextInterlinear(data.interlinear);
    view->setTipIndex(_tip);
    // A zero position is replaced by the tip's center only when there is no control. With center
    // (400, 300): no control and (0, 0) gives (400, 300); a control and (0, 0) stays (0, 0).
    const Vector2 place = (_pointed || _position.lengthSquared() != 0.0f) ? _position : data.center;
    view->startup(data.text, _pointed, place, _follow);
    m_active_view = trial.keep();
    GUARD_END("cTutorialManager::runArrowHelpTip")
}

void cTutorialManager::runActionTip(eTips _tip, cControl* _pointed, const Vector2& _position,
                                    Bool /*_follow*/)
{
    GUARD_BEGIN
    const sTipData& data = m_tips[std::size_t(_tip)];
    auto* view = new cActionTip(nullptr);
    cViewOnTrial trial(view);
    view->loadXML();
    view->setTextMultiplier(data.text_mult);
    view->setTextInterlinear(data.interlinear);
    view->setTipIndex(_tip);
    // Unlike the arrow tip, a zero position means the center even when a control is given. The
    // last argument tells the view which of the two it got.
    if (_position == Vector2(0.0f, 0.0f))
        view->startup(data.text, _pointed, data.done_test, data.center, true);
    else
        view->startup(data.text, _pointed, data.done_test, _position, false);
    m_active_view = trial.keep();
    GUARD_END("cTutorialManager::runActionTip")
}
