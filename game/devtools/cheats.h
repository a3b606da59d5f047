#pragma once
// The developer's cheat keyboard: onCheat collects the typed characters in
// one buffer of the last 20 for the whole process, and when its end spells a
// cheat word (in either case) the word acts at once, the buffer empties and a
// short beep sounds. The words switch the tutorial, the level's debug
// displays and shortcuts (awards, money, clients, the day's end), and from
// the main menu the all-upgrades mode or a profile rebuilt at a given star.
// A word acts only when its last character arrives where the word belongs
// (tutorial, level, day-end panel, menu without a level).
//
// The player's build never creates the object and never binds the handler:
// some menu words delete the saved day and the profile without asking. A
// build configured with KORVANE_DEVTOOLS does both at start-up
// (startDevTools) and deletes the object at shut-down. The class itself is
// in every build, for the tests.
//
// The object also carries the all-upgrades mode that the level reads through
// getCheats: set by "vvm", never cleared, never saved.

#include "base/engine_string.h"
#include "base/singleton.h"
#include "base/types.h"

namespace Engine
{
class cView;
}

class cCheats : public Engine::cSingleton<cCheats>
{
public:
    // Throws "Object already exist." while another exists. Binds nothing.
    cCheats();
    // Empties the typed buffer.
    ~cCheats() override;
    cCheats(const cCheats&) = delete;
    cCheats& operator=(const cCheats&) = delete;

    // The keyboard's character handler (fit for cInput::bindKeyboard); the
    // view is not used. Runs at most one word per character.
    static void onCheat(char16_t _c, Engine::cView* _view);
    // Whether the buffer ends with the word (compared in lower case); a match
    // empties the buffer and beeps.
    static Engine::Bool isCheat(const Engine::WString& _cheat);
    // Rebuilds the current player's profile as a new player's at that star
    // of the Timed (true) or Relaxed mode: the star awards up to it, the
    // café level, the units of "level.xml" at that star's upgrade levels.
    // The game mode and its started flag are given back afterwards.
    void cheatOpenStar(Engine::Int _star, Engine::Bool _time_pressing_mode);

    Engine::Bool getAllUpgradesCheat() const { return m_open_all_upgrades; }

    // What is typed and not yet matched.
    static const Engine::WString& getBuffer() { return s_buffer; }
    // The beeps so far: the tests count them here, since the tone itself
    // goes to the sound output (none while the sound is off).
    static Engine::Int getBeepCount() { return s_beeps; }

    // The one-character keys. None is a letter of any word, or that word
    // could never be typed whole.
    static constexpr char16_t kWalkKey = u'n';
    static constexpr char16_t kYawKey = u'r';
    static constexpr char16_t kPitchKey = u'p';
    static constexpr char16_t kGraphKey = u'g';
    static constexpr char16_t kNextStateKey = u'.';
    static constexpr char16_t kPrevStateKey = u',';
    static constexpr char16_t kReplayStateKey = u'/';

private:
    static void beep();
    static void runTutorialWords();
    static void runLevelWords();
    static void runBalancePanelWords();
    static void runMenuWords();

    Engine::Bool m_open_all_upgrades = false;

    static inline Engine::WString s_buffer;
    static inline Engine::Int s_beeps = 0;
};

// The cheats object, or none (the player's build never has one).
inline cCheats* getCheats()
{
    return cCheats::instance();
}

// Start-up and shut-down of a KORVANE_DEVTOOLS build: the object and the
// handler bound to the keyboard; nothing in the player's build.
void startDevTools();
void stopDevTools();
