/*
 * Runs the display over a level: score plate, watch, date, stars bar, buttons and scene title. The
 * constructor creates the child views, loadXML fills them from the layout, and init then shows the
 * first values and connects the callbacks, so the three belong in that order. Later the update
 * methods read the current values from m_game again whenever they are called. Clicks arrive in
 * static callbacks that find the HUD through the button's parents and pass the request on to
 * cGame, some of them only while no tutorial tip blocks them. Escape is bound while the HUD is
 * enabled and takes the same path as the menu button.
 */
#include "hud/level_ui.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/text_table.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "hud/game_menu.h"
#include "hud/watch.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tips.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/anim_button.h"
#include "ui/button_table.h"
#include "ui/load_child.h"
#include "ui/picture.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/textured_button.h"
#include "units/unit_progress.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1;
// The stars bar is 172 units long: a margin of 9, then 30 a star.
constexpr Float kStarsBarLength = 172.0f;
constexpr Float kStarsBarMargin = 9.0f;
constexpr Float kStarWidth = 30.0f;

// The order matters: updateRecipesBtnTextures picks a set by index, slots 0 to 3 without the label
// for new recipes and slots 4 to 7 with it.
const char* const kTextureAttributes[cLevelUI::kRecipesBtnTextures] = {
    "recipes_btn_without_new_texture_n", "recipes_btn_without_new_texture_h",
    "recipes_btn_without_new_texture_p", "recipes_btn_without_new_texture_d",
    "recipes_btn_with_new_texture_n",    "recipes_btn_with_new_texture_h",
    "recipes_btn_with_new_texture_p",    "recipes_btn_with_new_texture_d",
};

// Accepts a null node and returns null for a missing one, so lookups can be nested and only the
// last result needs a test.
iXML* child(iXML* _xml, const char* _name)
{
    iXML* node = nullptr;
    if (_xml && _xml->get(_name, node))
        return node;
    return nullptr;
}

// Without a string manager the key itself is shown.
WString translated(const WString& _key)
{
    const iStringManager* strings = getStringManager();
    return strings ? strings->getString(_key) : _key;
}

// "UseOffset": the loaded position becomes the drawing offset.
void applyUseOffset(cPyroEffect* _effect, const iXML& _xml)
{
    Bool use_offset = false;
    fromString(use_offset, _xml[u"UseOffset"]);
    if (!use_offset)
        return;
    // An effect loaded at (5, 7) ends up with the offset (5, 7) and the position (0, 0).
    const Vector2 position = _effect->getPosition();
    _effect->setOffset(position);
    _effect->setPosition(Vector2(0.0f, 0.0f));
}

WString decimal(Int _value)
{
    return toWString(_value);
}

// For buttons that are direct children of the HUD, such as the task diary button. A parent of
// another type gives null, and the callbacks then do nothing.
cLevelUI* fromButton(cView* _btn)
{
    return _btn ? dynamic_cast<cLevelUI*>(_btn->getParent()) : nullptr;
}

// For the date and recipes buttons, which sit on m_full_score_back_pic and so have the HUD as
// grandparent. A button moved to another parent needs the matching one of these two lookups, or
// its clicks go nowhere.
cLevelUI* fromButtonOnBackPicture(cView* _btn)
{
    return _btn && _btn->getParent() ? dynamic_cast<cLevelUI*>(_btn->getParent()->getParent())
                                     : nullptr;
}

}  // namespace

// The table is static because the returned span only points at it.
std::span<const sButtonRow<cLevelUI>> cLevelUI::buttonRows()
{
    // The picture buttons stand on the score plate and answer the pointer's
    // hover too: they keep their own callbacks.
    static const sButtonRow<cLevelUI> rows[] = {
        {"MenuButton", &cLevelUI::m_menu_button, &cLevelUI::s_onMenuBtn},
    };
    return rows;
}

