#pragma once
// The fixture of the tests that run the real game: a virtual X server of the
// test, the desktop that looks at it and a folder for the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Xlib's macros (Bool among them) must come after the engine's types.
#include "gl_test_support.h"
// clang-format off
#include "game_process.h"
#include "support/test_paths.h"
// clang-format on

namespace app_run
{

// Inside the new-profile screen's name box (data/UI/NewUser.xml), left of
// any name, and inside the first row of the selection screen's player list
// (data/UI/SelectUser.xml); milk white and cream of data/palette.txt.
inline const std::pair<int, int> kNameBox{240, 345};
inline const std::pair<int, int> kFirstPlayer{510, 203};
constexpr unsigned long kMilk = 0xFFFAF0ul;
constexpr unsigned long kCream = 0xF3E6CCul;
// The main menu (data/UI/MainMenu.xml): a place on its espresso board out of
// every control.
inline const std::pair<int, int> kMenuBoard{200, 300};
constexpr unsigned long kEspresso = 0x2E1C13ul;
// The exit question (data/UI/YesNoExit.xml): the milk-white cup of its
// picture at rest.
inline const std::pair<int, int> kExitCup{398, 232};
// A corner of the HUD's day clock (data/Game.xml "LevelUI"), and a place on
// the floor of the demo café where the pointer rests out of every button.
inline const std::pair<int, int> kClockCorner{596, 10};
inline const std::pair<int, int> kPointerAway{400, 560};
// Far from the exit question's Yes button.
inline const std::pair<int, int> kFarFromExitYes{700, 560};
// A button of the game's layouts in its own colour (data/palette.txt).
constexpr unsigned long kButtonMint = 0x7CC7A4ul;

// A button where its screen laid it out (the game's log "Buttons shown").
struct sShownButton
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    std::pair<int, int> centre() const { return {left + width / 2, top + height / 2}; }
    // Inside the button left of its caption, where its own colour shows.
    std::pair<int, int> beforeCaption() const { return {left + 10, top + height / 2 + 10}; }
};

class cGameRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The logos are a test of their own: the others go straight on to the
        // main menu or the new-profile screen.
        m_folder.setConstant("Logo", "0");
        std::string error;
        ASSERT_TRUE(m_display.start(error, screen())) << error;
        m_desktop = std::make_unique<cDesktop>();
        ASSERT_TRUE(m_desktop->open());
    }
    void TearDown() override
    {
        m_desktop.reset();
        m_display.stop();
    }

    // The virtual screen, as Xvfb's WIDTHxHEIGHTxDEPTH.
    virtual std::string screen() const { return "1024x768x24"; }

    // Whether two colours (0xRRGGBB) are within 3 steps in every channel.
    static bool near(unsigned long _a, unsigned long _b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((_a >> shift) & 0xFF) - int((_b >> shift) & 0xFF)) > 3)
                return false;
        return true;
    }

    // The window, whatever its size, as a PPM named _name in the folder
    // KORVANE_SHOTS names, to look at a step of a test; nothing when it is
    // not set.
    void shot(Window _window, const std::string& _name)
    {
        const char* folder = std::getenv("KORVANE_SHOTS");
        if (!folder)
            return;
        const cDesktop::sPlacement placed = m_desktop->placement(_window);
        const std::vector<unsigned long> pixels =
            m_desktop->pixels(_window, 0, 0, placed.width, placed.height);
        if (pixels.empty())
            return;
        std::ofstream out(std::string(folder) + "/" + _name + ".ppm", std::ios::binary);
        out << "P6\n" << placed.width << " " << placed.height << "\n255\n";
        for (unsigned long pixel : pixels)
            out << char((pixel >> 16) & 0xFF) << char((pixel >> 8) & 0xFF) << char(pixel & 0xFF);
    }

    // The harness's player (tests/fixtures/profiles/harness) is registered
    // and current in the writable folder: the selection screen opens with it.
    // It has done every tutorial tip, so no tip stops its days.
    void installHarnessPlayer()
    {
        const fs::path profiles = m_folder.writable("profiles");
        fs::create_directories(profiles);
        for (const char* name : {"profiles.xml", "00000001.xml"})
            fs::copy_file(TestSupport::fixtures() + "/profiles/harness/" + name, profiles / name);
    }

    // The harness's player (installHarnessPlayer) with one more prop in its
    // profile: a later day, a unit's level, a flag, …
    void setHarnessPlayerInt(const std::string& _name, int _value)
    {
        addHarnessPlayerProp("Int", _name, std::to_string(_value));
    }
    void setHarnessPlayerBool(const std::string& _name)
    {
        addHarnessPlayerProp("Bool", _name, "1");
    }
    void addHarnessPlayerProp(const std::string& _type, const std::string& _name,
                              const std::string& _value)
    {
        const fs::path player = m_folder.writable("profiles") / "00000001.xml";
        std::string text = readText(player);
        text.insert(text.rfind("</Props>"), "  <prop Type=\"" + _type + "\" Name=\"" + _name +
                                                "\" Val=\"" + _value + "\"/>\n");
        writeText(player, text);
    }

    // An Int of the harness player's saved profile (the game saves it in
    // UTF-16 with a byte-order mark); nothing when it has none.
    std::optional<int> savedPlayerInt(const std::string& _name)
    {
        const fs::path player = m_folder.writable("profiles") / "00000001.xml";
        if (!fs::exists(player))
            return std::nullopt;
        std::string text = readText(player);
        if (text.rfind("\xFF\xFE", 0) == 0)
            text = narrowUtf16(text.substr(2));
        std::smatch found;
        if (!std::regex_search(text, found,
                               std::regex("Name=\"" + _name + "\" Val=\"(-?[0-9]+)\"")))
            return std::nullopt;
        return std::stoi(found[1].str());
    }
    // The same, -1 when it has none.
    int savedInt(const std::string& _name) { return savedPlayerInt(_name).value_or(-1); }

    // Every tutorial tip counts as done on this machine (the settings'
    // section "Tutorial" of the writable folder, over data/sys/settings.xml).
    void markTipsDoneOnThisMachine()
    {
        std::string tips;
        for (int tip = 0; tip < 49; ++tip)
            tips += " tut_" + std::to_string(tip) + "=\"1\"";
        const fs::path settings = m_folder.writable("sys/settings.xml");
        fs::create_directories(settings.parent_path());
        writeText(settings,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main>\n"
                  "  <Sound Music=\"100\" Sound=\"100\"/>\n  <Tutorial" +
                      tips +
                      "/>\n  <graphics fullscreen=\"0\" width=\"800\" height=\"600\" "
                      "reserve_sprite_count=\"1024\"/>\n</main>\n");
    }

    // A new player's first tip on a machine where every tip was done
    // (markTipsDoneOnThisMachine) carries the skip strip: its check box
    // ticked and OK, no tip stops the player's days. Where they stand:
    // data/Tutorial/CommonHelpTip.xml around tip 0's center (400, 260).
    bool skipSeenTips(Window _window)
    {
        // The strip (latte) right of the check box's label.
        const std::pair<int, int> strip{560, 342};
        if (!waitPixel(_window, strip, 0xD9B48Aul))
            return false;
        shot(_window, "skip_tip");
        // The check box (at 250, 354) ticked: its tick (mint-dark) shows; a
        // click while the tip still fades in is not taken, so it is repeated.
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (!near(m_desktop->pixel(_window, 248, 361), 0x4F9C7Aul))
        {
            if (Clock::now() > until)
                return false;
            m_desktop->click(_window, 250, 354, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        // OK (at 400, 310) closes the tip.
        m_desktop->click(_window, 400, 310, true);
        for (auto end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;
             std::this_thread::sleep_for(std::chrono::milliseconds(100)))
            if (!near(m_desktop->pixel(_window, strip.first, strip.second), 0xD9B48Aul))
                return true;
        return false;
    }

    // Whether the exit question shows within the time: its cup at rest.
    bool exitQuestionShows(Window _window, std::chrono::seconds _patience)
    {
        for (auto until = Clock::now() + _patience; Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(50)))
            if (near(m_desktop->pixel(_window, kExitCup.first, kExitCup.second), kMilk))
                return true;
        return false;
    }

    // Closes the window as its close button does and answers Yes to the exit
    // question with a click on the Yes button's home centre (the pointer
    // comes from far away, so the button rests there); the exit code, or
    // none when the program did not end within 60 s.
    std::optional<int> closeAnsweringYes(cGameProcess& _game, Window _window)
    {
        m_desktop->movePointer(_window, kFarFromExitYes.first, kFarFromExitYes.second, false);
        m_desktop->pressCloseButton(_window);
        for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;)
        {
            if (const std::optional<int> code = _game.waitExit(std::chrono::milliseconds(100)))
                return code;
            if (!exitQuestionShows(_window, std::chrono::seconds(1)))
                continue;
            // Fully faded in: a click while it fades is not taken.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            // From the layout: a game that cannot write its log is closed
            // too.
            const std::pair<int, int> yes = layoutButton("UI/YesNoExit.xml", "YesButton").centre();
            m_desktop->click(_window, yes.first, yes.second, false);
            if (const std::optional<int> code = _game.waitExit(std::chrono::seconds(10)))
                return code;
            m_desktop->movePointer(_window, kFarFromExitYes.first, kFarFromExitYes.second, false);
        }
        return _game.waitExit(std::chrono::milliseconds(0));
    }

    // Starts the game and waits for its window; 0 when none came.
    Window startAndWait(cGameProcess& _game)
    {
        _game.start();
        return m_desktop->waitWindow(_game.pid(), std::chrono::seconds(60));
    }

    // Whether the pixel comes within 3 steps of the colour in 30 s; if not,
    // a failure tells the colour there.
    bool waitPixel(Window _window, const std::pair<int, int>& _at, unsigned long _colour)
    {
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(50)))
            if (near(m_desktop->pixel(_window, _at.first, _at.second), _colour))
                return true;
        ADD_FAILURE() << std::hex << m_desktop->pixel(_window, _at.first, _at.second) << " is not "
                      << _colour << std::dec << " at " << _at.first << "," << _at.second;
        return false;
    }

    // Whether the pixel leaves the colour within 10 s.
    bool waitGone(Window _window, const std::pair<int, int>& _at, unsigned long _colour)
    {
        for (auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(50)))
            if (!near(m_desktop->pixel(_window, _at.first, _at.second), _colour))
                return true;
        return false;
    }

    // Whether the HUD's clock changes its picture within the time: the day
    // runs.
    bool clockMoves(Window _window, std::chrono::seconds _patience)
    {
        const auto clock = [&]
        { return m_desktop->pixels(_window, kClockCorner.first, kClockCorner.second, 64, 64); };
        const std::vector<unsigned long> before = clock();
        for (auto until = Clock::now() + _patience; Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(200)))
            if (clock() != before)
                return true;
        return false;
    }

    // A click, then the pointer away once the game has taken the release
    // where it happened (it reads the pointer's place with the release).
    void clickThenAway(Window _window, const std::pair<int, int>& _at,
                       const std::pair<int, int>& _away = kPointerAway)
    {
        m_desktop->click(_window, _at.first, _at.second, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        m_desktop->movePointer(_window, _away.first, _away.second, false);
    }

    // The log "game" of the writable folder; empty while there is none.
    std::string gameLog() const
    {
        const fs::path log = m_folder.writable("game.log");
        return fs::exists(log) ? readText(log) : std::string();
    }

    // Waits until the log "game" has a match of the pattern; its groups (in
    // m_log, the log as last read), or nothing once the time is up.
    std::smatch waitLog(const std::regex& _pattern, std::chrono::seconds _patience)
    {
        std::smatch found;
        for (auto until = Clock::now() + _patience; Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(100)))
        {
            m_log = gameLog();
            if (std::regex_search(m_log, found, _pattern))
                return found;
        }
        return std::smatch();
    }

    // Whether the log "game" has the text within 60 s (m_log: the log as
    // last read).
    bool waitLog(const std::string& _text)
    {
        for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(100)))
        {
            m_log = gameLog();
            if (m_log.find(_text) != std::string::npos)
                return true;
        }
        return false;
    }

    // How often the text stands in the log "game" now.
    int logCount(const std::string& _text) const { return countIn(gameLog(), _text); }

    // How often the text stands in a log read once: counts that must agree
    // come from one reading, never from two between which a line came.
    static int countIn(const std::string& _log, const std::string& _text)
    {
        int count = 0;
        for (auto at = _log.find(_text); at != std::string::npos; at = _log.find(_text, at + 1))
            ++count;
        return count;
    }

    // Waits up to 60 s until the text stands _count times in the log.
    bool waitLogCount(const std::string& _text, int _count)
    {
        for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(100)))
            if (logCount(_text) >= _count)
                return true;
        m_log = gameLog();
        return false;
    }

    // How many times the game's log told where the buttons of a screen (its
    // layout's element, as "GameMenu") stand.
    int buttonsShown(const std::string& _screen) const
    {
        return logCount("Buttons shown: " + _screen + ": ");
    }

    // The button named as its element in the screen's layout, where the
    // screen's _shown-th layout in the game's log put it (0: its last one),
    // waiting up to 60 s for that layout; a failure names what the log said.
    sShownButton shownButton(const std::string& _screen, const std::string& _name, int _shown = 0)
    {
        const std::string prefix = "Buttons shown: " + _screen + ": ";
        if (!waitLogCount(prefix, std::max(_shown, 1)))
        {
            ADD_FAILURE() << "the game told no place of " << _screen << "'s buttons: " << m_log;
            return {};
        }
        const std::string log = gameLog();
        std::string line;
        int seen = 0;
        for (auto at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
        {
            const auto end = log.find('\n', at);
            line = log.substr(at + prefix.size(),
                              end == std::string::npos ? end : end - at - prefix.size());
            if (++seen == _shown)
                break;
        }
        std::smatch found;
        if (!std::regex_search(
                line, found,
                std::regex("(^|, )" + _name + " (-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)")))
        {
            ADD_FAILURE() << _screen << " did not show " << _name << ": " << line;
            return {};
        }
        return {std::stoi(found[2].str()), std::stoi(found[3].str()), std::stoi(found[4].str()),
                std::stoi(found[5].str())};
    }

    // A button as the game's copy of a layout file (as "UI/MainMenu.xml")
    // places it, for a screen that stands where its layout puts it when no
    // log can be written; a failure names what is missing.
    sShownButton layoutButton(const std::string& _file, const std::string& _name) const
    {
        const std::string text = readText(m_folder.data(_file));
        std::smatch element;
        if (!std::regex_search(text, element, std::regex("<" + _name + "\\s[^>]*>")))
        {
            ADD_FAILURE() << _file << " has no " << _name;
            return {};
        }
        const std::string attributes = element.str();
        std::smatch position;
        std::smatch size;
        const std::string pair_of = "=\"(-?[0-9.]+) (-?[0-9.]+)\"";
        if (!std::regex_search(attributes, position, std::regex(" position" + pair_of)) ||
            !std::regex_search(attributes, size, std::regex(" size" + pair_of)))
        {
            ADD_FAILURE() << _name << " of " << _file << " has no place: " << attributes;
            return {};
        }
        const int width = int(std::stod(size[1].str()));
        const int height = int(std::stod(size[2].str()));
        return {int(std::stod(position[1].str()) - width / 2.0),
                int(std::stod(position[2].str()) - height / 2.0), width, height};
    }

    // The balance panel's notices, the question whether to continue a saved
    // day among them, lay out their YesButton and NoButton from
    // data/UI/UpgradesRibbon/ConfirmVariantDlg.xml: the centre of one where
    // the last notice laid it out once faded in, and a place inside the
    // layout's Yes button left of its caption, to see a notice land there.
    std::pair<int, int> noticeButton(const std::string& _name)
    {
        return shownButton("ConfirmVariantDlg", _name).centre();
    }
    std::pair<int, int> noticeYesBody() const
    {
        const sShownButton yes =
            layoutButton("UI/UpgradesRibbon/ConfirmVariantDlg.xml", "YesButton");
        return {yes.left + 15, yes.top + yes.height / 2};
    }

    // A place inside the yes/no question's button (data/UI/YesNo.xml),
    // YesButton or NoButton, left of its caption, where the last question
    // laid it out.
    std::pair<int, int> questionButton(const std::string& _name)
    {
        return shownButton("YesNo", _name).beforeCaption();
    }

    // A place inside the buy question's button (data/UI/UpgradesRibbon/
    // ConfirmVariantDlg.xml), YesButton or NoButton, left of its caption, as
    // its _shown-th question in the game's log (0: its last) put it.
    std::pair<int, int> buyQuestionButton(const std::string& _name, int _shown = 0)
    {
        return shownButton("ConfirmVariantDlg", _name, _shown).beforeCaption();
    }

    // The centre of the exit question's button (data/UI/YesNoExit.xml),
    // YesButton or NoButton, where the last question laid it out: the Yes
    // button rests there while the pointer is far from it.
    std::pair<int, int> exitQuestionButton(const std::string& _name)
    {
        return shownButton("ExitQuestion", _name).centre();
    }

    // A place inside the pause menu's button (data/UI/GameMenu.xml) left of
    // its caption, as the menu's _shown-th layout (0: its last) put it.
    std::pair<int, int> pauseMenuButton(const std::string& _name, int _shown = 0)
    {
        return shownButton("GameMenu", _name, _shown).beforeCaption();
    }

    // The centre of the main menu's button (data/UI/MainMenu.xml) where the
    // menu put it last: StartButton (the Timed start), ChangeUserButton,
    // Options, AwardsButton, ExitButton, …
    std::pair<int, int> mainMenuButton(const std::string& _name)
    {
        return shownButton("MainMenu", _name).centre();
    }

    // A place inside the balance panel's button (StaffsHireButton,
    // InteriorButton, RestorationButton, StartButton) left of its caption,
    // where its own colour shows, as the panel laid it out last.
    std::pair<int, int> balanceButton(const std::string& _name)
    {
        const sShownButton button = shownButton("Balance", _name);
        return {button.left + 20, button.top + button.height / 2};
    }

    // Whether the pause menu's _shown-th layout (0: its last) shows, faded
    // in: Resume in its colour, then the rest of its fade.
    bool pauseMenuShown(Window _window, int _shown = 0)
    {
        if (!waitPixel(_window, pauseMenuButton("ResumeBtn", _shown), kButtonMint))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return true;
    }

    // Whether the main menu shows, faded in, within 30 s.
    bool menuShows(Window _window) { return waitPixel(_window, kMenuBoard, kEspresso); }

    // Once the main menu shows, its Timed start button: a game of the player
    // it shows begins. The comics that opens a new player's first game is
    // skipped (passComics), so that the level shows as for any other start.
    bool startFromMenu(Window _window)
    {
        if (!menuShows(_window))
            return false;
        const int built = logCount("Level built");
        clickThenAway(_window, mainMenuButton("StartButton"));
        return passComics(_window, built);
    }

    // The main menu's change of player: the selection screen opens, and the
    // keys are typed into its name box, then Enter.
    bool changePlayer(Window _window, const char* _keys)
    {
        if (!menuShows(_window))
            return false;
        clickThenAway(_window, mainMenuButton("ChangeUserButton"));
        if (!waitPixel(_window, kFirstPlayer, kCream))
            return false;
        m_desktop->typeText(_window, _keys, true);
        return true;
    }

    // Starts the game at the speed given; a new player is named on the
    // new-profile screen, then the main menu's Timed start button plays the
    // player it shows.
    Window playAs(cGameProcess& _game, unsigned _speed, const char* _new_player)
    {
        _game.setGameSpeed(_speed);
        const Window window = startAndWait(_game);
        if (!window)
            return window;
        if (_new_player)
        {
            EXPECT_TRUE(waitPixel(window, kNameBox, kMilk));
            m_desktop->typeText(window, _new_player, true);
        }
        EXPECT_TRUE(startFromMenu(window));
        return window;
    }

    // Answers the balance panel's question whether to continue the saved day
    // with "yes" until the day has started _started times in the log, then
    // whether it runs: a client comes after the _clients already logged, or
    // the client saved with the day brings the tip that points at it at once
    // (which holds the day).
    bool continueSavedDay(Window _window, int _clients, int _started)
    {
        for (auto until = Clock::now() + std::chrono::seconds(60);
             Clock::now() < until && logCount("Day started") < _started;
             std::this_thread::sleep_for(std::chrono::milliseconds(500)))
        {
            const std::pair<int, int> yes = noticeButton("YesButton");
            m_desktop->click(_window, yes.first, yes.second, true);
        }
        if (!waitLogCount("Day started", _started))
        {
            ADD_FAILURE() << "the saved day was not continued: " << m_log;
            return false;
        }
        for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(200)))
            if (logCount("Client arrived") > _clients || logCount("Tip 1 shown") > 0)
                return true;
        return false;
    }

    // The log "game" after its last "Level built" line; empty while there
    // is none.
    std::string sinceLastBuild() const
    {
        const std::string log = gameLog();
        const auto at = log.rfind("Level built");
        return at == std::string::npos ? std::string() : log.substr(at);
    }

    // Waits until the level is built (_built: the builds logged before); when
    // a comics plays first, its Skip button (data/Comics/Comics.xml) is
    // clicked until the comics has ended: a click while it fades in may not
    // be taken, and at a high game speed it may end by itself first.
    bool passComics(Window _window, int _built)
    {
        if (!waitLogCount("Level built", _built + 1))
        {
            ADD_FAILURE() << "no level was built: " << m_log;
            return false;
        }
        if (sinceLastBuild().find("plays first") == std::string::npos)
            return true;
        const std::pair<int, int> skip = shownButton("Comics", "SkipButton").centre();
        for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;)
        {
            if (std::regex_search(sinceLastBuild(), std::regex("Comics [0-9]+ ended")))
                return true;
            clickThenAway(_window, skip);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        m_log = gameLog();
        ADD_FAILURE() << "the comics did not end: " << m_log;
        return false;
    }

    // The harness's player (installHarnessPlayer) has seen the comics that
    // opens a first game: no Skip (and no click sound) comes before its day,
    // for the tests that listen to the game.
    void harnessPlayerSawTheComics()
    {
        const fs::path player = m_folder.writable("profiles") / "00000001.xml";
        std::string text = readText(player);
        text.insert(text.rfind("</Props>"),
                    "  <prop Type=\"Bool\" Name=\"T_ComicsShowed1\" Val=\"1\"/>\n");
        writeText(player, text);
    }

    // What the game wrote into its error log; empty when it wrote none.
    std::string errors() const
    {
        const fs::path log = m_folder.writable("error.log");
        return fs::exists(log) ? readText(log) : std::string();
    }
    // Whether a saved day of any player lies in the writable folder.
    bool savedDayExists() const
    {
        const fs::path profiles = m_folder.writable("profiles");
        if (!fs::exists(profiles))
            return false;
        for (const auto& entry : fs::directory_iterator(profiles))
            if (entry.path().extension() == ".t_save")
                return true;
        return false;
    }

    GfxTest::cVirtualDisplay m_display;
    std::unique_ptr<cDesktop> m_desktop;
    cGameFolder m_folder;
    std::string m_log;
};

