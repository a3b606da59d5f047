// The staff panel's page for the member of the current tab: the hire page
// of one not yet hired, the salary page of a hired one (a salary to set
// with the smiles that tell how keen it makes the member, or a fixed one),
// and the tab buttons' looks. The panel's views and handlers are in
// staff_panel.cpp.

#include "base/error.h"
#include "base/log.h"
#include "hud/staff_panel.h"
#include "level/game.h"
#include "staff/staff_operations.h"
#include "staff/staff_unit.h"
#include "ui/button_table.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/progress_float.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/text_money.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// The page kind hangs on the unit's name alone: for these two showPage puts up the fixed salary
// and no scroll, for other names the scroll and smiles.
Bool isFixedSalary(const cGameUnit& _unit)
{
    return _unit.getName() == u"Musician" || _unit.getName() == u"Courier";
}

// Gives null when the unit has no type, when there is no record at that level, or when the record
// is not a staff one. Levels count from 0: showPage reads record 0 for a hire and record level + 1
// for the next upgrade.
const cStaffUnitUpgrade* recordOf(const cGameUnit& _unit, Int _level)
{
    const cUnitTypeCPtr type = _unit.getUnitType();
    return type ? dynamic_cast<const cStaffUnitUpgrade*>(type->getUpgrade(_level)) : nullptr;
}

Int recordCount(const cGameUnit& _unit)
{
    const cUnitTypeCPtr type = _unit.getUnitType();
    return type ? type->getUpgradesCount() : 0;
}

void showIf(cView* _view, Bool _show)
{
    if (_show)
        _view->show();
    else
        _view->hide();
}

}  // namespace

void cStaffPanel::updateBackButton()
{
    m_back_button->setInactive(false);
}

// Sets both groups on each call, because the views keep their state from the tab shown before. The
// hire page passes false twice to clear both; a hired member's page turns on exactly one. The
// casts give the lists a single element type.
void cStaffPanel::showSalaryViews(Bool _scroll, Bool _fixed)
{
    for (cView* view :
         {static_cast<cView*>(m_fixed_salary_label), static_cast<cView*>(m_fixed_salary_coin),
          static_cast<cView*>(m_fixed_salary_frame), static_cast<cView*>(m_fixed_salary),
          static_cast<cView*>(m_fixed_salary_suffix)})
        showIf(view, _fixed);
    for (cView* view : {static_cast<cView*>(m_salary_label), static_cast<cView*>(m_salary_coin),
                        static_cast<cView*>(m_salary_frame), static_cast<cView*>(m_salary),
                        static_cast<cView*>(m_salary_suffix), static_cast<cView*>(m_salary_scroll),
                        static_cast<cView*>(m_salary_bar), static_cast<cView*>(m_smiles[0]),
                        static_cast<cView*>(m_smiles[1]), static_cast<cView*>(m_smiles[2]),
                        static_cast<cView*>(m_smiles[3])})
        showIf(view, _scroll);
}

// The log line comes after showPage, so it describes the buttons as the new page left them.
void cStaffPanel::updateControls()
{
    GUARD_BEGIN
    showPage();
    writeLogLine(u"game", "Buttons shown: StaffPanel: " + describeButtons(*this));
    GUARD_END("void cStaffPanel::updateControls()")
}

