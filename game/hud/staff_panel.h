#pragma once
// The staff panel between days: six tabs, one per staff member a level can
// have, each showing the hire page (price and desired salary) for a member
// that can be hired, else the salary page (upgrade, fire, and the salary
// scroll with its smiles, or the fixed salary of the musician and the
// courier). A top-level fading panel from "UI/StaffPanel.xml"; the balance
// panel owns it, enables it and calls alphaShow, and hears onStaffPanelHid
// at the end of its fade-out. The page of the current tab is filled in
// staff_panel_page.cpp.
//
// The fire question is a yes/no widget that locks the panel: while it is
// open the panel is disabled, so neither its buttons nor its keys act
// behind the question.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/engine_string.h"
#include "ui/alpha_back.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cButtonPrototype;
class cMultilineText;
class cPicture;
class cProgressFloat;
class cScrollBox;
class cTextButton;
class cTextLine;
class cTextMoney;
class cView;
class cYesNo;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cBalancePanel;
class cGame;
class cStaffUnitUpgrade;

class cStaffPanel : public Engine::cAlphaBack
{
public:
    enum eTabIdx : Engine::Int
    {
        TI_BaristaMan = 0,
        TI_BaristaWoman = 1,
        TI_WaiterWoman = 2,
        TI_WaiterMan = 3,
        TI_Musician = 4,
        TI_Courier = 5,
        TI_Count = 6,
    };
    // A tab's state, computed at each refresh.
    enum eTabState : Engine::Int
    {
        TS_NotAvailable = -1,
        TS_ForHire = 0,
        TS_Hired = 1,
    };
    struct sStaffInfo
    {
        std::vector<Engine::String> photos;
        Engine::WString description;
    };

    cStaffPanel(cGame* _game, cBalancePanel* _owner);
    ~cStaffPanel() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void alphaShow() override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    // The panel's buttons but its tabs (ui/button_table.h); its page shows
    // those of the tab's state.
    static std::span<const Engine::sButtonRow<cStaffPanel>> buttonRows();

    void showTabHideOthers(eTabIdx _tab_idx);
    void updateControls();
    void updateBackButton();
    cStaffUnitPtr getStaffByTabAndFormNumbers(eTabIdx _tab_idx) const;
    eTabState getTabState(eTabIdx _tab_idx) const;

    void onHireButton();
    void onUpgradeButton();
    void onFireButton();
    void onFireYes();
    void onFireNo();
    void onBackButton();
    // Hires or upgrades (game/staff does the work); whether the panel is to
    // close (the last open task of the level is now complete).
    Engine::Bool upgradeStaff(cStaffUnitPtr _staff);
    void fireStaff(cStaffUnitPtr _staff);
    void onSalaryScrollChange(Engine::Float _val);
    void updateSalaryGroupByCurrentSalary(Engine::Bool _update_progress_bar);
    static void saveSalaryToProfile(cStaffUnitPtr _staff);
    // The exit question stands over the panel and its fire question: both
    // stop answering while it is open and come back on its No.
    void enableUnderExitPanel(Engine::Bool _enable);

    cGame* getLevel() const { return m_game; }
    // The tab on show: 4 is the musician's, 5 the courier's.
    Engine::Int getCurrentTab() const { return m_current_tab; }
    void setCurrentTab(Engine::Int _tab) { m_current_tab = eTabIdx(_tab); }
    Engine::cTextButton* getBackButton() const { return m_back_button; }
    Engine::cTextButton* getTabButton(Engine::Int _i) const { return m_tab_buttons[_i]; }
    Engine::cTextButton* getHireButton() const { return m_hire_button; }
    Engine::cTextButton* getUpgradeButton() const { return m_upgrade_button; }
    Engine::cTextButton* getFireButton() const { return m_fire_button; }
    Engine::cTextLine* getUpgradePriceLabel() const { return m_upgrade_price_label; }
    Engine::cTextLine* getTitle() const { return m_title; }
    Engine::cTextLine* getLevelText() const { return m_level_text; }
    Engine::cPicture* getPhoto() const { return m_photo; }
    Engine::cPicture* getPagePicture() const { return m_page_picture; }
    Engine::cMultilineText* getDescription() const { return m_description; }
    Engine::cTextMoney* getDesiredSalary() const { return m_desired_salary; }
    Engine::cTextMoney* getHirePrice() const { return m_hire_price; }
    Engine::cTextLine* getSalaryText() const { return m_salary; }
    Engine::cTextLine* getFixedSalaryText() const { return m_fixed_salary; }
    Engine::cScrollBox* getSalaryScroll() const { return m_salary_scroll; }
    Engine::cProgressFloat* getSalaryBar() const { return m_salary_bar; }
    Engine::cPicture* getSmile(Engine::Int _j) const { return m_smiles[_j]; }
    Engine::Int getSmilePos(Engine::Int _j) const { return m_smile_pos[_j]; }
    Engine::Float getLowTabDeep() const { return m_low_tab_deep; }
    Engine::Float getHighTabDeep() const { return m_high_tab_deep; }
    const Engine::String& getHirePageTexture() const { return m_hire_page_texture; }
    const Engine::String& getSalaryPageTexture() const { return m_salary_page_texture; }
    const Engine::String& getStableSalaryPageTexture() const { return m_stable_page_texture; }
    Engine::cYesNo* getFireQuestion() const { return m_fire_question; }
    const std::map<Engine::WString, sStaffInfo>& getStaffInfo() const { return m_staff_info; }

