/*
 * Plays one numbered comics: scenes of texts, captions, pictures and camera keys built from an XML
 * layout. The constructor loads every scene, showComics() brings the view up, and process() then
 * plays the current scene frame by frame along m_scene_time. Next speeds up the shared timer until
 * process() reaches the next caption's start time, or moves to the next scene when no caption is
 * left. nextScene() only asks for a change of scene; process() makes it once the fade has
 * finished. Skip and the end of the last scene both lead to finish(), which restores the timer,
 * records the comics as seen and gives the level back.
 */
#include "frontend/comics.h"

#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/timer.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

const char* const kLayout = "Comics/Comics.xml";
// The speed of Next's fast-forward to the next caption.
constexpr Float kFastForward = 100.0f;

// Names in the layout count from 1: numbered("t", 3) gives "t3".
String numbered(const char* _name, UInt _n)
{
    return String(_name) + std::to_string(_n);
}

// The named child, which the data must have.
iXML* child(iXML* _node, const String& _name)
{
    // Never answers null: a null node, a missing name and a null child all throw, so callers use
    // the result unchecked.
    iXML* found = nullptr;
    if (!_node || !_node->get(_name, found) || !found)
        throw String(kLayout) + " has no '" + _name + "'";
    return found;
}

// Items "<prefix>1" .. "<prefix>count" of a group, each a new child of the
// comics; the latest end of their stays is kept.
template <class T>
void loadItems(cComics* _comics, iXML* _group, const char* _prefix, std::vector<T*>& _items,
               Float& _latest_end)
{
    // The node count sets how many names are asked for, so the numbers must run without a gap:
    // with "t1" and "t3" alone, the search for "t2" throws.
    const UInt count = _group->getNodeCount();
    for (UInt j = 1; j <= count; ++j)
    {
        T* item = new T(_comics);
        _items.push_back(item);
        item->loadXML(child(_group, numbered(_prefix, j)));
        _latest_end = std::max(_latest_end, item->getTimeShow() + item->getTimeShowing());
    }
}

// _from + (_to - _from) * _k.
Vector2 towards(const Vector2& _from, const Vector2& _to, Float _k)
{
    return Vector2(_from.x + (_to.x - _from.x) * _k, _from.y + (_to.y - _from.y) * _k);
}

// The timer is shared, so a speed set here lasts until it is set again; each path out of the
// fast-forward has to put 1 back. Does nothing when there is no timer.
void setTimerSpeed(Float _speed)
{
    if (cTimer* timer = getTimer())
        timer->setSpeed(_speed);
}

}  // namespace

// Only the position is reset first. A missing "time" or "scale" keeps the value already in the
// object, which loadScene() uses to carry settings from one key to the next.
void cCameraProperty::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    pos = Vector2(0.0f, 0.0f);
    if (!_xml_doc)
        return;
    const WString& position = (*_xml_doc)[u"pos"];
    if (!position.empty())
        fromString(pos, position);
    const WString& at = (*_xml_doc)[u"time"];
    if (!at.empty())
        fromString(time, at);
    const WString& zoom = (*_xml_doc)[u"scale"];
    if (!zoom.empty())
        fromString(scale, zoom);
    GUARD_END("void cCameraProperty::loadXML(iXML *xml_doc)")
}

std::span<const sButtonRow<cComics>> cComics::buttonRows()
{
    // Static, because the returned span only points at the rows and must stay valid after the
    // call.
    static const sButtonRow<cComics> rows[] = {
        {"NextButton", &cComics::m_next_button, &cComics::onNextButton},
        {"SkipButton", &cComics::m_skip_button, &cComics::onSkipButton},
    };
    return rows;
}

