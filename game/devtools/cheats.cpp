/*
 * Matches typed characters against cheat words and runs the action of the word they complete.
 * onCheat adds each character to the shared buffer and then tries the tutorial, level, day-end and
 * menu groups in that order; a group does nothing where its setting is absent, so its words stay
 * unmatched there. isCheat makes the test but also consumes the buffer, so it must be called only
 * where the word may act. cheatOpenStar does the largest job: it replaces the profile and fills it
 * with star awards, progress values and unit levels from "level.xml".
 */
#include "devtools/cheats.h"

#include <cwctype>

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "files/xml.h"
#include "frontend/main_menu.h"
#include "hud/balance_panel.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "sound/i_sound_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/text_line.h"
#include "units/game_unit.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// A word longer than this could never match, because isCheat needs the whole word in the buffer.
constexpr std::size_t kBufferLength = 20;
// A 5 ms tone of 1000 Hz, synthesised at build time.
const char* const kBeepSound = "Sounds/cheat_beep.ogg";

// The award words and the award each grants; no award carries 07.
struct sAwardWord
{
    const char16_t* word;
    eAward award;
};
const sAwardWord kAwardWords[] = {
    {u"q01", AWARD01_X_CLIENTS_SERVICED},
    {u"q02", AWARD02_X_DRINKS_DONE},
    {u"q03", AWARD03_ALL_RECIPES_BOUGHT},
    {u"q04", AWARD04_X_MONEY_RECEIVED},
    {u"q05", AWARD05_X_GARBAGE_BAGS_CLEANED},
    {u"q06", AWARD06_GOT_ALL_UPGRADES},
    {u"q08", AWARD08_STAR_VISITOR_HAPPY},
    {u"q09", AWARD09_ONE_HOUR_GAME},
    {u"q10", AWARD10_X_LEVELS_ALL_VISITORS_SERVED},
    {u"q11", AWARD11_X_ORDERS_DELIVERED},
    {u"q12", AWARD12_NO_CLICK_ALL_DAY},
    {u"q13", AWARD13_FRIDAY_13},
    {u"q14", AWARD14_X_DRINKS_DAMAGED},
    {u"q15", AWARD15_FOR_RESTORATION},
};

// The first star award; star n is the award kFirstStarAward + n - 1.
constexpr Int kFirstStarAward = 14;

}  // namespace

cCheats::cCheats() = default;

// The buffer is static and outlives the object, so without this a half-typed word would carry over
// to the next one.
cCheats::~cCheats()
{
    s_buffer.clear();
}

void cCheats::beep()
{
    // Counted before the checks below, so the count rises even when no tone can be played.
    ++s_beeps;
    iSoundManager* sounds = iSoundManager::instance();
    cResourceManager* resources = getResourceManager();
    if (!sounds || sounds->isSoundOff() || !resources)
        return;
    sounds->playSoundImmediately(resources->getSound(kBeepSound));
}

Bool cCheats::isCheat(const WString& _cheat)
{
    GUARD_BEGIN
    const std::size_t length = _cheat.size();
    if (s_buffer.size() < length)
        return false;
    // Only the tail is compared: with "abqv" typed and the word "qv", first is 4 - 2 = 2 and the
    // characters at 2 and 3 are tested. Just the typed side is lowered, so a word passed in with a
    // capital letter would never match.
    const std::size_t first = s_buffer.size() - length;
    for (std::size_t i = 0; i < length; ++i)
        if (char16_t(std::towlower(wint_t(s_buffer[first + i]))) != _cheat[i])
            return false;
    s_buffer.clear();
    beep();
    return true;
    GUARD_END("Engine::Bool cCheats::isCheat(const WString& cheat)")
}

void cCheats::runTutorialWords()
{
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial)
        return;
    if (isCheat(u"kqvz"))
    {
        // The tip on show is cancelled before the tutorial is switched off.
        tutorial->cancelActiveTip();
        tutorial->setEnabled(false);
    }
    else if (isCheat(u"kqx"))
        tutorial->setEnabled(true);
    else if (isCheat(u"vj"))
        tutorial->reset();
}