    // The handlers, as the views and keys call them.
    static void s_onTabButton(Engine::cButtonPrototype* _btn);
    static void s_onTabButtonHover(Engine::cButtonPrototype* _btn);
    static void s_onTabButtonUnhover(Engine::cButtonPrototype* _btn);
    static void s_onBackButton(Engine::cView* _btn);
    static void s_onHireButton(Engine::cView* _btn);
    static void s_onHireButtonHover(Engine::cButtonPrototype* _btn);
    static void s_onUpgradeButton(Engine::cView* _btn);
    static void s_onUpgradeButtonHover(Engine::cButtonPrototype* _btn);
    static void s_onFireButton(Engine::cView* _btn);
    static void s_onSalaryScrollChange(Engine::cView* _self, Engine::Float _val);
    static void s_onSalaryScrollHover(Engine::cButtonPrototype* _btn);
    static void s_onFireYes(Engine::cView* _widget);
    static void s_onFireNo(Engine::cView* _widget);

private:
    static cStaffPanel* panelOf(Engine::cView* _view);
    void showSalaryViews(Engine::Bool _scroll, Engine::Bool _fixed);
    void showPage();
    void dropFireQuestion();
    const cStaffUnitUpgrade* currentRecord() const;

    cGame* m_game;
    cBalancePanel* m_owner;
    Engine::cTextButton* m_back_button = nullptr;
    Engine::cTextButton* m_tab_buttons[TI_Count] = {};
    Engine::Float m_low_tab_deep = 0.0f;
    Engine::Float m_high_tab_deep = 0.0f;
    Engine::WString m_fire_question_text;
    std::map<Engine::WString, sStaffInfo> m_staff_info;
    Engine::cTextLine* m_title = nullptr;
    Engine::WString m_tab_titles[TI_Count];
    Engine::cTextLine* m_level_text = nullptr;
    Engine::WString m_level_prefix;
    Engine::cPicture* m_photo = nullptr;
    Engine::cPicture* m_page_picture = nullptr;
    Engine::String m_hire_page_texture;
    Engine::String m_salary_page_texture;
    Engine::String m_stable_page_texture;
    Engine::cTextLine* m_upgrade_price_label = nullptr;
    Engine::cTextButton* m_upgrade_button = nullptr;
    Engine::cTextButton* m_fire_button = nullptr;
    Engine::cMultilineText* m_description = nullptr;
    Engine::cTextLine* m_desired_salary_label = nullptr;
    Engine::cTextMoney* m_desired_salary = nullptr;
    Engine::WString m_desired_salary_suffix;
    Engine::cTextLine* m_hire_price_label = nullptr;
    Engine::cTextMoney* m_hire_price = nullptr;
    Engine::WString m_hire_price_suffix;
    Engine::cTextButton* m_hire_button = nullptr;
    Engine::cTextLine* m_salary_title = nullptr;
    Engine::cTextLine* m_fixed_salary_label = nullptr;
    Engine::cPicture* m_fixed_salary_coin = nullptr;
    Engine::cPicture* m_fixed_salary_frame = nullptr;
    Engine::cTextLine* m_fixed_salary = nullptr;
    Engine::cTextLine* m_fixed_salary_suffix = nullptr;
    Engine::cTextLine* m_salary_label = nullptr;
    Engine::cPicture* m_salary_coin = nullptr;
    Engine::cPicture* m_salary_frame = nullptr;
    Engine::cTextLine* m_salary = nullptr;
    Engine::cTextLine* m_salary_suffix = nullptr;
    Engine::cScrollBox* m_salary_scroll = nullptr;
    Engine::cProgressFloat* m_salary_bar = nullptr;
    Engine::cPicture* m_smiles[4] = {};
    Engine::Int m_smile_pos[4] = {0, 0, 0, 100};
    eTabIdx m_current_tab = TI_BaristaMan;
    Engine::cYesNo* m_fire_question = nullptr;

    // The panel whose fire question is open: the answers reach it here.
    static cStaffPanel* s_asking;
};
