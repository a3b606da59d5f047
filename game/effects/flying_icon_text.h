#pragma once
// A short-lived picture that flies an icon with a text (and a tip on a second
// line) in a straight line while it fades, then discards itself. Its look and
// motion come from a layout file: "Text" and "TextTip" text lines, "Icons"
// (the icon index picks one child), and the attributes "offset" (added to the
// start), "fly_up_dir" (the whole way flown), "fly_up_time" (its life in
// seconds, 1 when absent), "random_radius", "offset_tip" and
// "DisableTextColor" (kept, not used). The creator makes it and forgets it.
//
// It moves only while processed, that is while its layout enables it. A life
// of 0 or less never moves, fades or ends.

#include "base/engine_string.h"
#include "ui/picture.h"

namespace Engine
{
class cTextLine;
}

class cFlyingIconText : public Engine::cPicture
{
public:
    // Reads the layout, places the effect at _position + offset (+ a random
    // offset within random_radius when asked), sets the texts, shows it. A
    // layout that cannot be read fails the construction.
    cFlyingIconText(Engine::cView* _parent, Engine::Vector2 _position, Engine::WString _text,
                    Engine::WString _tip, Engine::Int _icon_index, Engine::Bool _random_offset,
                    Engine::String _layout, Engine::Bool _add_direction);
    ~cFlyingIconText() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    // Counts the life down; discards the effect on the frame it runs out,
    // otherwise moves it by the velocity and fades it.
    void process() override;

    Engine::cTextLine* getTextLine() const { return m_text; }
    Engine::cTextLine* getTipLine() const { return m_tip; }
    Engine::cPicture* getIcon() const { return m_icon; }
    Engine::Float getTimeLeft() const { return m_fly_up_time; }

private:
    Engine::cTextLine* m_text = nullptr;
    Engine::cTextLine* m_tip = nullptr;
    Engine::cPicture* m_icon = nullptr;
    Engine::Int m_icon_index = 0;
    Engine::Vector2 m_offset = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_offset_tip = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_fly_up_dir = Engine::Vector2(0.0f, 1.0f);
    Engine::Float m_fly_up_time = 1.0f;
    Engine::Float m_random_radius = 0.0f;
    Engine::DXColor m_disable_text_color = Engine::DXColor(0xFFFF6060u);
    Engine::Vector2 m_velocity = Engine::Vector2(0.0f, 0.0f);
    Engine::Float m_fade_rate = 0.0f;
    Engine::Bool m_add_direction = true;
};