// The base class gets no parent, so the HUD is not a child view of the level; the level is kept
// only as a plain pointer for queries and requests.
cLevelUI::cLevelUI(cGame* _parent) : cBack(nullptr), m_game(_parent)
{
    GUARD_BEGIN
    m_full_score_back_pic = new cPicture(this);
    m_score_progress = new cUnitProgress(this, false);
    const cGameConfig& config = getGameConfig();
    // The score bar's wink takes its timing from the game config; the recipes button's wink gets
    // its own from the layout in loadXML.
    m_score_progress_wink.setParameters(m_score_progress, false, config.wink_time,
                                        config.wink_transparent_alpha);
    m_tick_pic = new cPicture(this);
    m_score_text = new cTextLine(this);
    m_calculated_score_text = new cTextLine(this);
    m_calculated_score_pic = new cPicture(this);
    m_watch = new cWatch(m_full_score_back_pic);
    m_month_day_text = new cTextLine(m_full_score_back_pic);
    m_week_day_text = new cTextLine(m_full_score_back_pic);
    m_date_button = new cAnimButton(m_full_score_back_pic);
    m_recipes_button = new cOverlayButton(m_full_score_back_pic);
    m_stars_progress = new cUnitProgress(this, false);
    m_task_diary_button = new cAnimButton(this);
    makeButtons(*this);
    m_menu_button_back_picture = new cPicture(this);
    m_scene_title_button = new cButton(this);
    m_scene_title_text = new cTextLine(m_scene_title_button);
    GUARD_END("cLevelUI::cLevelUI( cGame* parent )")
}

// The new star effect has no parent view, so it is stopped and discarded by hand here. The scene
// effects and the tick effect are children of the HUD.
cLevelUI::~cLevelUI() noexcept(false)
{
    GUARD_BEGIN
    if (m_new_star_pyro)
    {
        m_new_star_pyro->stop();
        m_new_star_pyro->hide();
        discard(m_new_star_pyro, "cLevelUI::~cLevelUI()");
        m_new_star_pyro = nullptr;
    }
    // Gives back the references taken in loadXML; slots whose texture was never named are null and
    // are skipped.
    for (iResourcePtr& texture : m_recipes_btn_textures)
    {
        if (texture)
            texture->release();
        texture = nullptr;
    }
    GUARD_END("cLevelUI::~cLevelUI()")
}

// Nodes looked up through child are optional: where one is missing, its view stays as the
// constructor made it. A null document ends the load after the base class has had its call.
void cLevelUI::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    if (iXML* node = child(_xml_doc, "full_score_back_pic"))
    {
        m_full_score_back_pic->loadXML(node);
        fromString(m_with_progress_pic, (*node)[u"with_progress_pic"]);
        fromString(m_without_progress_pic, (*node)[u"without_progress_pic"]);
    }
    loadChild(_xml_doc, "Watch", m_watch);
    m_watch->enable();
    m_watch->show();
    loadChild(_xml_doc, "StarsProgress", m_stars_progress);
    // Both bars run from 0 to 1, because updateStarsProgress and updateScoreText give them
    // fractions, not counts.
    m_stars_progress->setMaxValue(1.0f);
    loadChild(_xml_doc, "ScoreProgress", m_score_progress);
    m_score_progress->setMaxValue(1.0f);
    loadChild(_xml_doc, "FullScoreProgressTickPic", m_tick_pic);
    if (iXML* node = child(_xml_doc, "FullScoreProgressTickPyro"))
    {
        // Created only when the layout describes it, which is why updateScoreText tests the
        // pointer before starting it.
        m_tick_pyro = new cPyroEffect(this);
        m_tick_pyro->loadXML(node);
        applyUseOffset(m_tick_pyro, *node);
    }
    loadChild(_xml_doc, "CalculatedScorePic", m_calculated_score_pic);
    loadChild(_xml_doc, "CalculatedScoreText", m_calculated_score_text);
    loadChild(_xml_doc, "ScoreText", m_score_text);
    loadChild(_xml_doc, "MonthDayText", m_month_day_text);
    loadChild(_xml_doc, "WeekDayText", m_week_day_text);
    loadChild(_xml_doc, "DateButton", m_date_button);
    loadChild(_xml_doc, "TaskDiaryButton", m_task_diary_button);
    loadButtons(*this, _xml_doc);
    loadChild(_xml_doc, "MenuButtonBackPicture", m_menu_button_back_picture);
    loadChild(_xml_doc, "SceneTitleButton", m_scene_title_button);
    if (iXML* node = child(_xml_doc, "SceneTitleText"))
    {
        m_scene_title_text->loadXML(node);
        // The layout gives the title relative to its plate.
        m_scene_title_text->setPosition(m_scene_title_text->getPosition() +
                                        m_scene_title_button->getPosition());
    }
    const iXML& xml = *_xml_doc;
    fromString(m_upgrade_scene_title_pos, xml[u"upgrade_scene_title_pos"]);
    // The layout holds string keys, which are looked up once here; an empty key leaves the title
    // as it was.
    const WString upgrade_key = xml[u"upgrade_scene_title_string"];
    if (!upgrade_key.empty())
        m_upgrade_scene_title = translated(upgrade_key);
    const WString restoration_key = xml[u"restoration_scene_title_string"];
    if (!restoration_key.empty())
        m_restoration_scene_title = translated(restoration_key);
    if (iXML* node = child(_xml_doc, "RecipesButton"))
    {
        m_recipes_button->loadXML(node);
        cResourceManager* resources = getResourceManager();
        for (Int slot = 0; slot < kRecipesBtnTextures; ++slot)
        {
            String name;
            fromString(name, (*node)[toWString(kTextureAttributes[slot])]);
            if (name.empty() || !resources)
                continue;
            // The new texture is taken before the old one is released, so loading again with the
            // same name does not let go of it in between.
            iResourcePtr texture = resources->getTexture(name);
            if (m_recipes_btn_textures[slot])
                m_recipes_btn_textures[slot]->release();
            m_recipes_btn_textures[slot] = texture;
        }
        // The set without the label stands until updateRecipesBookButton has counted the new
        // recipes.
        updateRecipesBtnTextures(false);
        if (iXML* winks = child(node, "winks"))
        {
            Float wink_time = 1.0f;
            fromString(m_recipes_btn_winks, (*winks)[u"winks"]);
            fromString(wink_time, (*winks)[u"wink_time"]);
            fromString(m_recipes_btn_sleep_time, (*winks)[u"repetition_after_sleep_time"]);
            m_recipes_btn_wink.setParameters(m_recipes_button, true, wink_time, 0.5f);
        }
    }
    GUARD_END("void cLevelUI::loadXML( iXML* xml_doc )")
}