// Refills one shared set of views for the current tab. Each path must show what it needs and also
// hide what the other page kind may have left visible, so a view added to one page needs its hide
// on the other.
void cStaffPanel::showPage()
{
    GUARD_BEGIN
    updateBackButton();
    cStaffUnitPtr staff;
    eTabState state = TS_NotAvailable;
    // Goes over all tabs, since a change of tab alters the depth of the old button as well as the
    // new one. The member and the state are kept only for the current tab; the state picks the
    // page below.
    for (Int i = 0; i < TI_Count; ++i)
    {
        const eTabState tab_state = getTabState(eTabIdx(i));
        m_tab_buttons[i]->setInactive(tab_state == TS_NotAvailable);
        m_tab_buttons[i]->setDeep(i == m_current_tab ? m_high_tab_deep : m_low_tab_deep);
        if (i == m_current_tab)
        {
            staff = getStaffByTabAndFormNumbers(eTabIdx(i));
            state = tab_state;
        }
    }
    // Set before the check for a member, so a tab without one still gets its own title.
    m_title->setText(m_tab_titles[m_current_tab]);
    m_title->show();
    // Every level has the first barista, the tab of each opening; a tab
    // without its member leaves the rest as it was.
    if (!staff)
        return;
    const Int level = staff->getUpgradeLevel();
    // Levels are stored from 0 and shown from 1: level 0 reads as 1, level 2 as 3.
    m_level_text->setText(m_level_prefix + u" " + toWString(level + 1));
    m_level_text->show();
    const sStaffInfo& info = m_staff_info[staff->getName()];
    // The photo index is the unit's level, which comes from the profile:
    // past the list there is no photo rather than a read out of bounds.
    if (level >= 0 && level < Int(info.photos.size()))
    {
        m_photo->setPicture(info.photos[level]);
        m_photo->show();
    }
    else
        m_photo->hide();
    m_description->setText(info.description, true);
    m_description->show();

    // Without a game the money counts as 0, so anything with a price above 0 stays inactive.
    const Int money = m_game ? m_game->getGlobalScore() : 0;
    if (state == TS_ForHire)
    {
        m_page_picture->setPicture(m_hire_page_texture);
        for (cView* view :
             {static_cast<cView*>(m_upgrade_price_label), static_cast<cView*>(m_upgrade_button),
              static_cast<cView*>(m_fire_button), static_cast<cView*>(m_salary_title)})
            view->hide();
        showSalaryViews(false, false);
        const cStaffUnitUpgrade* record = recordOf(*staff, 0);
        // Checked before the desired salary and the price are read through the pointer.
        if (!record)
            throw String("cStaffPanel: ") + staff->getName().toString() + " has no upgrade record";
        m_desired_salary_label->show();
        m_desired_salary->setText(toWString(record->getDesiredSalary()) + m_desired_salary_suffix);
        m_desired_salary->show();
        m_hire_price_label->show();
        m_hire_price->setText(toWString(record->getPrice()) + m_hire_price_suffix);
        m_hire_price->show();
        m_hire_button->show();
        // A price equal to the money is still affordable: at a price of 500 the button works with
        // 500 and is inactive with 499. A maximum level of -1 bars the hire whatever the money.
        m_hire_button->setInactive(staff->getMaxUpgradeLevel() == -1 || record->getPrice() > money);
        return;
    }

    const Bool fixed = isFixedSalary(*staff);
    m_page_picture->setPicture(fixed ? m_stable_page_texture : m_salary_page_texture);
    const Int records = recordCount(*staff);
    // True only while a record follows the current one. With 3 records, levels 0 and 1 offer an
    // upgrade and level 2 hides the price and the button.
    if (level < records - 1)
    {
        const Int price = recordOf(*staff, level + 1)->getPrice();
        m_upgrade_price_label->show();
        m_upgrade_button->setText(toWString(price));
        m_upgrade_button->show();
        const Int max_level = staff->getMaxUpgradeLevel();
        // Being barred by the maximum level or by money leaves the button visible but inactive,
        // with its price readable. At level 1 with a maximum of 1 it is inactive even when a third
        // record exists and the money is enough.
        m_upgrade_button->setInactive(!(level < max_level && max_level != -1 && price <= money));
    }
    else
    {
        m_upgrade_price_label->hide();
        m_upgrade_button->hide();
    }
    m_fire_button->show();
    m_salary_title->show();
    if (fixed)
    {
        showSalaryViews(false, true);
        m_fixed_salary->setText(toWString(staff->getSalary()));
    }
    else
    {
        showSalaryViews(true, false);
        // Passes true because the scroll and bar still stand where the previous member left them
        // and must be moved to this one's salary.
        updateSalaryGroupByCurrentSalary(true);
    }
    // The counterpart of the hiding on the hire page: after a hire the same tab comes through here
    // with these views still visible.
    for (cView* view :
         {static_cast<cView*>(m_desired_salary_label), static_cast<cView*>(m_desired_salary),
          static_cast<cView*>(m_hire_price_label), static_cast<cView*>(m_hire_price),
          static_cast<cView*>(m_hire_button)})
        view->hide();
    GUARD_END("void cStaffPanel::showPage()")
}

// Null when the tab has no member, so the result has to be checked before use.
const cStaffUnitUpgrade* cStaffPanel::currentRecord() const
{
    const cStaffUnitPtr staff = getStaffByTabAndFormNumbers(m_current_tab);
    return staff ? staff->getCurrentStaffUpgrade() : nullptr;
}

// Turns a scroll position into a salary, stores it in the member and then refreshes the number and
// the smiles from the stored value. The bar moves first, so it follows the scroll even when there
// is no record to pay by.
void cStaffPanel::onSalaryScrollChange(Float _val)
{
    GUARD_BEGIN
    m_salary_bar->setValue(_val);
    const cStaffUnitPtr staff = getStaffByTabAndFormNumbers(m_current_tab);
    const cStaffUnitUpgrade* record = staff ? staff->getCurrentStaffUpgrade() : nullptr;
    if (!record)
        return;
    staff->setSalary(staffSalaryAt(_val, m_smile_pos[1], *record));
    // Passes false to leave the scroll where it is. The position worked back from a salary is a
    // whole number, so writing it back could shift a scroll standing at 40.6.
    updateSalaryGroupByCurrentSalary(false);
    GUARD_END("void cStaffPanel::onSalaryScrollChange( Float _val )")
}

// Works from the member's stored salary to the views. Pass true when the salary is the source, as
// on opening a page, and false when the scroll itself caused the change.
void cStaffPanel::updateSalaryGroupByCurrentSalary(Bool _update_progress_bar)
{
    GUARD_BEGIN
    const cStaffUnitPtr staff = getStaffByTabAndFormNumbers(m_current_tab);
    const cStaffUnitUpgrade* record = staff ? staff->getCurrentStaffUpgrade() : nullptr;
    if (!record)
        return;
    const Int salary = staff->getSalary();
    m_salary->setText(toWString(salary));
    // The inverse conversion takes the same smile position and record as staffSalaryAt in
    // onSalaryScrollChange. The two must stay in step, or reopening a page would put the scroll
    // somewhere other than where it was set.
    const Int p = staffSalaryPosition(salary, m_smile_pos[1], *record);
    if (_update_progress_bar)
    {
        m_salary_scroll->setValue(Float(p));
        m_salary_bar->setValue(Float(p));
    }
    // The last smile whose position is not above p wins, which relies on the positions rising with
    // the index. With positions 0, 30, 60 and 90 and p = 65, smile 2 is chosen; with p below all
    // of them smile 0 stays chosen. The chosen one gets frame 0, the rest frame 1.
    Int lit = 0;
    for (Int j = 0; j < 4; ++j)
    {
        m_smiles[j]->setAnimFrame(1);
        if (m_smile_pos[j] <= p)
            lit = j;
    }
    m_smiles[lit]->setAnimFrame(0);
    staff->setSalary(salary);
    GUARD_END("void cStaffPanel::updateSalaryGroupByCurrentSalary( Bool update_progress_bar )")
}
