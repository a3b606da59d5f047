#pragma once
// The speech bubbles of one walking character, laid out from "UI/Bubble.xml":
// its order bubbles (one per number of open products, each also in a
// left-aligned form for characters near the right edge of the screen), the
// client's thought or the staff's answer bubbles, the two wrong-order
// bubbles, one icon bubble, on the client side the state icon, and over a
// waiting client the mood indicator. The character makes it at construction
// and deletes it with itself; the views hang under the character and go with
// its view tree, the mood indicator is the aggregator's own.
//
// displayKind records what was shown last (values of cBubble::eBubbleType:
// 16 an order, 18 the wrong product, 19 the mood back after a time-out, 20
// the state icon, 21 nothing); display the state: 0 the mood indicator, 1
// the icon bubble, 2 an order bubble, 4 nothing.

#include <boost/weak_ptr.hpp>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "clients/speech_bubble.h"
#include "orders/order.h"
#include "units/character_bubbles.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cView;
class iXML;
}  // namespace Engine

class cIconText;
class cMoodBabble;

class cBubbleAggregator : public iCharacterBubbles
{
public:
    class cShowOrder;

    // The icon values the characters show.
    static constexpr Engine::Int kIconHello = cBubble::BT_Hello;
    static constexpr Engine::Int kIconBabble = cBubble::BT_Babble;
    static constexpr Engine::Int kIconWTF2 = cBubble::BT_WTF;
    static constexpr Engine::Int kIconWTF = cBubble::BT_WTF2;
    // The layout every aggregator is built from.
    static constexpr const char* kLayout = "UI/Bubble.xml";

    // A layout that lacks what every operation relies on fails with an error
    // that names the file and the node, before any view is made.
    cBubbleAggregator(Engine::cView* _parent_view, Engine::Bool _staff);
    ~cBubbleAggregator() noexcept(false) override;
    cBubbleAggregator(const cBubbleAggregator&) = delete;
    cBubbleAggregator& operator=(const cBubbleAggregator&) = delete;

    // ---- the mood indicator (bubble_aggregator_mood.cpp) ----
    void createMood(cClientUnitPtr _client);
    void updateMood(Engine::Bool _is_dead);
    void deleteMood();
    Engine::Bool isMoodCreated() const { return m_mood_babble != nullptr; }

    // ---- order bubbles ----
    // The client's order: greeted first with _say_hello when it has not
    // greeted; _think picks the second group; _screen_x near the right edge
    // picks the left-aligned speech bubble. Nothing for an empty character.
    void showOrder(cCharacterUnitPtr _pers, Engine::Bool _think, Engine::Int _screen_x,
                   Engine::Bool _say_hello);
    void showPartiallyAcceptedOrderItem(cProductUnitPtr _product, cClientUnitPtr _client,
                                        cOrder::sOrderItem& _order_item_client_wanted,
                                        Engine::Float _matching);
    void hideOrderBubbles();
    void hideOrderBubble();

    // ---- icons, showing and hiding ----
    void showIcon(cCharacterUnitPtr _pers, Engine::Int _id);
    void showWaitOrderIcon(cCharacterUnitPtr _pers, Engine::Float _wait_order_timer);
    void updateWaitOrderIcon(cCharacterUnitPtr _pers, Engine::Float _wait_order_timer);
    void showCharacterIcon(cCharacterUnitPtr _pers, eCharacterIcon _icon) override;
    void show() override;
    void hide(Engine::Bool _force, Engine::Bool _keep_order_bubbles,
              Engine::Bool _hide_mood) override;
    Engine::Bool isIconBubbleVisible() const;

    // ---- the state icon, client side (bubble_aggregator_mood.cpp) ----
    void updateStateIcon(const Engine::String& _icon_id, const Engine::WString& _tip,
                         Engine::Vector2 _position) override;
    void hideStateIcon() override;
    void showStateIcon();

    // ---- time-out callbacks ----
    void onShowDeferredOrder();
    void onShowMood();
    // An order bubble's time ran out: its display ends.
    void onOrderBubbleTimedOut();