void cLevelUI::init()
{
    GUARD_BEGIN
    m_watch->init();
    updateStarsProgress();
    updateScoreText();
    connectButtons(*this);
    // The buttons call back with a cButtonPrototype while the static handlers take a cView, so a
    // lambda without captures sits between them to convert the pointer.
    m_date_button->setClickCallback([](cButtonPrototype* _b) { s_onDateBtnClick(_b); });
    m_date_button->setHoverCallback([](cButtonPrototype* _b) { s_onDateBtnHover(_b); });
    m_date_button->setUnhoverCallback([](cButtonPrototype* _b) { s_onDateBtnUnhover(_b); });
    m_task_diary_button->setClickCallback([](cButtonPrototype* _b) { s_onTaskDiaryBtnClick(_b); });
    m_task_diary_button->setHoverCallback([](cButtonPrototype* _b) { s_onTaskDiaryBtnHover(_b); });
    m_task_diary_button->setUnhoverCallback([](cButtonPrototype* _b)
                                            { s_onTaskDiaryBtnUnhover(_b); });
    m_recipes_button->setClickCallback([](cButtonPrototype* _b) { s_onRecipesButton(_b); });
    m_recipes_button->setHoverCallback([](cButtonPrototype* _b) { s_onRecipesBtnHover(_b); });
    m_recipes_button->setUnhoverCallback([](cButtonPrototype* _b) { s_onRecipesBtnUnhover(_b); });
    GUARD_END("void cLevelUI::init()")
}

// _field is the address of the member that holds the effect, as given to startSceneEffect, so one
// callback serves both scene effects.
void cLevelUI::onSceneEffectEnded(void* _field)
{
    // The effect discards itself; the HUD must not discard it again.
    *static_cast<cPyroEffect**>(_field) = nullptr;
}

// Takes the member by reference so that it is cleared together with the effect. Null is accepted,
// which lets enable call this without knowing which effects are running.
void cLevelUI::dropSceneEffect(cPyroEffect*& _effect)
{
    if (!_effect)
        return;
    // Stopped first, so that its life cannot end (and call back) while it
    // waits for deletion.
    _effect->stop();
    discard(_effect, "void cLevelUI::enable(eLevelUIScene)");
    _effect = nullptr;
}

