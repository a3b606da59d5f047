#pragma once
// A text line with an icon picture beside it: the state icon over a client,
// the ingredients of a recipe row. The icon keeps the offset its layout gives
// from the line's position; nothing lays it out again. With "HasDisableView"
// the icon shows frame 1 while the line is disabled and frame 0 otherwise.
// With a time-out started it counts the frame time down; from 0.4 s left its
// icon loses 0.3 of alpha each frame (never restored here), and at 0 the line
// hides and calls its target's handler once.

#include "base/engine_string.h"
#include "ui/text_line.h"

namespace Engine
{
class cPicture;
class cState;
class iXML;
}  // namespace Engine

class cIconText : public Engine::cTextLine
{
public:
    // The handler of a time-out, called with the target.
    using fOnTimeout = void (*)(Engine::cView* _target);

    explicit cIconText(Engine::cView* _parent);
    // Copies the time left, the handler and the target; the icon is a copy of
    // the source's own.
    cIconText(const cIconText& _other);
    ~cIconText() noexcept(false) override;

    // The line's own attributes, then its icon from the mandatory child "Icon".
    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;
    void enabled() override;
    void disabled() override;

    // The icon picture of that name, shown; an empty name releases the picture
    // and hides the icon.
    void setIcon(const Engine::String& _icon_id);
    // The whole picture and animation state; visibility is not touched.
    void setIcon(const Engine::cState& _state);
    // The text, laid out at once; the icon stays where it is.
    void setText(const Engine::WString& _text);
    void setCallbackTarget(Engine::cView* _target) { m_callback_target = _target; }
    // Does not show the line: its owner does.
    void startTimer(Engine::Float _time, fOnTimeout _handler)
    {
        m_show_time = _time;
        m_on_timeout = _handler;
    }
    Engine::Float getShowTime() const { return m_show_time; }
    Engine::Bool hasDisableView() const { return m_has_disable_view; }
    Engine::cPicture* getIcon() const { return m_icon; }

private:
    Engine::cPicture* m_icon = nullptr;
    Engine::Bool m_has_disable_view = false;
    Engine::Float m_show_time = 0.0f;
    fOnTimeout m_on_timeout = nullptr;
    Engine::cView* m_callback_target = nullptr;
};
