/*
 * Fills a pageable month grid from the running game and the daily profits in the mode profile. The
 * constructor creates the child views, loads the layout and places the week-day headers; loadXML
 * keeps the layout positions as offsets that later placements add to a cell. alphaShow takes the
 * number of months from the game and selects the last page, and onPageBtn moves one page either
 * way. Both call updatePage, which rebuilds the page from m_page and m_page_count. The button
 * handlers are static and find their panel through the button's parent or the game.
 */
#include "dialogs/calendar_panel.h"

#include <string>
#include <vector>

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/anim_button.h"
#include "ui/button_table.h"
#include "ui/load_child.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/text_money.h"

using namespace Engine;

std::span<const sButtonRow<cCalendarPanel>> cCalendarPanel::buttonRows()
{
    // Static, because the returned span only points at the rows and does not own them.
    static const sButtonRow<cCalendarPanel> rows[] = {
        {"ReturnBtn", &cCalendarPanel::m_return_btn, &cCalendarPanel::s_onResumeBtn},
        {"PrevBtn", &cCalendarPanel::m_prev_btn, &cCalendarPanel::s_onPrevBtn},
        {"NextBtn", &cCalendarPanel::m_next_btn, &cCalendarPanel::s_onNextBtn},
    };
    return rows;
}

cCalendarPanel::cCalendarPanel(cView* _parent) : cAlphaBack(nullptr), m_game_view(_parent)
{
    GUARD_BEGIN
    makeButtons(*this);
    // The views must exist before loadXML runs, which reads the text and positions back from them.
    m_slider = new cPicture(this);
    m_today_cell = new cPicture(this);
    for (cTextLine*& text : m_week_days)
        text = new cTextLine(this);
    m_today_number = new cTextLine(this);
    m_today_text = new cTextLine(this);
    m_month_text = new cTextLine(this);
    m_page_text = new cTextLine(this);
    for (std::size_t d = 0; d < kDaysInMonth; ++d)
    {
        m_profits[d] = new cTextMoney(this);
        m_day_numbers[d] = new cTextLine(this);
        m_day_cells[d] = new cPicture(this);
    }
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/CalendarPanel.xml"));
    loadXML(layout.get());
    connectButtons(*this);
    // Needs the cell size, the grid origin and the week-day offset that loadXML has just read.
    init();
    GUARD_END("cCalendarPanel::cCalendarPanel(cView *_parent)")
}

void cCalendarPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    // Without a document the grid, the colours and the offsets stay as they were.
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    fromString(m_grid_origin, xml[u"net_zero_point_pos"]);
    fromString(m_cell_size, xml[u"cell_size"]);
    fromString(m_loss_color, xml[u"negative_profit_text_color"]);
    fromString(m_profit_color, xml[u"positive_profit_text_color"]);

    loadButtons(*this, _xml_doc);
    loadChild(_xml_doc, "SliderPic", m_slider);
    loadChild(_xml_doc, "TodayCellPic", m_today_cell);
    // The seven headers load the same layout element and so start at one place, as do the 31 views
    // of each day element below. That is why element 0 alone can supply the offset.
    for (cTextLine* text : m_week_days)
        loadChild(_xml_doc, "WeekDayText", text);
    loadChild(_xml_doc, "CurrentDayNoText", m_today_number);
    loadChild(_xml_doc, "TodayText", m_today_text);
    loadChild(_xml_doc, "MonthText", m_month_text);
    loadChild(_xml_doc, "PageFromPagesText", m_page_text);
    for (std::size_t d = 0; d < kDaysInMonth; ++d)
    {
        loadChild(_xml_doc, "ProfitText", m_profits[d]);
        loadChild(_xml_doc, "MonthDayText", m_day_numbers[d]);
        loadChild(_xml_doc, "DayCellPic", m_day_cells[d]);
    }

    // Kept apart because updatePage overwrites the view's text with word and number. The layout's
    // text serves as the key for the string manager; without a manager it is used as it stands.
    m_month_word = m_month_text->getText();
    if (cStringManager* strings = getStringManager())
        m_month_word = strings->getString(m_month_word);
    // Read here, before init and updatePage move the views: a later reading would already contain
    // a cell's position, and the shift would add up.
    m_offsets[O_SLIDER] = m_slider->getPosition();
    m_offsets[O_TODAY_CELL] = m_today_cell->getPosition();
    m_offsets[O_WEEK_DAY] = m_week_days[0]->getPosition();
    m_offsets[O_TODAY_NUMBER] = m_today_number->getPosition();
    m_offsets[O_TODAY_TEXT] = m_today_text->getPosition();
    m_offsets[O_PROFIT] = m_profits[0]->getPosition();
    m_offsets[O_DAY_NUMBER] = m_day_numbers[0]->getPosition();
    m_offsets[O_DAY_CELL] = m_day_cells[0]->getPosition();
    GUARD_END("void cCalendarPanel::loadXML( iXML *xml_doc )")
}

