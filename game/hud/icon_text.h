#pragma once
// A text line with an icon picture before it: the state icon over a client
// and the like. A copy clones the icon. With a time-out set it counts the
// frame time down; from 0.4 s left its icon fades by 0.3 of alpha a frame, and
// at 0 it hides and calls its owner's handler once.

#include "base/engine_string.h"
#include "ui/text_line.h"

namespace Engine
{
class cPicture;
class iXML;
}  // namespace Engine

class cIconText : public Engine::cTextLine
{
public:
    // The handler of a time-out, called with the owner.
    using fOnTimeout = void (*)(Engine::cView* _owner);

    explicit cIconText(Engine::cView* _parent);
    cIconText(const cIconText& _other);
    ~cIconText() noexcept(false) override;

    // The line's own attributes, then its icon from the child "Icon".
    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;

    // The icon picture of that sprite id; an empty id hides it.
    void setIcon(const Engine::String& _icon_id);
    // The text, with the icon and the text laid out again.
    void setText(const Engine::WString& _text);
    void setOwner(Engine::cView* _owner) { m_owner = _owner; }
    void setOnTimeout(Engine::Float _time, fOnTimeout _handler)
    {
        m_time_left = _time;
        m_on_timeout = _handler;
    }
    Engine::Float getTimeLeft() const { return m_time_left; }
    Engine::cPicture* getIcon() const { return m_icon; }

private:
    void layOut();

    Engine::cPicture* m_icon = nullptr;
    Engine::cView* m_owner = nullptr;
    fOnTimeout m_on_timeout = nullptr;
    Engine::Float m_time_left = 0.0f;
};
