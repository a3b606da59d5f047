#pragma once
// The upgrade ribbon between days ("UI/UpgradesRibbon/UpgradeButtonsPanel.xml"),
// a child of the balance panel: the offers of one class (interior or
// restoration) cheapest first on a page of buttons_number cards, slid one
// card per click by ScrollLeft and ScrollRight in scroll_time seconds, closed
// by its Close button or Escape. It owns the buy question (a top-level
// cConfirmVariantDlg), the purchase order (a four-seat table waits for the
// first two-seat one), the furnishing awards a purchase completes, and its
// half transparency while a unit it covers is previewed or blinks.
//
// The variants display (three variant cards, a return button and a slide)
// keeps its state and the operations that leave it, but nothing enters it:
// the variant cards and the return button stay hidden.
//
// Cards hold plain pointers into the list; it is emptied and refilled only
// by update(true), which hands the cards their items again at once.

#include <span>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "level/game_types.h"
#include "ui/picture.h"

namespace Engine
{
class cActionsController;
class cAnimButton;
class cButtonPrototype;
class cTextButton;
template <class tScreen>
struct sButtonRow;
namespace tween
{
class Tweener;
}
}  // namespace Engine

class cBalancePanel;
class cConfirmVariantDlg;
class cGame;
class cUpgradeButtonView;

class cUpgradeButtonsPanel : public Engine::cPicture
{
public:
    explicit cUpgradeButtonsPanel(cBalancePanel* _parent);
    ~cUpgradeButtonsPanel() noexcept(false) override;

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    void showed() override;
    void hid() override;
    void enabled() override;
    void disabled() override;

    void setModel(cGame* _model) { m_model = _model; }
    cGame* getModel() const { return m_model; }
    cBalancePanel* getBalancePanel() const { return m_parent; }
    // Any class but restoration is taken as interior.
    void init(eUpgradeClass _up_class);
    eUpgradeClass getUpgradeClass() const { return m_class; }
    // With _refresh_units the list is read again from the model; then the
    // page is laid out from the first index, kept inside the list.
    void update(Engine::Bool _refresh_units);
    void hideButtons();
    void updateScrollButtons();
    void scrollButtonsLeft();
    void scrollButtonsRight();
    // Called by each finishing scroll tween; the last of a step ends it.
    void stopScrollEffect();
    void forbidUserInput(Engine::Bool _forbid);
    Engine::Bool isScrolling() const { return m_scroll_state != SCROLL_IDLE; }
    // Whether its Escape (the close button) is bound: shown and enabled.
    Engine::Bool holdsEscape() const { return m_escape_bound; }

    static void onLeftScrollClick(Engine::cView* _view);
    static void onRightScrollClick(Engine::cView* _view);
    static void onCloseBtnClick(Engine::cView* _view);
    // CloseBtn (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cUpgradeButtonsPanel>> buttonRows();

    // ---- the question, the purchase order, the awards ----
    void showConfirmationDlg(cUpgradeForRibbon* _upgrade_item, Engine::Int _variant_index);
    void closeConfirmationDlg(cUpgradeForRibbon* _upgrade_item);
    // An open question is answered No for the player; a hidden one is left.
    void cancelConfirmationDlg();
    void enableConfirmationDlgUnderExitPanel(Engine::Bool _enable);
    Engine::Bool isConfirmationDlgVisible() const;
    Engine::Bool isFirstInPurchaseOrder(const cUpgradeForRibbon* _upgrade);
    // The item to buy before _upgrade; null when none.
    const cUpgradeForRibbon* getPreviousUpgradeInPurchaseOrder(const cUpgradeForRibbon* _upgrade);
    void checkAwards();
    void setHalfTransparent(Engine::Bool _val);
    // The units the ribbon covers on screen.
    static Engine::Bool isUnitUnderRibbon(const Engine::WString& _unit_name);

    // ---- the variants display, which nothing enters ----
    void showVariantsDlg(cUpgradeForRibbon* /*_upgrade_item*/) {}
    void closeVariantsDlg() {}
    void onVariantSelected(cUpgradeForRibbon* _upgrade_item, Engine::Int _variant_index);
    void onShowVariantsCompleted();
    static void onReturnBtnClick(Engine::cView* _view);
    void returnVariantsBack();
    void enableVariantsButtons(Engine::Bool _enable);
    void enableDefaultButtons(Engine::Bool _enable);
    void finishShowVariantsEffect();