// The field must be free beforehand, since its old value is overwritten without being discarded;
// enable drops both effects first. If the resource manager or the named node is missing, the
// effect is still created, stored and started, only without loaded settings.
cPyroEffect* cLevelUI::startSceneEffect(const String& _file, const char* _name,
                                        cPyroEffect** _field)
{
    auto* effect = new cPyroEffect(this);
    if (cResourceManager* resources = getResourceManager())
    {
        cHeldResource<iXML> doc(resources->getXML(_file));
        if (iXML* node = child(doc.get(), _name))
            effect->loadXML(node);
    }
    *_field = effect;
    // The field is filled before the start, so that an end reported during the call clears it
    // instead of being overwritten afterwards by a stale pointer.
    effect->start(true, 0.0f, &cLevelUI::onSceneEffectEnded, _field);
    effect->show();
    return effect;
}

// Switches the HUD to a scene. Effects of the previous scene are dropped in every case, so
// enabling the same scene twice restarts its effects rather than adding more.
void cLevelUI::enable(eLevelUIScene _scene)
{
    GUARD_BEGIN
    dropSceneEffect(m_scene_effect);
    dropSceneEffect(m_scene_effect2);
    m_scene_title_button->setVisible(_scene != SCENE_LEVEL);
    if (_scene == SCENE_UPGRADE)
    {
        m_scene_title_button->setPosition(m_upgrade_scene_title_pos);
        m_scene_title_text->setText(m_upgrade_scene_title);
        startSceneEffect("Effects/upgrade-time.xml", "Effect", &m_scene_effect);
    }
    else if (_scene == SCENE_RESTORATION)
    {
        // Restoration uses the position of the upgrade title; only the text and the effects
        // differ.
        m_scene_title_button->setPosition(m_upgrade_scene_title_pos);
        m_scene_title_text->setText(m_restoration_scene_title);
        startSceneEffect("Effects/cloud.xml", "Effect", &m_scene_effect);
        startSceneEffect("Effects/cloud.xml", "Effect2", &m_scene_effect2);
    }
    // Restoration leaves the score plate as it stands. For the other scenes it is shown, and this
    // method never hides it.
    if (_scene != SCENE_RESTORATION)
        m_full_score_back_pic->show();
    GUARD_END("void cLevelUI::enable(eLevelUIScene)")
}

// Fills the score plate in one of two ways: the score against the day's number of clients, or the
// money. Each branch sets the visibility of everything the other one uses, so the plate can change
// over at any call.
void cLevelUI::updateScoreText()
{
    GUARD_BEGIN
    if (!m_game)
        return;
    const cGameConfig& config = getGameConfig();
    // The balance panel forces the money view even in a timed mode.
    const Bool goal_mode = (config.isTimedMode() || config.show_calculated_score_in_all_modes) &&
                           !m_game->isBalancePanelShown();
    const Int score = m_game->getLevelScore();
    if (goal_mode)
    {
        const Int goal = m_game->getDayClientsCount();
        m_score_text->setText(decimal(score));
        m_calculated_score_text->show();
        m_calculated_score_text->setText(decimal(goal));
        m_calculated_score_pic->show();
        m_score_progress->show();
        // A goal of 0 gives infinity or NaN, which the bar caps at full.
        m_score_progress->setValue(Float(score) / Float(goal));
        // m_goal_reached lets the bar wink only once, however often the score is refreshed
        // afterwards. It is set only while the level is in progress, so a refresh at another time
        // does not use the wink up.
        if (!m_goal_reached && score >= goal && m_game->isLevelInProgress())
        {
            m_score_progress_wink.wink(config.winks, 0.0f);
            m_goal_reached = true;
        }
        // The tick's own visibility records whether the goal was met at the last call, so the
        // burst and the sound come only on the change. With a goal of 12, going from 11 to 12 sets
        // them off and going on to 13 does not. The money view hides the tick, so coming back with
        // the goal met sets them off again.
        const Bool was_shown = m_tick_pic->isVisible();
        m_tick_pic->setVisible(score >= goal);
        if (!was_shown && score >= goal)
        {
            if (m_tick_pyro)
                m_tick_pyro->start(false, 0.0f);
            if (cGameSounds* sounds = getGameSounds())
                sounds->playImmediately("balance_task_complete", false, 0.0f);
        }
        if (!m_with_progress_pic.empty())
            m_full_score_back_pic->setPicture(m_with_progress_pic);
    }
    else
    {
        // Expenses count only once the level is finished. With 500 in total, 120 from this level
        // and 30 of expenses, the plate shows 620 during the day and 590 after it; a negative
        // result is shown as 0.
        Int amount = m_game->getGlobalScore() + score;
        if (m_game->isLevelFinished())
            amount = std::max(0, amount - m_game->getExpenses());
        const WString shown = decimal(amount);
        // One line each time it changes: program tests read the money there
        // rather than from the digits' pixels.
        if (m_score_text->getText() != shown)
            writeLogLine(u"game", "Money shown: " + std::to_string(amount));
        m_score_text->setText(shown);
        m_calculated_score_text->hide();
        m_calculated_score_pic->hide();
        m_score_progress->hide();
        m_tick_pic->hide();
        if (!m_without_progress_pic.empty())
            m_full_score_back_pic->setPicture(m_without_progress_pic);
    }
    // Runs in both views and at each refresh, even if the number shown has not changed.
    cAwardManager::checkAward(AWARD04_X_MONEY_RECEIVED);
    GUARD_END("void cLevelUI::updateScoreText()")
}