Vector2 cCalendarPanel::getCellPosition(Int _cell, Bool _without_offset) const
{
    // With a first week day of 3, cell 0 falls in column 3 of row 0, and cell 10 gives 13, so
    // column 6 of row 1. An offset of 6 puts the 31st day at 36, in row 5, so a month can take six
    // rows.
    const Int offset = _without_offset ? 0 : cGame::getMonthFirstWeekday(m_page);
    const Int column = (_cell + offset) % kDaysInWeek;
    const Int row = (_cell + offset) / kDaysInWeek;
    return Vector2(Float(column) * m_cell_size.x + m_grid_origin.x,
                   Float(row) * m_cell_size.y + m_grid_origin.y);
}

void cCalendarPanel::init()
{
    GUARD_BEGIN
    const std::vector<WString>& names = getGameConfig().week_days_short;
    for (Int i = 0; i < kDaysInWeek; ++i)
    {
        cTextLine* text = m_week_days[std::size_t(i)];
        // Headers skip the month's offset: header i stays in column i of row 0, whichever page is
        // shown.
        text->setPosition(getCellPosition(i, true) + m_offsets[O_WEEK_DAY]);
        // When the config has fewer than seven names, the remaining headers keep their layout
        // text.
        if (std::size_t(i) < names.size())
            text->setText(names[std::size_t(i)]);
    }
    GUARD_END("void cCalendarPanel::init()")
}

void cCalendarPanel::alphaShow()
{
    GUARD_BEGIN
    cAlphaBack::alphaShow();
    const cGame* game = getGame();
    // The month number counts from 1 and m_page from 0: in month 3 there are three pages and the
    // panel opens on page 2. Without a game there is a single page.
    m_page_count = game ? game->getMonthNumber() : 1;
    m_page = m_page_count - 1;
    updatePage();
    writeLogLine(u"game", "Buttons shown: Calendar: " + describeButtons(*this));
    GUARD_END("void cCalendarPanel::alphaShow()")
}

