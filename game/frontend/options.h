#pragma once
// The options screen: the sound and music volume bars with a progress bar
// mirroring each, the full-screen check box and OK. A volume takes effect at
// once in the sound manager; the full-screen choice is written to the settings
// at once with a device reset, so OK, Escape and Enter only hand the screen to
// its close callback. The opener creates it, sets the callback, then hides it
// and fades it in; the layout alone enables it. At most one exists.
//
// Without a sound manager (no sound wanted) the bars stand disabled at 0 and
// their callbacks change nothing. While the sound is off, for want of an
// audio device or of the sound manager, the bars stand disabled and the
// layout's "SoundOffText" says so; it stays hidden otherwise.

#include <span>

#include "base/singleton.h"
#include "ui/back.h"

namespace Engine
{
class cCheckButton;
class cPicture;
class cProgressFloat;
class cScrollBox;
class cTextButton;
class cTextLine;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cOptions : public Engine::cSingleton<cOptions>, public Engine::cBack
{
public:
    using fOnClose = void (*)(Engine::cBack* _options);

    // Loads "UI/Options.xml"; neither shows nor enables the screen.
    cOptions();
    ~cOptions() noexcept override;

    virtual const fOnClose& getOnCloseCallback() const { return m_on_close; }
    virtual void setOnCloseCallback(const fOnClose& _callback) { m_on_close = _callback; }

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;

    void updatefullScreenCheckBox();

    // OK, the screen's one button (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cOptions>> buttonRows();

    static void onSoundChange(Engine::cView* _self, Engine::Float _val);
    static void onMusicChange(Engine::cView* _self, Engine::Float _val);
    static void onFullScreen(Engine::cView* _self, Engine::Bool _ticked);
    static void onOk(Engine::cView* _self);

    Engine::cScrollBox* getSoundVolume() const { return m_sound_volume; }
    Engine::cScrollBox* getMusicVolume() const { return m_music_volume; }
    Engine::cProgressFloat* getSoundFloat() const { return m_sound_float; }
    Engine::cProgressFloat* getMusicFloat() const { return m_music_float; }
    Engine::cTextButton* getOkButton() const { return m_ok_button; }
    Engine::cCheckButton* getFullScreen() const { return m_full_screen; }
    Engine::cTextLine* getSoundOffText() const { return m_sound_off_text; }

private:
    void bindKeys(Engine::Bool _bind);

    Engine::cScrollBox* m_sound_volume = nullptr;
    Engine::cScrollBox* m_music_volume = nullptr;
    Engine::cProgressFloat* m_sound_float = nullptr;
    Engine::cProgressFloat* m_music_float = nullptr;
    Engine::cPicture* m_back = nullptr;
    Engine::cPicture* m_logo = nullptr;
    Engine::cPicture* m_podlogka = nullptr;
    Engine::cTextButton* m_ok_button = nullptr;
    Engine::cCheckButton* m_full_screen = nullptr;
    Engine::cTextLine* m_full_screen_text = nullptr;
    Engine::cTextLine* m_music_text = nullptr;
    Engine::cTextLine* m_sound_text = nullptr;
    Engine::cTextLine* m_label = nullptr;
    Engine::cTextLine* m_sound_off_text = nullptr;
    fOnClose m_on_close = nullptr;
    Engine::Bool m_keys_bound = false;
};

// The handler of the message that windowed mode does not fit: the options
// screen takes input again.
void onSysMsgFinishMessage(Engine::cView* view);

// The options screen, or none.
inline cOptions* getOptions()
{
    return cOptions::instance();
}