    // ---- the state, for the characters and tests ----
    Engine::Bool isStaff() const { return m_staff; }
    Engine::Bool hasMoodIndicator() const { return !m_staff; }
    Engine::Int getDisplayKind() const { return m_display_kind; }
    Engine::Int getDisplay() const { return m_display; }
    Engine::Bool isOrderShown() const { return m_order_shown; }
    Engine::UInt getBubblesCount() const { return m_bubbles_count; }
    Engine::UInt getWrongOrderIndex() const { return m_wrong_order_index; }
    Engine::UInt getCurrentOrderBubble() const { return m_current_order_bubble; }
    Engine::Int getShowLeftAlignedBubblesPos() const { return m_show_left_aligned_bubbles_pos; }
    const Engine::Vector2& getLeftAlignedBubblesXOff() const
    {
        return m_left_aligned_bubbles_x_off;
    }
    Engine::Float getDeepOff() const { return m_deep_off; }
    const std::vector<cShowOrder*>& getOrderBubbles() const { return m_order_bubbles; }
    cBubble* getIconBubble() const { return m_icon_bubble; }
    cMoodBabble* getMoodBabble() const { return m_mood_babble; }
    cIconText* getStateIcon() const { return m_state_icon; }
    // The client whose greeting, order and mood are handled; not kept alive.
    void setSpeaker(cClientUnitPtr _client) { m_client = _client; }
    cClientUnitPtr getSpeaker() const { return m_client.lock(); }

    // Older names of the same state.
    Engine::Bool hasMood() const { return isMoodCreated(); }
    void releaseMood() { deleteMood(); }
    Engine::Bool isIconShown() const override { return isIconBubbleVisible(); }
    Engine::Bool isIconVisible() const;
    Engine::Int getIconType() const { return m_display_kind; }
    Engine::Bool areOrdersShown() const { return m_order_shown; }
    Engine::Bool isMoodShown() const;
    Engine::Bool isWaitOrderIconShown() const;
    Engine::Float getWaitOrderTime() const;
    Engine::Bool isStateIconShown() const;
    Engine::Vector2 getStateIconPosition() const;
    // How often showOrder and updateMood were asked, and with what.
    Engine::Int getShowOrderCount() const { return m_show_order_count; }
    Engine::Int getMoodUpdates() const { return m_mood_updates; }
    Engine::Bool isOrderArrangementAlternative() const { return m_think; }
    Engine::Int getOrderScreenX() const { return m_screen_x; }
    // The product of the wrong-order bubble while that bubble shows.
    const cProductUnitPtr& getPartlyAcceptedProduct() const { return m_partly_product; }
    Engine::Float getPartlyAcceptedMatch() const { return m_partly_match; }

    // Checks the structure of a bubble layout for one side; throws naming the
    // file and the node.
    static void checkLayout(Engine::iXML* _root, Engine::Bool _staff);
    // A client's greeting by its gender; any gender but the first four
    // greets in the third man's voice.
    static const char* greetingSound(Engine::Int _gender);

private:
    void addOrderBubbles(Engine::cView* _parent_view, Engine::iXML* _group, Engine::UInt _count,
                         Engine::Bool _with_names);
    // Algorithm of placing the icon bubble over the character.
    void placeIconBubble(const cCharacterUnitPtr& _pers);
    // The bubble's place on the screen, into the game's log.
    void logShown(const char* _what, const cCharacterUnitPtr& _pers, const Engine::cView& _bubble);
    // The order bubble for that many open products, placed.
    cShowOrder* chooseOrderBubble(const cClientUnitPtr& _client, Engine::UInt _index,
                                  Engine::Bool _think, Engine::Int _screen_x);
    Engine::Bool isLeftAligned(Engine::Int _screen_x) const;
    Engine::Bool hasTimedOrderBubble() const;
    void hideMoodBabble();
    void releasePartlyAccepted();

    std::vector<cShowOrder*> m_order_bubbles;
    cBubble* m_icon_bubble = nullptr;
    cMoodBabble* m_mood_babble = nullptr;
    cIconText* m_state_icon = nullptr;
    Engine::Bool m_staff = false;
    Engine::UInt m_bubbles_count = 0;
    Engine::UInt m_wrong_order_index = 0;
    Engine::UInt m_current_order_bubble = 0;
    Engine::Int m_show_left_aligned_bubbles_pos = 0;
    Engine::Vector2 m_left_aligned_bubbles_x_off = Engine::Vector2(0.0f, 0.0f);
    Engine::Int m_display_kind = cBubble::BT_None;
    Engine::Bool m_order_shown = false;
    boost::weak_ptr<cClientUnit> m_client;
    Engine::Float m_deep_off = 300.0f;
    Engine::Int m_display = 4;

    Engine::Int m_show_order_count = 0;
    Engine::Int m_mood_updates = 0;
    Engine::Bool m_think = false;
    Engine::Int m_screen_x = 0;
    cProductUnitPtr m_partly_product;
    Engine::Float m_partly_match = 0.0f;
};