void cCheats::runLevelWords()
{
    cGame* game = getGame();
    if (!game)
        return;
    if (isCheat(WString(1, kWalkKey)))
        game->setWalkCheat(!game->isWalkCheat());
    else if (isCheat(WString(1, kYawKey)))
        game->setYawCheat(!game->isYawCheat());
    else if (isCheat(WString(1, kPitchKey)))
        game->setPitchCheat(!game->isPitchCheat());
    else if (isCheat(WString(1, kNextStateKey)))
        game->setNextUnitStateCheat();
    else if (isCheat(WString(1, kPrevStateKey)))
        game->setPrevUnitStateCheat();
    else if (isCheat(WString(1, kReplayStateKey)))
        game->setReplayUnitStateCheat();
    // The loop needs no break: a match empties the buffer, so the remaining award words and the
    // chain below find nothing to match.
    for (const sAwardWord& award : kAwardWords)
        if (isCheat(award.word))
            cAwardManager::setAward(award.award);
    // The switches in this chain read the present state and pass its opposite. The deep cheat has
    // a pointer for its state, and null there counts as off.
    if (isCheat(u"zb"))
        game->setDotCheat(!game->isDotCheat());
    else if (isCheat(u"zh"))
        game->setDeepCheat(game->getDeepCheat() == nullptr);
    else if (isCheat(u"qj"))
        game->setDiagnosticsCheat(!game->isDiagnostics());
    else if (isCheat(u"xq"))
        game->setJobsQueuesCheat(!game->isJobsQueuesCheat());
    else if (isCheat(u"wq"))
        game->setCursorDiagnosticsMode(!game->isCursorDiagnostics());
    else if (isCheat(WString(1, kGraphKey)))
        game->setGraphCheat(!game->isGraphCheat());
    else if (isCheat(u"jb"))
        game->setAccessPointsCheat(!game->isAccessPointsCheat());
    else if (isCheat(u"qv"))
    {
        // The money the HUD shows before and after, so that a developer's
        // log (and the program tests) can tell the word took.
        cLevelUI* hud = game->getLevelUI();
        // Taken as its own string before the money is added, so the later change of the HUD text
        // cannot alter it.
        const String before = hud ? toUTF8(hud->getScoreText()->getText()) : String();
        game->addMoneyCheat();
        if (hud)
            writeLogLine(u"game", "Cheat money shown: " + before + " then " +
                                      toUTF8(hud->getScoreText()->getText()));
    }
    else if (isCheat(u"yq"))
        game->addClientsCheat();
    else if (isCheat(u"wz"))
        game->setClientsCheat(!game->getClientsCheat());
    else if (isCheat(u"xv"))
        game->finishLevel();
    else if (isCheat(u"wj"))
        game->setDragOption(!game->getDragOption());
    else if (isCheat(u"jf"))
        game->setDayInfoCheat(!game->isDayInfoCheat());
    else if (isCheat(u"qz"))
    {
        // The level makes its balance panel at the day's end; before that
        // there is nothing to show the notice on.
        if (cBalancePanel* panel = game->getBalancePanel())
            panel->showGameDisabledPanel();
    }
}

void cCheats::runBalancePanelWords()
{
    cGame* game = getGame();
    // The panel is tested before the word. The other way round, typing the word with no panel
    // shown would empty the buffer and beep without any effect.
    if (game && game->isBalancePanelShown() && isCheat(u"vvk"))
        game->openAllUpgradesCheat();
}

