#pragma once
// The tooltip bubble: a backdrop picture whose lug points at the thing
// described, carrying tagged texts and pictures as children. Its layout node
// gives the show delay, the backdrop itself ("Panel"), the texts ("Texts")
// and pictures ("Pics") by tag, and three size classes, each a backdrop, a
// size and the longest text (in UTF-16 units) it takes.
//
// updatePos places the bubble beside a point so that it opens towards the
// middle of the screen and stays on it, mirroring the backdrop so that the
// lug points back. setShowing waits the show delay at alpha 0 and fades in
// over about 0.3 s; setHiding hides at once. The fade runs on real time: a
// faster game does not hurry a tooltip.
//
// A tag that the bubble lacks is passed over by every tag operation, so any
// bubble may be cleared with another bubble's tags. Of two children with one
// tag the first keeps it; both are shown.

#include <map>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "ui/picture.h"

namespace Engine
{
class cMultilineText;
class iXML;
}  // namespace Engine

class cToolTip : public Engine::cPicture
{
public:
    // The number of size classes; class kSizeByText picks one by the text.
    static constexpr Engine::Int kSizeClasses = 3;
    static constexpr Engine::Int kSizeByText = 3;
    // Alpha per second while fading.
    static constexpr Engine::Float kFadeSpeed = 3.3f;

    explicit cToolTip(Engine::cView* _parent);
    ~cToolTip() noexcept(false) override;

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    void hid() override;
    // The bubble's alpha, then every direct child's.
    void setAlpha(const Engine::Float& _v) override;
    void setDeep(const Engine::Float& _v) override;
    // Places and mirrors the bubble beside _pos (screen pixels).
    virtual void updatePos(const Engine::Vector2& _pos);
    // Fills the content from the bubble's data source; nothing here.
    virtual void updateTooltipData() {}

    Engine::cPicture* getPic(const Engine::WString& _tag) const;
    // Sets the tagged picture by name and shows it.
    void setPic(const Engine::WString& _tag, const Engine::String& _path_to_icon);
    void showPic(const Engine::WString& _tag);
    void hidePic(const Engine::WString& _tag);
    // An unchanged text is left alone; a changed one is wrapped anew on the
    // text's next frame.
    void setText(const Engine::WString& _tag, const Engine::WString& _string);
    Engine::cMultilineText* getText(const Engine::WString& _tag) const;
    void showText(const Engine::WString& _tag, Engine::Bool _show = true);

    // Size class 0 to 2, or kSizeByText: by the length of _text, or of the
    // text tagged "Text" when _text is null. A class without a backdrop
    // keeps the size and picture there are.
    void setBubbleSize(Engine::Int _size_class, const Engine::WString* _text = nullptr);
    // The size class a text of that length takes.
    Engine::Int sizeClassFor(std::size_t _length) const;

    // Shows after the show delay (kept when already visible), then fades in.
    void setShowing();
    // Hides at once; no fade-out is drawn.
    void setHiding();

    void setQuarter(Engine::Int _quarter) { m_quarter = _quarter; }
    Engine::Int getQuarter() const { return m_quarter; }
    Engine::Float getShowDelay() const { return m_show_delay; }
    Engine::Float getDelayLeft() const { return m_delay_left; }
    Engine::Float getFadeDirection() const { return m_fade_direction; }
    const Engine::Vector2& getOffset() const { return m_offset; }
    Engine::Bool hasUpperLug() const { return m_upper_lug; }
    Engine::Bool isFlipping() const { return m_x_flipping; }

protected:
    // Counts the show delay down, or moves the alpha one step along the fade.
    void fadeStep();
    // The tagged texts and pictures, as one block, to the place mirrored
    // about the bubble's centre line when _mirrored differs from how they
    // stand, so that they follow the backdrop's lug to the other edge and
    // back.
    void mirrorContentY(Engine::Bool _mirrored);

private:
    Engine::Bool m_upper_lug = true;
    Engine::Vector2 m_offset = Engine::Vector2(0.0f, 0.0f);
    Engine::Bool m_x_flipping = true;
    Engine::Bool m_content_mirrored_y = false;
    Engine::Int m_quarter = -1;
    Engine::Float m_fade_direction = 0.0f;
    Engine::Float m_show_delay = 0.0f;
    Engine::Float m_delay_left = 0.0f;
    Engine::String m_pictures[kSizeClasses];
    Engine::Vector2 m_sizes[kSizeClasses] = {
        Engine::Vector2(0.0f, 0.0f), Engine::Vector2(0.0f, 0.0f), Engine::Vector2(0.0f, 0.0f)};
    Engine::UInt m_text_limits[kSizeClasses] = {0, 0, 0};
    std::map<Engine::WString, Engine::cMultilineText*> m_texts;
    std::map<Engine::WString, Engine::cPicture*> m_pics;
};