// Returns the filled part of the bar. At shop level 2 with a task progress of 0.5 it is (9 + 60 +
// 15) / 172, about 0.49. The case of all stars is answered separately because the sum need not
// reach the end: level 5 without task progress gives 159 / 172, about 0.92.
Float cLevelUI::getStarsBarProgress() const
{
    if (!m_game)
        return 0.0f;
    if (m_game->isAllStarsOpened())
        return 1.0f;
    return (kStarsBarMargin + kStarWidth * Float(m_game->getShopLevel()) +
            kStarWidth * m_game->getTasksProgress()) /
           kStarsBarLength;
}

void cLevelUI::updateStarsProgress()
{
    GUARD_BEGIN
    m_stars_progress->setValue(getStarsBarProgress());
    GUARD_END("void cLevelUI::updateStarsProgress()")
}

// Plays the burst at the star that the shop level points to; false only removes a running one. If
// the resource manager or the layout node is missing, nothing is played and the member stays null.
void cLevelUI::showNewStarPyroInStarsProgress(Bool _show)
{
    GUARD_BEGIN
    if (m_new_star_pyro)
    {
        // One effect at a time: a second start replaces the first.
        m_new_star_pyro->stop();
        m_new_star_pyro->hide();
        discard(m_new_star_pyro, "void cLevelUI::showNewStarPyroInStarsProgress(Bool show)");
        m_new_star_pyro = nullptr;
    }
    if (!_show)
        return;
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return;
    cHeldResource<iXML> doc(resources->getXML("Game.xml"));
    iXML* node = child(child(doc.get(), "LevelUI"), "NewStarInStarsProgressPyro");
    if (!node)
        return;
    // Without a parent the effect does not follow the bar, so the bar's position and depth are
    // added to its own below.
    m_new_star_pyro = new cPyroEffect(nullptr);
    m_new_star_pyro->loadXML(node);
    m_new_star_pyro->start(false, 0.0f);
    const Int shop_level = m_game ? m_game->getShopLevel() : 0;
    // With the bar at x 100, the effect's layout position at x 12 and shop level 2, the burst
    // lands at 100 + 12 + 60 = 172.
    m_new_star_pyro->setPosition(m_stars_progress->getPosition() + m_new_star_pyro->getPosition() +
                                 Vector2(kStarWidth * Float(shop_level), 0.0f));
    m_new_star_pyro->setDeep(m_stars_progress->getDeep() + m_new_star_pyro->getDeep());
    // Comes after the sum, so that the whole computed position becomes the offset and not just the
    // part from the layout.
    applyUseOffset(m_new_star_pyro, *node);
    GUARD_END("void cLevelUI::showNewStarPyroInStarsProgress(Bool show)")
}

