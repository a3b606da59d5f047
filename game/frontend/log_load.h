#pragma once
// The loading screen as far as the level needs it so far: the screen behind
// which a level object is built, or the next day of the running level is
// prepared once the balance panel has closed. All of its work happens in its
// frame step, one building step per frame, so that the window keeps drawing
// between them; a level may also be built within one call (loadGame(true)).
// Its layout, progress bar and hints come with the front-end screens; it
// counts the progress the bar will show.
//
// Building a level (LOADING_LEVEL): count the steps; create the level object;
// start step 1; the level's units one per frame; postLoadUnits; start step 2;
// the day's client types one per frame; start step 3; then the screen
// discards itself and shows the level, or, when start step 3 created a
// comics, hides the level, disables its units and starts the comics.
//
// The next day (LOADING_NEXT_DAY): startGame_step1, postBalanceLoad_step1,
// postBalanceLoad_step3 (with the end-of-game dialog when the level asks for
// it), startGame_step21; then the screen discards itself and starts the day
// (startGame_step22).
//
// At most one exists: a second one fails with "Object already exist.". The
// screen is a top-level view, shown and enabled from its construction.

#include "base/singleton.h"
#include "ui/view.h"

class cLogLoad : public Engine::cView, public Engine::cSingleton<cLogLoad>
{
public:
    enum eLoading : Engine::Int
    {
        LOADING_LEVEL = 1,
        LOADING_NEXT_DAY = 2,
    };

    explicit cLogLoad(eLoading _loading);
    ~cLogLoad() noexcept override;
    cLogLoad(const cLogLoad&) = delete;
    cLogLoad& operator=(const cLogLoad&) = delete;

    // One step of the screen's kind.
    void process() override;
    // The next building step of a level; with _at_once every remaining step
    // within this call, and the level shown without a fade. Nothing on a
    // screen of the next day.
    void loadGame(Engine::Bool _at_once);
    // The next step of the next day; nothing on a screen of a level.
    void postBalanceLoading();

    eLoading getLoading() const { return m_loading; }
    // The step that runs next (0 to 8 for a level, 101 to 106 for a day).
    Engine::Int getStep() const { return m_step; }
    // Steps done and, for a level, the steps the progress bar counts to:
    // the level's units, the day's client types and seven more.
    Engine::UInt getDone() const { return m_done; }
    Engine::UInt getTotal() const { return m_total; }

private:
    void countLevelSteps();
    void finishLevel(Engine::Bool _at_once);
    void openEndAchieveDialog();
    void finishDay();
    // The last step of either kind: the screen stops and goes away.
    void close();

    eLoading m_loading;
    Engine::Int m_step;
    Engine::UInt m_sub_index = 0;
    Engine::UInt m_done = 0;
    Engine::UInt m_total = 0;
    Engine::Bool m_finished = false;
};

// The loading screen, or none.
inline cLogLoad* getLogLoad()
{
    return cLogLoad::instance();
}
