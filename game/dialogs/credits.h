#pragma once
// The credits: a page of text lines with a return button, all laid out by
// "UI/Credits.xml". Every child of "Texts", whatever its name, becomes one
// text line in document order, kept with the background views. The return
// button, Escape and Enter close it once: it fades out, is deleted when the
// fade ends, and the opener's close callback runs. A top-level view that
// exists at most once; its layout enables it ("Enable").

#include <span>

#include "base/singleton.h"
#include "input/i_input.h"
#include "ui/back.h"

namespace Engine
{
class cTextButton;
template <class tScreen>
struct sButtonRow;
}

class cCredits : public Engine::cSingleton<cCredits>, public Engine::cBack
{
public:
    using fCloseCallback = void (*)(Engine::cView* _credits);
    static constexpr Engine::eControl kEscapeKey = 1, kEnterKey = 28;

    cCredits();
    ~cCredits() noexcept override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;

    // Replaces the callback given before.
    cCredits* setOnCloseCallback(fCloseCallback _callback);
    // The button's and the keys' handler; it acts on the one screen.
    static void onOk(Engine::cView* _sender);

    Engine::cTextButton* getReturnButton() const { return m_return; }

    // ReturnButton (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cCredits>> buttonRows();

private:
    void bindKeys(Engine::Bool _bind);

    fCloseCallback m_on_close = nullptr;
    Engine::cTextButton* m_return = nullptr;
    Engine::Bool m_keys_bound = false;
};

// The credits screen, or none.
inline cCredits* getCredits()
{
    return cCredits::instance();
}