// The program tests that begin at the balance panel between days: the
// harness's player (installed, with its properties set, before) played from
// the selection screen, and the panel faded in.
class cBalanceRunTest : public cGameRunTest
{
protected:
    // data/UI/Balance.xml: the substrate under the bottom buttons, below
    // them; walnut and mint of data/palette.txt.
    static constexpr std::pair<int, int> kBalanceSubstrate{212, 587};
    static constexpr unsigned long kBalanceWalnut = 0x6B4428ul;
    static constexpr unsigned long kBalanceMint = 0x7CC7A4ul;

    // Starts the game at the speed given (0: the game's own), plays the
    // player offered and waits, the pointer at _away, until the panel has
    // faded in: the interior button in its own colour on the walnut
    // substrate. The window, or 0 after a failure.
    Window reachBalancePanel(cGameProcess& _game, const std::pair<int, int>& _away,
                             unsigned _speed = 0)
    {
        const Window window = playAs(_game, _speed, nullptr);
        if (!window)
        {
            ADD_FAILURE() << "no window";
            return window;
        }
        m_desktop->movePointer(window, _away.first, _away.second, false);
        if (!waitPixel(window, balanceButton("InteriorButton"), kBalanceMint) ||
            !waitPixel(window, kBalanceSubstrate, kBalanceWalnut))
        {
            ADD_FAILURE() << "the balance panel did not fade in: " << gameLog();
            return 0;
        }
        return window;
    }
};

}  // namespace app_run