void cLevelUI::updateLevelText()
{
    GUARD_BEGIN
    if (!m_game)
        return;
    const auto& names = getGameConfig().week_days_full;
    const Int day = m_game->getWeekDay();
    // A day outside the table of names leaves the previous name standing.
    if (day >= 0 && day < Int(names.size()))
        m_week_day_text->setText(names[std::size_t(day)]);
    m_month_day_text->setText(decimal(m_game->getDayOfMonth()));
    // Reads the texts back from the views, so the log tells what they hold rather than what the
    // level reported.
    writeLogLine(u"game", "Date shown: " + toUTF8(m_week_day_text->getText()) + " " +
                              toUTF8(m_month_day_text->getText()));
    GUARD_END("void cLevelUI::updateLevelText()")
}

void cLevelUI::updateRecipesBtnTextures(Bool _with_new_recipes_label)
{
    GUARD_BEGIN
    const iResourcePtr* set = m_recipes_btn_textures + (_with_new_recipes_label ? 4 : 0);
    // Slots n, h and p go to states 1, 2 and 3 and slot d to state 0, so slot and state numbers do
    // not match.
    m_recipes_button->setPictureOfState1(set[0]);
    m_recipes_button->setPictureOfState2(set[1]);
    m_recipes_button->setPictureOfState3(set[2]);
    m_recipes_button->setPictureOfState0(set[3]);
    GUARD_END("void cLevelUI::updateRecipesBtnTextures(Bool with_new_recipes_label)")
}

// Only the count of new recipes matters here: above zero it brings the labelled textures and
// repeated winks with the layout's pause, at zero it takes both away.
void cLevelUI::updateRecipesBookButton()
{
    GUARD_BEGIN
    Int purchased = 0, fresh = 0, total = 0;
    cGame::getRecipesStatistic(purchased, fresh, total, WString());
    updateRecipesBtnTextures(fresh > 0);
    if (fresh > 0)
        m_recipes_btn_wink.wink(m_recipes_btn_winks, m_recipes_btn_sleep_time);
    else
        m_recipes_btn_wink.resetWinksEffect();
    GUARD_END("void cLevelUI::updateRecipesBookButton()")
}

// Draws attention to the button at once. A wink that is resting between repetitions still counts
// as winking, so it is woken and keeps its pause; only an idle button gets a new wink, with a
// sleep time of 0.
void cLevelUI::winkRecipesBookButton()
{
    GUARD_BEGIN
    if (m_recipes_btn_wink.isWinking())
    {
        if (m_recipes_btn_wink.isSleeping())
            m_recipes_btn_wink.wakeUp();
        return;
    }
    m_recipes_btn_wink.wink(m_recipes_btn_winks, 0.0f);
    GUARD_END("void cLevelUI::winkRecipesBookButton()")
}

// Takes the same route as a real hover, but with its own tip id.
void cLevelUI::showRecipesBookBtnSmartTip()
{
    GUARD_BEGIN
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->buttonHovered(m_recipes_button, cTooltipManager::DI_RecipesSmartTip);
    GUARD_END("void cLevelUI::showRecipesBookBtnSmartTip()")
}

void cLevelUI::hideTaskDiaryButton()
{
    m_task_diary_button->disable();
    m_task_diary_button->hide();
}

void cLevelUI::initWatch()
{
    GUARD_BEGIN
    m_watch->init();
    GUARD_END("cLevelUI::initWatch()")
}

// Each click handler passes its own list, because the tips that lock one button may leave another
// usable. Without a tutorial manager nothing is blocked.
Bool cLevelUI::isBlockedByTip(std::initializer_list<Int> _tips)
{
    const cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial)
        return false;
    const Int active = tutorial->getActiveTipIndex();
    for (Int tip : _tips)
        if (tip == active)
            return true;
    return false;
}

// Serves both the button and Escape. While one of the listed tips is active the press is swallowed
// whole: no menu opens and no other tip is completed.
void cLevelUI::onMenuBtn()
{
    GUARD_BEGIN
    if (isBlockedByTip({TIP16_AFTER_BALANCE_PANEL, TIP17_START_NEXT_DAY,
                        TIP20_SYRUP_MACHINE_AFFORDABLE, TIP21_SYRUP_MACHINE_BUTTON,
                        TIP33_BARISTA_AFFORDABLE, TIP38_RESTORATION_BUTTON,
                        TIP41_BARISTA_UPGRADE_AFFORDABLE}))
        return;
    // Escape is bound by the level too: the second handler of the same
    // press finds the menu shown and leaves it alone.
    if (m_game && m_game->getGameMenu() && m_game->getGameMenu()->isVisible())
        return;
    // Stands after both early returns, so that an ignored press does not complete the tip.
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->completeReturnBackTip();
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->resetAll();
    if (m_game)
        m_game->showGameMenu();
    GUARD_END("void cLevelUI::onMenuBtn()")
}