cComics::cComics(cView* _game, Int _number) : cBack(nullptr), m_game(_game), m_number(_number)
{
    GUARD_BEGIN
    makeButtons(*this);
    connectButtons(*this);
    // Made before loadXML(), which reads the fade's settings and depth through this pointer.
    m_fade = new cFadeEffect(1.0f);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML(kLayout));
    // The destructor does not run for an object whose constructor throws, so the fade has to be
    // deleted here.
    try
    {
        loadXML(layout.get());
    }
    catch (...)
    {
        // The fade is no child: refused data must not leave it on screen.
        delete m_fade;
        m_fade = nullptr;
        throw;
    }
    writeLogLine(u"game", "Buttons shown: Comics: " + describeButtons(*this));
    GUARD_END("cComics::cComics(cView *_parent)")
}

cComics::~cComics() noexcept
{
    // Next's fast-forward must not outlive the comics.
    setTimerSpeed(1.0f);
    // The destructor is noexcept: an exception leaving it would end the program.
    try
    {
        delete m_fade;
    }
    catch (...)
    {
        // The fade goes with the comics in any case.
    }
}

void cComics::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    loadButtons(*this, _xml_doc);
    iXML* node = nullptr;
    if (_xml_doc && _xml_doc->get(String("Fade"), node) && node)
        m_fade->loadXML(node);
    m_fade_deep = m_fade->getDeep();

    iXML* comics = child(_xml_doc, numbered("Comics", UInt(m_number)));
    m_scenes.assign(comics->getNodeCount(), sComicsScene());
    for (UInt i = 1; i <= m_scenes.size(); ++i)
        loadScene(child(comics, numbered("Scene", i)), m_scenes[i - 1]);
    // Having at least one scene is what lets the next line, and process() later, index m_scenes
    // without a check.
    if (m_scenes.empty())
        throw "Comics scenes not found";
    // A working copy: process() removes times from it as they pass, while the scene keeps its own
    // list.
    m_stop_times = m_scenes[0].stop_times;
    GUARD_END("void cComics::loadXML(iXML *xml_doc)")
}

void cComics::loadScene(iXML* _scene_xml, sComicsScene& _scene)
{
    // The latest moment at which an item's stay ends or a camera key is due. With a caption shown
    // at 4 for 3 seconds and the last key at 5, it is 7, and the closing key is put there.
    Float latest_end = 0.0f;
    iXML* group = nullptr;
    if (_scene_xml->get(String("Texts"), group) && group)
        loadItems(this, group, "t", _scene.texts, latest_end);
    if (_scene_xml->get(String("MultilineTexts"), group) && group)
    {
        loadItems(this, group, "t", _scene.multiline_texts, latest_end);
        for (auto* caption : _scene.multiline_texts)
            _scene.stop_times.push_back(caption->getTimeShow());
    }
    if (_scene_xml->get(String("Pictures"), group) && group)
        loadItems(this, group, "p", _scene.pictures, latest_end);

    // One object is reused for all keys, so a key without a scale takes the previous key's, while
    // one without a position goes to (0, 0).
    cCameraProperty key;
    if (_scene_xml->get(String("Cameras"), group) && group)
    {
        const UInt count = group->getNodeCount();
        // Together with the default key in the other branch, this keeps the camera list from being
        // empty, as back() below and moveCamera() need.
        if (count == 0)
            throw String(kLayout) + " has an empty 'Cameras'";
        for (UInt k = 1; k <= count; ++k)
        {
            key.loadXML(child(group, numbered("p", k)));
            _scene.cameras.push_back(key);
            latest_end = std::max(latest_end, key.time);
        }
    }
    else
        _scene.cameras.push_back(key);
    // The last setting holds to the end of the scene.
    key.time = latest_end;
    key.scale = _scene.cameras.back().scale;
    _scene.cameras.push_back(key);

    const WString& showing = (*_scene_xml)[u"TimeShowing"];
    if (!showing.empty())
        fromString(_scene.time_showing, showing);
}

