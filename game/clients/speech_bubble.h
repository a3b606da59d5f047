#pragma once
// The single icon bubble over a walking character: a greeting, a reaction, a
// staff member's refusal, or the waiting-for-order icon with its shrinking
// bar. It shows one icon at a time, counts a time-out down while the icon is
// up, hides itself when the time runs out and then calls its aggregator back
// once. The aggregator decides which icon shows; the bubble only draws it.
//
// The "Icons" list of its layout gives one texture per icon value; 8 is the
// frame every framed icon is drawn in. Values 5 to 7 and 9 to 14 are drawn
// without the frame, 21 hides and disables the bubble.

#include <vector>

#include "base/math_types.h"
#include "files/resource.h"
#include "ui/picture.h"

namespace Engine
{
class cProgressFloat;
class iXML;
}  // namespace Engine

class cBubbleAggregator;

class cBubble : public Engine::cPicture
{
public:
    enum eBubbleType : Engine::Int
    {
        BT_Hello = 0,
        BT_Answer = 1,
        BT_Babble = 2,
        BT_Ask = 3,
        BT_WTF = 4,
        BT_WTF2 = 5,
        BT_MoodExhausted = 6,
        BT_WaitOrder = 7,
        BT_Frame = 8,
        BT_Lazy = 12,
        BT_Order = 16,
        BT_WrongOrder = 18,
        BT_MoodBack = 19,
        BT_StateIcon = 20,
        BT_None = 21
    };
    // The number of icon values a layout must list (0 to 20).
    static constexpr Engine::UInt kIconsCount = 21;
    using fOnTimeout = void (cBubbleAggregator::*)();

    cBubble(Engine::cView* _parent, cBubbleAggregator* _owner, Engine::iXML* _xml);
    ~cBubble() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;
    virtual void hide();
    virtual void disable();

    // The full time of the waiting bar, 0 for every icon without one.
    void showIcon(eBubbleType _id, Engine::Float _wait_order_timer);
    // The time left of the waiting bar; 0 or less hides the bubble.
    void updateProgress(Engine::Float _wait_order_timer);
    void setOnTimeout(fOnTimeout _on_timeout) { m_on_timeout = _on_timeout; }
    fOnTimeout getOnTimeout() const { return m_on_timeout; }

    eBubbleType getIconId() const { return m_icon_id; }
    Engine::Float getTimer() const { return m_timer; }
    Engine::cPicture* getIcon() const { return m_icon; }
    Engine::cProgressFloat* getProgress() const { return m_progress; }
    const std::vector<Engine::iResourcePtr>& getIcons() const { return m_icons; }
    const Engine::Vector2& getPosOffSittingBar() const { return m_pos_off_sitting_bar; }
    const Engine::Vector2& getPosOffSittingTable() const { return m_pos_off_sitting_table; }
    const Engine::Vector2& getPosOffSittingTableBack2us() const
    {
        return m_pos_off_sitting_table_back2us;
    }
    const Engine::Vector2& getPosPersonell() const { return m_pos_personell; }

    // The time-outs shared by every bubble: the hello icon's and every other
    // icon's. A run starts both at 0; the first layout that gives them sets
    // them for all.
    static Engine::Float getTimeoutHello() { return s_timeout_hello; }
    static Engine::Float getTimeout() { return s_timeout; }
    static void resetTimeouts();

private:
    // The icon's texture, or none when the list has no entry for it.
    Engine::iResourcePtr iconTexture(Engine::Int _id) const;

    Engine::cPicture* m_icon = nullptr;
    std::vector<Engine::iResourcePtr> m_icons;
    Engine::cProgressFloat* m_progress = nullptr;
    Engine::Float m_timer = 0.0f;
    cBubbleAggregator* m_owner = nullptr;
    fOnTimeout m_on_timeout = nullptr;
    eBubbleType m_icon_id = BT_None;
    Engine::Vector2 m_pos_off_sitting_bar = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_pos_off_sitting_table = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_pos_off_sitting_table_back2us = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_pos_personell = Engine::Vector2(0.0f, 0.0f);

    static Engine::Float s_timeout_hello;
    static Engine::Float s_timeout;
};
