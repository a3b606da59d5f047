#pragma once
// The comics that plays between the building of a level and its start: a
// sequence of scenes from "Comics/Comics.xml" (element "Comics<n>"), each with
// text lines, captions and pictures on their own timetables and a camera
// that zooms the pictures about a point. Next jumps to the next caption of the
// scene (fast-forwarding the scene clock), or to the next scene when none is
// left; Skip ends it. At the end the profile records "ComicsShowed<n>" under
// the game mode's prefix, the comics goes, and the level fades in.
//
// A top-level view made hidden by the level's third start step; the loading
// screen starts it once the level is built. At most one exists. While it is
// disabled (the exit question over it) scene time, camera and items stand
// still.

#include <list>
#include <span>
#include <vector>

#include "base/singleton.h"
#include "effects/fade_effect.h"
#include "frontend/comics_item.h"
#include "ui/back.h"

namespace Engine
{
class cTextButton;
template <class tScreen>
struct sButtonRow;
}

// A camera key of a scene: at scene time `time` the pictures are zoomed by
// `scale` about the screen point `pos`.
class cCameraProperty
{
public:
    virtual ~cCameraProperty() = default;
    // "pos" always (absent: (0, 0)); "time" and "scale" when present, else
    // the values of the scene's previous key.
    virtual void loadXML(Engine::iXML* _xml_doc);

    Engine::Vector2 pos{0.0f, 0.0f};
    Engine::Float scale = 1.0f;
    Engine::Float time = 0.0f;
};

struct sComicsScene
{
    std::vector<cComicsItem<Engine::cTextLine>*> texts;
    std::vector<cComicsItem<Engine::cMultilineText>*> multiline_texts;
    std::vector<cComicsItem<cComicsPicture>*> pictures;
    // At least two keys; the last holds the scene's last setting to its end.
    std::vector<cCameraProperty> cameras;
    // The TimeShow of each caption: where Next's fast-forward stops.
    std::list<Engine::Float> stop_times;
    Engine::Float time_showing = 0.0f;
};

class cComics : public Engine::cBack, public Engine::cSingleton<cComics>
{
public:
    // _game: the level's view, which the end of the comics fades in.
    cComics(Engine::cView* _game, Engine::Int _number);
    ~cComics() noexcept override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;

    void showComics();
    static void onNextButton(Engine::cView* _sender);
    static void onSkipButton(Engine::cView* _sender);
    // NextButton and SkipButton (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cComics>> buttonRows();
    void startHiding();
    void nextScene();
    void finish();

    Engine::Int getNumber() const { return m_number; }
    const std::vector<sComicsScene>& getScenes() const { return m_scenes; }
    Engine::UInt getCurrentScene() const { return m_current_scene; }
    Engine::Float getSceneTime() const { return m_scene_time; }
    const std::list<Engine::Float>& getStopTimes() const { return m_stop_times; }
    Engine::cTextButton* getNextButton() const { return m_next_button; }
    Engine::cTextButton* getSkipButton() const { return m_skip_button; }
    cFadeEffect* getFade() const { return m_fade; }
    Engine::Bool isSwitchPending() const { return m_switch_pending; }

private:
    void next();
    void loadScene(Engine::iXML* _scene_xml, sComicsScene& _scene);
    void moveCamera(sComicsScene& _scene);
    void hideItems(sComicsScene& _scene, Engine::Bool _pictures);

    Engine::cView* m_game;
    std::vector<sComicsScene> m_scenes;
    std::list<Engine::Float> m_stop_times;
    Engine::cTextButton* m_next_button = nullptr;
    Engine::cTextButton* m_skip_button = nullptr;
    cFadeEffect* m_fade = nullptr;
    sFadeParams m_show_fade{0.0f, 0.33f, {}};
    sFadeParams m_hide_fade{1.0f, 0.15f, {}};
    sFadeParams m_scene_fade{0.0f, 0.15f, {}};
    Engine::Float m_fade_deep = 0.0f;
    Engine::Float m_scene_time = 0.0f;
    Engine::UInt m_current_scene = 0;
    Engine::UInt m_next_scene = 0;
    Engine::Int m_number;
    Engine::Bool m_switch_pending = false;
    Engine::Bool m_finished = false;
    // Frames processed since Next started a fast-forward; -1 when none runs.
    Engine::Int m_frames_since_next = -1;
};

// The comics, or none.
inline cComics* getComics()
{
    return cComics::instance();
}
