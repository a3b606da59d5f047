#pragma once
// One card of the upgrade ribbon ("UI/UpgradesRibbon/UpgradeButtonBonus.xml"):
// an item's caption, icon, price with a Buy button, a lock while it cannot
// be bought and two ticks once owned. Each refresh (updateButton) decides
// from the item, the unit, the café level, the money and the purchase order
// whether the item is owned, locked, too expensive or buyable.
//
// A card that may not be used is pseudo-disabled: it stays enabled in the
// view tree, so the pointer still brings its tooltip and its map preview,
// but it is flagged inactive and its Buy button is disabled.
//
// The item points into the ribbon's list and is not owned.

#include "base/engine_string.h"
#include "level/game_types.h"
#include "ui/anim_button.h"

namespace Engine
{
class cMultilineText;
class cPicture;
class cTextMoney;
}  // namespace Engine

class cUpgradeButtonsPanel;

class cUpgradeButtonView : public Engine::cAnimButton
{
public:
    explicit cUpgradeButtonView(cUpgradeButtonsPanel* _parent);
    ~cUpgradeButtonView() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void hovered() override;
    void unhovered() override;
    virtual void updateButton();
    virtual void updateVariant();

    void setUpgradeItem(cUpgradeForRibbon* _item) { m_item = _item; }
    cUpgradeForRibbon* getUpgradeItem() const { return m_item; }
    void showTip();
    void hideTip();
    void tryBuyUpgrade();
    static void s_onBuyBtnClick(Engine::cView* _btn);
    void pseudo_disable();
    void pseudo_enable();
    void setUpgradeIcon(const Engine::cState& _state);
    void showUpgradeVariantOnMap();
    void hideVariant();
    void updateTipPos();
    void setHalfTransparent(Engine::Float _alpha);

    Engine::cMultilineText* getCaptionText() const { return m_caption_text; }
    Engine::cPicture* getIcon() const { return m_icon; }
    Engine::cTextMoney* getPrice() const { return m_price; }
    Engine::cAnimButton* getBuyButton() const { return m_buy_button; }
    Engine::cPicture* getLockIcon() const { return m_lock_icon; }
    Engine::cPicture* getTickIcon() const { return m_tick_icon; }
    Engine::cPicture* getTickIcon2() const { return m_tick_icon2; }
    const Engine::DXColor& getEnabledTextColor() const { return m_enabled_text_color; }
    const Engine::DXColor& getDisabledTextColor() const { return m_disabled_text_color; }
    Engine::Float getDisableIconAlpha() const { return m_disable_icon_alpha; }
    Engine::Float getButtonAlpha() const { return m_button_alpha; }

private:
    cUpgradeButtonsPanel* m_owner;
    cUpgradeForRibbon* m_item = nullptr;
    Engine::cMultilineText* m_caption_text = nullptr;
    Engine::cPicture* m_icon = nullptr;
    Engine::cTextMoney* m_price = nullptr;
    Engine::cAnimButton* m_buy_button = nullptr;
    Engine::cPicture* m_lock_icon = nullptr;
    Engine::cPicture* m_tick_icon = nullptr;
    Engine::cPicture* m_tick_icon2 = nullptr;
    Engine::DXColor m_enabled_text_color;
    Engine::DXColor m_disabled_text_color;
    Engine::Float m_disable_icon_alpha = 0.0f;
    Engine::Float m_button_alpha = 1.0f;
};