void cLevelUI::onDateBtnClick()
{
    GUARD_BEGIN
    if (isBlockedByTip({TIP16_AFTER_BALANCE_PANEL, TIP17_START_NEXT_DAY,
                        TIP20_SYRUP_MACHINE_AFFORDABLE, TIP21_SYRUP_MACHINE_BUTTON,
                        TIP33_BARISTA_AFFORDABLE, TIP38_RESTORATION_BUTTON,
                        TIP41_BARISTA_UPGRADE_AFFORDABLE}))
        return;
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->completeReturnBackTip();
    if (m_game)
        m_game->showCalendarPanel();
    // Closes the date tooltip by hand, without waiting for the pointer to leave the button.
    onDateBtnUnhover();
    GUARD_END("void cLevelUI::onDateBtnClick()")
}

void cLevelUI::onDateBtnHover()
{
    GUARD_BEGIN
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->buttonHovered(m_date_button, cTooltipManager::DI_Date);
    GUARD_END("void cLevelUI::onDateBtnHover()")
}

void cLevelUI::onDateBtnUnhover()
{
    GUARD_BEGIN
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->buttonUnhovered(m_date_button);
    GUARD_END("void cLevelUI::onDateBtnUnhover()")
}

void cLevelUI::onTaskDiaryBtnClick()
{
    GUARD_BEGIN
    if (isBlockedByTip({TIP17_START_NEXT_DAY, TIP20_SYRUP_MACHINE_AFFORDABLE,
                        TIP21_SYRUP_MACHINE_BUTTON, TIP33_BARISTA_AFFORDABLE,
                        TIP38_RESTORATION_BUTTON, TIP41_BARISTA_UPGRADE_AFFORDABLE}))
        return;
    cTutorialManager* tutorial = getTutorialManager();
    // Tip 16 is absent from the list above, though it blocks the menu and date buttons: here the
    // click goes through and ends that tip itself.
    if (tutorial && tutorial->getActiveTipIndex() == TIP16_AFTER_BALANCE_PANEL)
        tutorial->stopCurrentTip();
    if (tutorial)
        tutorial->completeReturnBackTip();
    if (m_game)
        m_game->showTaskDiaryPanel();
    onTaskDiaryBtnUnhover();
    GUARD_END("void cLevelUI::onTaskDiaryBtnClick()")
}

void cLevelUI::onTaskDiaryBtnHover()
{
    GUARD_BEGIN
    if (!m_game)
        return;
    const WString done = decimal(m_game->getCompletedTasks());
    const WString all = decimal(Int(m_game->getTasks().size()));
    // The counts are passed as pointers to local strings, which are valid only for the length of
    // this call.
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->buttonHovered(m_task_diary_button, cTooltipManager::DI_TaskDiary, &done, &all);
    GUARD_END("void cLevelUI::onTaskDiaryBtnHover()")
}

void cLevelUI::onTaskDiaryBtnUnhover()
{
    GUARD_BEGIN
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->buttonUnhovered(m_task_diary_button);
    GUARD_END("void cLevelUI::onTaskDiaryBtnUnhover()")
}

// Unlike the menu, date and diary buttons, this one is not blocked by any tip.
void cLevelUI::onRecipesButton()
{
    GUARD_BEGIN
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->completeReturnBackTip();
    if (m_game)
        m_game->showRecipesPanel();
    GUARD_END("void cLevelUI::onRecipesButton()")
}

// Also the handler bound to Escape. The binding passes m_menu_button as its target, so the HUD is
// found in the same way for a key press as for a click.
void cLevelUI::s_onMenuBtn(cView* _btn)
{
    if (cLevelUI* ui = fromButton(_btn))
        ui->onMenuBtn();
}

void cLevelUI::s_onDateBtnClick(cView* _btn)
{
    if (cLevelUI* ui = fromButtonOnBackPicture(_btn))
        ui->onDateBtnClick();
}