void cCheats::runMenuWords()
{
    if (!getMainMenu() || getGame())
        return;
    // The handler is static and can run without the object, so the pointer is checked before each
    // use; the saved state is deleted either way.
    cCheats* cheats = getCheats();
    if (isCheat(u"vvm"))
    {
        if (cheats)
            cheats->m_open_all_upgrades = true;
        getGameConfig().deleteSavedState();
        return;
    }
    for (const Bool timed : {true, false})
        for (Int star = 1; star <= getStarsCount(); ++star)
        {
            // The prefix gives the mode and one digit the star: "jvkwb3" is star 3 timed, "jvkwc3"
            // star 3 relaxed. A single character holds the number, so this spelling reaches as far
            // as star 9.
            const WString word =
                WString(timed ? u"jvkwb" : u"jvkwc") + char16_t(u'0' + star);
            if (isCheat(word))
            {
                if (cheats)
                    cheats->cheatOpenStar(star, timed);
                return;
            }
        }
}

void cCheats::onCheat(char16_t _c, cView* /*_view*/)
{
    GUARD_BEGIN
    s_buffer.push_back(_c);
    // One character is added per call, so dropping the oldest one is enough to keep the limit.
    if (s_buffer.size() > kBufferLength)
        s_buffer.erase(s_buffer.begin());
    // A match empties the buffer, so no later word of this character can
    // match. Within a group a longer word is tested before any word it ends
    // with.
    runTutorialWords();
    runLevelWords();
    runBalancePanelWords();
    runMenuWords();
    GUARD_END("void cCheats::onCheat(wchar_t c, cView* view)")
}

void cCheats::cheatOpenStar(Int _star, Bool _time_pressing_mode)
{
    GUARD_BEGIN
    cGameConfig& config = getGameConfig();
    // Both values are kept because the rebuild below runs in the requested mode with the game
    // marked as started.
    const Bool was_timed = config.isTimedMode();
    const Bool was_started = config.isGameStarted();
    config.setGameMode(_time_pressing_mode);
    config.setGameStarted(true);
    config.deleteSavedState();

    if (cProfile* old_profile = getProfile())
    {
        // The name is copied, since the profile that owns it is deleted before the new one is made
        // under the same name.
        const WString name = old_profile->getName();
        old_profile->deleteProfile(name);
        delete old_profile;
        new cProfile(name);
    }
    // Done after the profile is replaced and before anything is granted, so that the reset cannot
    // undo the awards and values set below.
    cMainMenu::resetManagersForNewProfile();

    // Grants the awards of all stars up to the requested one: star 3 sets awards 14, 15 and 16.
    for (Int i = 0; i < _star; ++i)
        cAwardManager::setAward(eAward(kFirstStarAward + i));
    setModeProfileBool(u"NewPlayerDefaultsSaved", true);
    setModeProfileBool(u"TransitionToNextCoffeeShopLevel", true);
    // The level is stored from zero, so star 1 writes 0 and star 3 writes 2.
    setModeProfileInt(u"CoffeeShopLevel", _star - 1);
    setModeProfileBool(u"AllStarsOpend", _star >= getStarsCount());

    cHeldResource<iXML> document(getResourceManager()->getXML("level.xml"));
    iXML* level = nullptr;
    if (document.get() && document->get("Level", level))
    {
        TAG_LIST units;
        level->get("Unit", units);
        for (iXML* unit : units)
        {
            const WString& id = (*unit)[u"Id"];
            iXML* up_table = nullptr;
            iXML* entry = nullptr;
            // Entries of "UpTable" also count from zero, so star 3 reads entry 2. A unit without
            // an id, a table or an entry for this star is passed over and nothing is saved for it.
            if (id.empty() || !unit->get("UpTable", up_table) ||
                !up_table->get(UInt(_star - 1), entry))
                continue;
            const WString& max_level = (*entry)[u"max_lvl"];
            // An entry without "max_lvl" saves -1 for the unit.
            Int level_value = -1;
            if (!max_level.empty())
                fromString(level_value, max_level);
            getUnitsConfig()->saveUnitInProfile(id, level_value);
        }
    }

    config.setGameMode(was_timed);
    config.setGameStarted(was_started);
    // The profile is fetched again because the pointer used above belongs to the deleted one.
    if (cProfile* profile = getProfile())
        profile->save();
    GUARD_END("void cCheats::cheatOpenStar( Int star, Bool time_pressing_mode )")
}