    // ---- what the balance panel and the tests read ----
    const UPGRADES_FOR_RIBBON& getItems() const { return m_list; }
    Engine::Int getFirstIndex() const { return m_first_index; }
    Engine::Int getButtonsNumber() const { return m_buttons_number; }
    Engine::Float getScrollTime() const { return m_scroll_time; }
    const Engine::Vector2& getIconsOffset() const { return m_icons_offset; }
    // The cards in screen order (one more, the spare, while scrolling).
    const std::vector<cUpgradeButtonView*>& getButtons() const { return m_buttons; }
    cUpgradeButtonView* getSpareButton() const { return m_spare; }
    cUpgradeButtonView* getVariantButton(Engine::Int _i) const { return m_variant_buttons[_i]; }
    Engine::cAnimButton* getScrollLeft() const { return m_scroll_left; }
    Engine::cAnimButton* getScrollRight() const { return m_scroll_right; }
    Engine::cAnimButton* getReturnButton() const { return m_return_btn; }
    Engine::cTextButton* getCloseButton() const { return m_close_btn; }
    Engine::cButtonPrototype* getRibbonBack() const { return m_ribbon_back; }
    cConfirmVariantDlg* getConfirmationDlg() const { return m_confirm_dlg; }
    Engine::Bool isHalfTransparent() const { return m_half_transparent; }
    // Every value setHalfTransparent was given, oldest first.
    const std::vector<Engine::Bool>& getHalfTransparentCalls() const
    {
        return m_half_transparent_calls;
    }

private:
    // Enabling renews the button's state picture and its mouse binding even
    // when it was enabled already.
    static void enableScrollButton(Engine::cAnimButton* _button, Engine::Bool _enable);
    void startScroll(Engine::Float _direction);
    void bindEscape(Engine::Bool _bind, Engine::Bool _tell_panel = true);

    cGame* m_model = nullptr;
    cBalancePanel* m_parent;
    Engine::Vector2 m_first_icon_pos;
    Engine::Vector2 m_icons_offset;
    std::vector<cUpgradeButtonView*> m_buttons;
    Engine::Int m_buttons_number = 0;
    Engine::Int m_first_index = 0;
    Engine::cAnimButton* m_scroll_left = nullptr;
    Engine::cAnimButton* m_scroll_right = nullptr;
    UPGRADES_FOR_RIBBON m_list;
    eUpgradeClass m_class = UC_Interior;
    Engine::cAnimButton* m_return_btn = nullptr;
    Engine::cTextButton* m_close_btn = nullptr;
    Engine::cPicture* m_close_btn_back_pic = nullptr;
    Engine::WString m_upgrade_time_scene_string;
    Engine::WString m_restoration_scene_string;
    Engine::cButtonPrototype* m_ribbon_back = nullptr;
    Engine::Vector2 m_first_icon_offset;
    Engine::Vector2 m_position_in_upgrade_mode;
    Engine::Vector2 m_position_in_restoration_mode;
    Engine::Float m_deep_in_upgrade_mode = 0.0f;
    Engine::Float m_deep_in_restoration_mode = 0.0f;
    Engine::Float m_half_trancparent_alpha = 1.0f;
    cConfirmVariantDlg* m_confirm_dlg = nullptr;
    cUpgradeButtonView* m_spare = nullptr;
    // Which way the buttons are moving: the spare is at the back of the
    // buttons while they move towards later items, at the front towards
    // earlier ones.
    enum eScrollState
    {
        SCROLL_IDLE = 0,
        SCROLL_TO_LATER = 1,
        SCROLL_TO_EARLIER = 2,
    };
    eScrollState m_scroll_state = SCROLL_IDLE;
    Engine::Float m_scroll_time = 0.0f;
    Engine::tween::Tweener* m_tweener = nullptr;
    Engine::Int m_finished_tweens = 0;
    Engine::cActionsController* m_actions_controller = nullptr;
    cUpgradeButtonView* m_variant_buttons[3] = {nullptr, nullptr, nullptr};
    boost::signals2::connection m_variants_connection;
    Engine::Bool m_variants_connected = false;
    Engine::Bool m_returning = false;
    cUpgradeForRibbon* m_variants_item = nullptr;
    Engine::Bool m_escape_bound = false;
    // Shown since the last hiding: only then does a hiding tell the panel.
    Engine::Bool m_open = false;
    Engine::Bool m_half_transparent = false;
    std::vector<Engine::Bool> m_half_transparent_calls;
};
