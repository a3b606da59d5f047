#pragma once
// The tooltips of the café's units and of the upgrade ribbon's buttons.
//
// cUnitTip says what a unit of the floor makes or hands out (a drink
// machine, an ingredient device, a product box: the product's icon and name,
// of the hovered item when one is), or what makes it (a drink, a product, an
// ingredient: the producing device's icon and name). Its unit is held weakly:
// a unit deleted meanwhile leaves the tip as it was. It never shows or hides
// itself; the tooltip manager does.
//
// cUpgradeButtonTip names the upgrade a ribbon button offers, its number
// after "GiveBonusMsg", and its description, or for a locked button the
// upgrade to buy first.
//
// Data that does not fit (an item index or level outside its list, a
// "Produce" naming no type) leaves the caption alone on show.

#include "base/engine_string.h"
#include "base/types.h"
#include "tutorial/tool_tip.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cMultilineText;
class iXML;
}  // namespace Engine

class cUpgradeForRibbon;
class cViewStateButton;

class cUnitTip : public cToolTip
{
public:
    // The kind of hover the units pass to the tooltip manager (they pass 0).
    using eContext = Engine::Int;

    explicit cUnitTip(Engine::cView* _parent);
    ~cUnitTip() noexcept(false) override;

    // The bubble's layout, then "CaptionText", "ProduceText", "BonusText",
    // "ProduceIcon" and the five texts of "Strings".
    void loadXML(Engine::iXML* _xml_doc) override;
    // The unit (held weakly) and its hovered item, or none; nothing redrawn.
    void setDataSource(const cGameUnitPtr& _unit, cViewStateButton* _item);
    void updateTooltipData() override;

    Engine::cMultilineText* getCaptionText() const { return m_caption_text; }
    Engine::cMultilineText* getProduceText() const { return m_produce_text; }
    Engine::cMultilineText* getBonusText() const { return m_bonus_text; }
    Engine::cPicture* getProduceIcon() const { return m_produce_icon; }
    const Engine::WString& getGiveBonusMsg() const { return m_give_bonus_msg; }
    const Engine::WString& getGivenBy() const { return m_given_by; }

protected:
    cGameUnitWeakPtr m_unit;
    cViewStateButton* m_item = nullptr;
    Engine::cMultilineText* m_caption_text = nullptr;
    Engine::cMultilineText* m_produce_text = nullptr;
    Engine::cMultilineText* m_bonus_text = nullptr;
    Engine::cPicture* m_produce_icon = nullptr;
    Engine::WString m_give_bonus_msg;
    Engine::WString m_produce;
    Engine::WString m_give;
    Engine::WString m_produced_by;
    Engine::WString m_given_by;

private:
    void showDevice(cGameUnit& _unit);
    void showProducer(cGameUnit& _unit);
};

class cUpgradeButtonTip : public cUnitTip
{
public:
    explicit cUpgradeButtonTip(Engine::cView* _parent);
    ~cUpgradeButtonTip() noexcept(false) override;

    // The unit tip's layout, then the lug from "Lug".
    void loadXML(Engine::iXML* _xml_doc) override;
    // The upgrade the button offers, whether it is locked and the upgrade to
    // buy first (not owned, may be null); nothing redrawn.
    void setUpgradeInfo(Engine::Int _upgrade_number, Engine::Bool _locked,
                        const cUpgradeForRibbon* _prev_upgrade);
    void updateTooltipData() override;

    Engine::cPicture* getLug() const { return m_lug; }

private:
    Engine::cPicture* m_lug = nullptr;
    Engine::Int m_upgrade_number = -1;
    Engine::Bool m_locked = false;
    const cUpgradeForRibbon* m_prev_upgrade = nullptr;
};
