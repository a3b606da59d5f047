#pragma once
// The options screen, as far as the pause menu needs it: a top-level screen
// laid out from "UI/Options.xml" with an OK button. OK, Enter or Escape hand
// the screen to its close callback, which disposes of it; without one the
// press is only written to the error log. At most one exists (getOptions).

#include "base/singleton.h"
#include "ui/back.h"

namespace Engine
{
class cTextButton;
}

class cOptions : public Engine::cBack, public Engine::cSingleton<cOptions>
{
public:
    using fOnClose = void (*)(Engine::cBack* _options);

    // Hidden and disabled until its opener shows it.
    cOptions();
    ~cOptions() noexcept override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;

    void setOnCloseCallback(fOnClose _callback) { m_on_close = _callback; }
    void onOk();
    static void s_onOk(Engine::cView* _btn);

    Engine::cTextButton* getOkButton() const { return m_ok; }

private:
    void bindKeys(Engine::Bool _bind);

    Engine::cTextButton* m_ok = nullptr;
    fOnClose m_on_close = nullptr;
    Engine::Bool m_keys_bound = false;
};

// The options screen, or none.
inline cOptions* getOptions()
{
    return cOptions::instance();
}