void cCalendarPanel::updatePage()
{
    GUARD_BEGIN
    m_month_text->setText(m_month_word + u" " + toWString(m_page + 1));
    m_page_text->setText(toWString(m_page + 1) + u"/" + toWString(m_page_count));
    // Disabling the buttons at both ends is what keeps m_page between 0 and m_page_count - 1, as
    // onPageBtn checks no range. With one page both are disabled.
    if (m_page != 0)
        m_prev_btn->enable();
    else
        m_prev_btn->disable();
    if (m_page + 1 == m_page_count)
        m_next_btn->disable();
    else
        m_next_btn->enable();

    for (Int d = 0; d < kDaysInMonth; ++d)
    {
        const std::size_t i = std::size_t(d);
        const Vector2 cell = getCellPosition(d);
        // Hidden first, since the page shown before may have had more played days than this one;
        // the last loop shows only those that have a profit.
        m_profits[i]->hide();
        m_profits[i]->setPosition(cell + m_offsets[O_PROFIT]);
        m_day_cells[i]->setPosition(cell + m_offsets[O_DAY_CELL]);
        m_day_numbers[i]->setPosition(cell + m_offsets[O_DAY_NUMBER]);
        m_day_numbers[i]->setText(toWString(d + 1));
        // Brings back the number that today's cell hid when the current month was last shown.
        m_day_numbers[i]->show();
    }

    // A month before the current one has been played to its end, so all 31 days show a profit.
    Int with_profit = kDaysInMonth;
    const cGame* game = getGame();
    if (m_page + 1 == m_page_count && game)
    {
        // Counts from 1 and indexes the day arrays as today - 1, so it must lie within 1 to 31. On
        // day 10 with a first week day of 3, cell 9 gives 12: column 5 of row 1.
        const Int today = game->getDayOfMonth();
        const Vector2 cell = getCellPosition(today - 1);
        // Only the height follows today's row; x stays where the layout put it.
        m_slider->setPosition(Vector2(m_offsets[O_SLIDER].x, m_offsets[O_SLIDER].y + cell.y));
        m_slider->show();
        m_today_cell->setPosition(cell + m_offsets[O_TODAY_CELL]);
        m_today_cell->show();
        m_today_text->setPosition(cell + m_offsets[O_TODAY_TEXT]);
        m_today_text->show();
        m_today_number->setText(toWString(today));
        m_today_number->setPosition(cell + m_offsets[O_TODAY_NUMBER]);
        m_today_number->show();
        // m_today_number stands in for the ordinary number, and both would otherwise be drawn in
        // the same cell.
        m_day_numbers[std::size_t(today - 1)]->hide();
        // Today has no final profit yet: on day 10 the days 1 to 9 are filled, on day 1 none.
        with_profit = today - 1;
    }
    else
    {
        m_slider->hide();
        m_today_cell->hide();
        m_today_text->hide();
        m_today_number->hide();
    }

    for (Int d = 0; d < with_profit; ++d)
    {
        cTextMoney* text = m_profits[std::size_t(d)];
        text->show();
        // The key counts days from 0 across months, while the log line counts from 1: page 2 with
        // d = 4 reads "Profit66" and is logged as day 67.
        const Int profit = getModeProfileInt(u"Profit" + toWString(m_page * kDaysInMonth + d));
        text->setText(toWString(profit));
        text->setTextColor(profit < 0 ? m_loss_color : m_profit_color);
        // The game's log tells what each cell shows, from the cell's own
        // text, so that a run of the program can be followed without the
        // pixels.
        writeLogLine(u"game", "Calendar cell of day " +
                                  std::to_string(m_page * kDaysInMonth + d + 1) + " shows " +
                                  toUTF8(text->getText()));
    }
    GUARD_END("void cCalendarPanel::updatePage()")
}

void cCalendarPanel::onPageBtn(Int _idx)
{
    GUARD_BEGIN
    m_page += _idx == 0 ? -1 : 1;
    updatePage();
    GUARD_END("void cCalendarPanel::onPageBtn(Int idx)")
}

void cCalendarPanel::s_onPrevBtn(cView* _btn)
{
    GUARD_BEGIN
    if (auto* panel = dynamic_cast<cCalendarPanel*>(_btn->getParent()))
        panel->onPageBtn(0);
    GUARD_END("void cCalendarPanel::s_onPrevBtn(cView* _btn)")
}

void cCalendarPanel::s_onNextBtn(cView* _btn)
{
    GUARD_BEGIN
    if (auto* panel = dynamic_cast<cCalendarPanel*>(_btn->getParent()))
        panel->onPageBtn(1);
    GUARD_END("void cCalendarPanel::s_onNextBtn(cView* _btn)")
}

// Ignores its sender and asks the game for the panel, so the button and the keys can share it.
void cCalendarPanel::s_onResumeBtn(cView* /*_btn*/)
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
        return;
    // A press while the panel fades out would resume the level a second
    // time, also under a menu that paused it meanwhile.
    const cCalendarPanel* panel = game->getCalendarPanel();
    if (panel && panel->isClosing())
        return;
    game->closeCalendarPanel();
    GUARD_END("void cCalendarPanel::s_onResumeBtn( cView* btn )")
}

void cCalendarPanel::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    m_keys.bind(&cCalendarPanel::s_onResumeBtn, m_return_btn);
    GUARD_END("void cCalendarPanel::enabled()")
}

void cCalendarPanel::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    m_keys.unbind();
    GUARD_END("void cCalendarPanel::disabled()")
}
