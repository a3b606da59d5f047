#pragma once
// The loading screen: a top-level back panel behind which one of three jobs
// runs, a slice per frame so that the window keeps drawing and the progress
// bar moves between them.
//
// Base resources (LOADING_BASE_RESOURCES): after five frames of warm-up, the
// entries of a resource log, a given number per frame; then the screen goes
// and its callback runs.
//
// Building a level (LOADING_LEVEL): count the steps; create the level object;
// start step 1; the level's units one per frame; postLoadUnits; start step 2;
// the day's client types one per frame; start step 3; then the screen
// discards itself and shows the level, or, when start step 3 created a
// comics, hides the level, disables its units, finishes the task banner and
// starts the comics. A level may also be built within one call
// (loadGame(true)).
//
// The next day (LOADING_NEXT_DAY): set up, startGame_step1,
// postBalanceLoad_step1, postBalanceLoad_step3 (with the end-of-game dialog
// when the level asks for it), startGame_step21; then the screen discards
// itself and starts the day (startGame_step22).
//
// The layout "UI/Load.xml" holds one element per kind under "Preloaders"
// (taken by position); its "Visible" and "Enable" decide whether the screen
// is seen and processed, "Progress" lays out the bar and "show_progress" 0
// puts the wait cursor in place of the bar and hints. At most one screen
// exists: a second one fails with "Object already exist.".

#include "base/engine_string.h"
#include "ui/back.h"

namespace Engine
{
class cProgressFloat;
class iXML;
}  // namespace Engine

class cGame;

class cLogLoad : public Engine::cBack
{
public:
    enum eLoading : Engine::Int
    {
        LOADING_BASE_RESOURCES = 0,
        LOADING_LEVEL = 1,
        LOADING_NEXT_DAY = 2,
    };
    using fSimpleCallback = void (*)();

    explicit cLogLoad(eLoading _loading);
    ~cLogLoad() noexcept(false) override;
    cLogLoad(const cLogLoad&) = delete;
    cLogLoad& operator=(const cLogLoad&) = delete;

    // One slice of the screen's job.
    void process() override;
    // The kind's element of "Preloaders", the bar's layout and the flag.
    void loadXML(Engine::iXML* _xml_doc) override;
    // Hides the hints with the screen.
    void hid() override;

    // The log of the base-resource kind, the callback that runs once it is
    // loaded and how many entries each frame loads. A log that does not exist
    // counts as empty.
    void initBaseResourcesLogLoading(const Engine::String& _log_path, fSimpleCallback _func,
                                     Engine::UInt _rec_speed);
    // One frame of the base-resource kind.
    void loadBaseResourcesLog();
    // Loads the log's entries _from to _to (exclusive) by their extensions;
    // what lies under "units/" is left to the level.
    void filterBaseResourcesLog(Engine::iXML* _xml_log, const Engine::UInt _from,
                                const Engine::UInt _to);
    // The next building step of a level; with _at_once every remaining step
    // within this call, and the level shown without a fade. Nothing on a
    // screen of another kind.
    void loadGame(Engine::Bool _at_once);
    // The next step of the next day; nothing on a screen of another kind.
    void postBalanceLoading();

    // Opens a level's loading screen with its bar and hints shown.
    static void onBaseResourcesLoaded();
    // Shows the bar and the hints, whatever the layout's flag says.
    void showProgress();

    eLoading getLoading() const { return m_loading; }
    // The step that runs next (0 to 8 for a level, 100 to 106 for a day).
    Engine::Int getStep() const { return m_step; }
    // Entries or steps done; the bar shows it.
    Engine::UInt getDone() const { return m_done; }
    // For a level, the steps the bar counts to: the level's units, the day's
    // client types and seven more.
    Engine::UInt getTotal() const { return m_total; }
    Engine::UInt getEntryCount() const { return m_entry_count; }
    Engine::Bool isShowProgress() const { return m_show_progress; }

    // The loading screen, or none; a screen that has finished its base
    // resources is none while it waits for its deletion.
    static cLogLoad* instance() { return s_instance; }
    Engine::cProgressFloat* getProgress() const { return m_progress; }

private:
    void countLevelSteps();
    void finishLevel(Engine::Bool _at_once);
    void openEndAchieveDialog();
    void finishDay();
    // A continued day that could not be read: the error logged, the level
    // rebuilt without it, and the player told where the file is kept.
    static void startAfreshAfterUnreadDay(cGame& _game, const Engine::String& _error);
    void completeBaseResources();
    // The bar and hints at the first step, or the wait cursor.
    void startProgress();
    // The last step of a level kind: the screen stops and goes away.
    void close();
    void updateBar();

    eLoading m_loading;
    Engine::String m_log_path;
    Engine::iXML* m_log = nullptr;
    fSimpleCallback m_on_loaded = nullptr;
    Engine::Bool m_warm_up = true;
    Engine::UInt m_warm_up_frames = 0;
    Engine::UInt m_done = 0;
    Engine::UInt m_entry_count = 0;
    Engine::UInt m_rec_speed = 1;
    Engine::cProgressFloat* m_progress = nullptr;
    Engine::Bool m_show_progress = true;
    Engine::Int m_step;
    Engine::UInt m_sub_index = 0;
    Engine::UInt m_total = 0;
    Engine::Bool m_finished = false;

    static inline cLogLoad* s_instance = nullptr;
};

// The loading screen, or none.
inline cLogLoad* getLogLoad()
{
    return cLogLoad::instance();
}