void cComics::moveCamera(sComicsScene& _scene)
{
    const std::vector<cCameraProperty>& keys = _scene.cameras;
    // A time before the first key is at the first key.
    std::size_t k = 0;
    // Picks the last key whose time has come; of two keys at the same time, the later in the list
    // wins.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].time <= m_scene_time)
            k = i;
    Vector2 point = keys[k].pos;
    Float size_scale = keys[k].scale;
    Float position_scale = keys[k].scale;
    if (k + 1 < keys.size() && keys[k + 1].time > keys[k].time && keys[k].time <= m_scene_time)
    {
        const cCameraProperty& a = keys[k];
        const cCameraProperty& b = keys[k + 1];
        // The share of the way from key a to key b: with keys at 2 and 6 and the scene at 3, f is
        // 0.25, so a scale going from 1 to 2 gives a picture size of 1.25.
        const Float f = (m_scene_time - a.time) / (b.time - a.time);
        point = towards(a.pos, b.pos, f);
        size_scale = a.scale + (b.scale - a.scale) * f;
        position_scale = b.scale;
    }
    for (auto* picture : _scene.pictures)
    {
        picture->setScale(picture->getBaseScale() * size_scale);
        // Scales the picture's distance from the camera point, which itself stays put: with the
        // point at x 100, a base x of 300 and a scale of 2, the picture goes to x 500.
        picture->setPosition(towards(point, picture->getBasePosition(), position_scale));
        if (!picture->isStarted() && picture->getTimeShow() <= m_scene_time)
            picture->startShowing();
    }
}

void cComics::process()
{
    GUARD_BEGIN
    cBack::process();
    // Scene time stands still while the view is hidden, disabled or changing transparency, so
    // nothing in the scene is missed meanwhile.
    if (m_finished || !isAbsoluteVisible() || !isAbsoluteEnabled() || isChangingTransparency())
        return;
    sComicsScene& scene = m_scenes[m_current_scene];
    if (m_scene_time >= scene.time_showing)
    {
        nextScene();
        return;
    }
    moveCamera(scene);
    for (auto* text : scene.texts)
        if (!text->isStarted() && text->getTimeShow() <= m_scene_time)
            text->startShowing();
    // -1 means no Next is being timed. next() sets 0 and this adds one before the captions are
    // tested, so a caption started in the very next pass is logged as 1 frame after Next.
    if (m_frames_since_next >= 0)
        ++m_frames_since_next;
    for (std::size_t i = 0; i < scene.multiline_texts.size(); ++i)
    {
        auto* caption = scene.multiline_texts[i];
        if (caption->isStarted() || caption->getTimeShow() > m_scene_time)
            continue;
        caption->startShowing();
        // Whether Next's fast-forward brought it, and how soon, can only be
        // told by frames: the game's clock runs with the fast-forward.
        writeLogLine(u"game", "Comics caption " + std::to_string(i + 1) + " of scene " +
                                  std::to_string(m_current_scene + 1) + " shown" +
                                  (m_frames_since_next >= 0
                                       ? ", " + std::to_string(m_frames_since_next) +
                                             " frames after Next"
                                       : std::string()));
        m_frames_since_next = -1;
        // Hands over the time already passed since the caption was due, which can be large after a
        // fast-forward step: due at 5.0 and started at 5.4, it gets 0.4.
        caption->updateFading(m_scene_time - caption->getTimeShow());
        if (i > 0)
        {
            scene.multiline_texts[i - 1]->hide();
            scene.multiline_texts[i - 1]->disable();
        }
    }
    // The old scene stays current until the fade is free. Its items, pictures included, are hidden
    // before the index changes, and the return leaves the new scene to begin in the next pass.
    if (m_switch_pending && m_fade->isFinished())
    {
        m_switch_pending = false;
        m_fade->start(m_scene_fade);
        hideItems(scene, true);
        m_current_scene = m_next_scene;
        m_stop_times = m_scenes[m_current_scene].stop_times;
        return;
    }
    // Time moves after the captions are tested, so a caption reached by this step starts in the
    // next pass, with the speed already back at 1. From 4.9, a step of 0.2 passes a stop at 5.0;
    // the caption then starts at 5.1.
    m_scene_time += getFrameDt();
    if (!m_stop_times.empty() && m_scene_time >= m_stop_times.front())
    {
        m_stop_times.pop_front();
        setTimerSpeed(1.0f);
    }
    GUARD_END("void cComics::process()")
}