void cLevelUI::s_onDateBtnHover(cView* _btn)
{
    if (cLevelUI* ui = fromButtonOnBackPicture(_btn))
        ui->onDateBtnHover();
}

void cLevelUI::s_onDateBtnUnhover(cView* _btn)
{
    if (cLevelUI* ui = fromButtonOnBackPicture(_btn))
        ui->onDateBtnUnhover();
}

void cLevelUI::s_onTaskDiaryBtnClick(cView* _btn)
{
    if (cLevelUI* ui = fromButton(_btn))
        ui->onTaskDiaryBtnClick();
}

void cLevelUI::s_onTaskDiaryBtnHover(cView* _btn)
{
    if (cLevelUI* ui = fromButton(_btn))
        ui->onTaskDiaryBtnHover();
}

void cLevelUI::s_onTaskDiaryBtnUnhover(cView* _btn)
{
    if (cLevelUI* ui = fromButton(_btn))
        ui->onTaskDiaryBtnUnhover();
}

void cLevelUI::s_onRecipesButton(cView* _btn)
{
    if (cLevelUI* ui = fromButtonOnBackPicture(_btn))
        ui->onRecipesButton();
}

// Works on the button alone and does not look up the HUD; a view that is not a button is ignored.
void cLevelUI::s_onRecipesBtnHover(cView* _btn)
{
    GUARD_BEGIN
    auto* button = dynamic_cast<cButtonPrototype*>(_btn);
    cTooltipManager* tooltips = getTooltipManager();
    if (button && tooltips)
        tooltips->buttonHovered(button, cTooltipManager::DI_Recipes);
    GUARD_END("void cLevelUI::s_onRecipesBtnHover(cView* btn)")
}

void cLevelUI::s_onRecipesBtnUnhover(cView* _btn)
{
    GUARD_BEGIN
    auto* button = dynamic_cast<cButtonPrototype*>(_btn);
    cTooltipManager* tooltips = getTooltipManager();
    if (button && tooltips)
        tooltips->buttonUnhovered(button);
    GUARD_END("void cLevelUI::s_onRecipesBtnUnhover(cView* btn)")
}

// Both winks advance only here, so a wink that has been started stands still while the HUD is not
// processed.
void cLevelUI::process()
{
    GUARD_BEGIN
    cBack::process();
    m_recipes_btn_wink.processWinksEffect();
    m_score_progress_wink.processWinksEffect();
    GUARD_END("void cLevelUI::process()")
}

void cLevelUI::enabled()
{
    GUARD_BEGIN
    cBack::enabled();
    // While Escape is held back, enabling the HUD must not bind it; holdEscape(false) does so
    // later.
    if (iInput* input = getInput(); input && !m_escape_held)
        input->bind(kEscapeKey, &cLevelUI::s_onMenuBtn, m_menu_button);
    writeLogLine(u"game", "Buttons shown: LevelUI: " + describeButtons(*this));
    GUARD_END("cLevelUI::enabled()")
}

// Takes Escape away from the HUD or gives it back. The flag is stored before anything else, so it
// also counts for a HUD that is disabled now and enabled later.
void cLevelUI::holdEscape(Bool _hold)
{
    GUARD_BEGIN
    m_escape_held = _hold;
    iInput* input = getInput();
    if (!input)
        return;
    // Giving the key back binds it only if the HUD is really enabled and visible. Otherwise the
    // key stays unbound, and the next enabled() binds it because the flag is clear.
    if (!_hold && isAbsoluteEnabled() && isAbsoluteVisible())
        input->bind(kEscapeKey, &cLevelUI::s_onMenuBtn, m_menu_button);
    else
        input->unbind(kEscapeKey, ControlHandler{&cLevelUI::s_onMenuBtn, m_menu_button});
    GUARD_END("void cLevelUI::holdEscape(Bool hold)")
}

void cLevelUI::disabled()
{
    GUARD_BEGIN
    cBack::disabled();
    // Names the same handler and target as the binding, so that only this pair is removed and the
    // level's own Escape handler is left in place.
    if (iInput* input = getInput())
        input->unbind(kEscapeKey, ControlHandler{&cLevelUI::s_onMenuBtn, m_menu_button});
    GUARD_END("void cLevelUI::disabled()")
}