// Next passes false, as the pictures go on through the scene while its captions change; a scene
// change passes true.
void cComics::hideItems(sComicsScene& _scene, Bool _pictures)
{
    for (auto* text : _scene.texts)
    {
        text->hide();
        text->disable();
    }
    for (auto* caption : _scene.multiline_texts)
    {
        caption->hide();
        caption->disable();
    }
    if (!_pictures)
        return;
    for (auto* picture : _scene.pictures)
    {
        picture->hide();
        picture->disable();
    }
}

void cComics::next()
{
    // The list holds the start times not yet reached, so empty means that the scene has no further
    // caption to run to.
    if (m_stop_times.empty())
    {
        nextScene();
        return;
    }
    hideItems(m_scenes[m_current_scene], false);
    setTimerSpeed(kFastForward);
    m_frames_since_next = 0;
}

void cComics::onNextButton(cView* /*_sender*/)
{
    GUARD_BEGIN
    if (cComics* comics = getComics())
        comics->next();
    GUARD_END("void cComics::onNextButton(cView *_sender)")
}

void cComics::onSkipButton(cView* /*_sender*/)
{
    GUARD_BEGIN
    if (cComics* comics = getComics())
        comics->finish();
    GUARD_END("void cComics::onSkipButton(cView *_sender)")
}

void cComics::nextScene()
{
    GUARD_BEGIN
    m_frames_since_next = -1;
    // m_current_scene is left alone here, since process() still needs the old scene to hide its
    // items.
    ++m_next_scene;
    if (m_next_scene < m_scenes.size())
    {
        m_switch_pending = true;
        // Back at 0, the old scene's positive showing time no longer counts as reached, so
        // process() gets past that test to the switch rather than asking for yet another scene.
        m_scene_time = 0.0f;
    }
    else
        finish();
    GUARD_END("void cComics::nextScene()")
}

void cComics::showComics()
{
    GUARD_BEGIN
    if (cGame* game = getGame())
        game->tmpHideAllUnits(true);
    m_fade->start(m_show_fade);
    enable();
    show();
    GUARD_END("void cComics::showComics()")
}

void cComics::startHiding()
{
    GUARD_BEGIN
    disable();
    // Sets the depth noted in loadXML() again before the start, so that hiding uses the layout's
    // depth whatever the fade has now.
    m_fade->setDeep(m_fade_deep);
    m_fade->start(m_hide_fade);
    GUARD_END("void cComics::startHiding()")
}

void cComics::finish()
{
    // Skip may come again while the comics fades out; m_finished makes the ending run once and
    // also stops process().
    GUARD_BEGIN
    if (m_finished)
        return;
    m_finished = true;
    // Skip during Next's fast-forward must not start the level at its speed.
    setTimerSpeed(1.0f);
    setModeProfileBool(toWString(numbered("ComicsShowed", UInt(m_number))), true);
    saveModeProfile();
    writeLogLine(u"game", "Comics " + std::to_string(Int(m_number)) + " ended");
    // The object is still used below, so this order relies on discard() not deleting it on the
    // spot.
    discard(this, KORVANE_WHERE);
    startHiding();
    // The level alive now: the view stored at construction is the same one
    // unless the level went meanwhile.
    cGame* game = getGame();
    if (game && static_cast<cView*>(game) == m_game)
    {
        game->tmpHideAllUnits(false);
        game->enableUnits(false, WString(), {});
        game->enable();
        game->alphaShow();
    }
    GUARD_END("void cComics::finish()")
}
