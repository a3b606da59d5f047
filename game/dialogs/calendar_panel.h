#pragma once
// The calendar of the café's daily profit, opened over a running day from
// the date button (cGame::showCalendarPanel pauses the level and fades it in
// on the current month). A page is one month of 31 days on a grid of seven
// columns, the first column being the week day of the game's first day: each
// day shows its number, each day already played its profit ("Profit" + the
// day's number in the game, read through the game-mode prefix), in the profit
// colour from 0 up and in the loss colour below. Today's cell carries its own
// picture, text and number, and the slider lines up with today's row. The page
// buttons browse the months played so far; the return button, Escape and
// Enter close it (cGame::closeCalendarPanel), once: while it fades out they
// do nothing, so a press cannot resume a level paused meanwhile by others.
//
// A top-level view, made hidden with the level; the parent it is given is the
// level, kept but not its place in the tree. Its layout ("UI/CalendarPanel.xml")
// must enable it. Every cell element is laid out as an offset from its cell.

#include <array>
#include <span>

#include "dialogs/dialog_keys.h"

#include "base/engine_string.h"
#include "base/math_types.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cTextLine;
class cTextMoney;
class cPicture;
class cAnimButton;
class cTextButton;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cCalendarPanel : public Engine::cAlphaBack
{
public:
    static constexpr Engine::Int kDaysInMonth = 31;
    static constexpr Engine::Int kDaysInWeek = 7;

    explicit cCalendarPanel(Engine::cView* _parent);

    void loadXML(Engine::iXML* _xml_doc) override;
    // Bind and unbind Escape and Enter.
    void enabled() override;
    void disabled() override;
    // Shows and fades in on the current month.
    void alphaShow() override;

    // Places and names the week-day headers.
    void init();
    // Lays out and fills the page of the shown month.
    void updatePage();
    // One month back for 0, one forward otherwise.
    void onPageBtn(Engine::Int _idx);
    // The cell's place: grid origin + (column, row) × cell size, the month's
    // first-column offset left out when asked.
    Engine::Vector2 getCellPosition(Engine::Int _cell, Engine::Bool _without_offset = false) const;

    // The return button and the page buttons (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cCalendarPanel>> buttonRows();

    // The return button, Escape and Enter: the level closes the panel.
    static void s_onResumeBtn(Engine::cView* _btn);
    static void s_onPrevBtn(Engine::cView* _btn);
    static void s_onNextBtn(Engine::cView* _btn);

    Engine::cView* getOwner() const { return m_game_view; }
    Engine::Int getPage() const { return m_page; }
    Engine::Int getPageCount() const { return m_page_count; }
    Engine::cTextButton* getReturnButton() const { return m_return_btn; }
    Engine::cAnimButton* getPrevButton() const { return m_prev_btn; }
    Engine::cAnimButton* getNextButton() const { return m_next_btn; }
    Engine::cPicture* getSliderPicture() const { return m_slider; }
    Engine::cPicture* getTodayCellPicture() const { return m_today_cell; }
    Engine::cTextLine* getWeekDayText(Engine::Int _i) const { return m_week_days[std::size_t(_i)]; }
    Engine::cTextLine* getTodayNumberText() const { return m_today_number; }
    Engine::cTextLine* getTodayText() const { return m_today_text; }
    Engine::cTextLine* getMonthText() const { return m_month_text; }
    Engine::cTextLine* getPageText() const { return m_page_text; }
    Engine::cTextMoney* getProfitText(Engine::Int _d) const { return m_profits[std::size_t(_d)]; }
    Engine::cTextLine* getDayNumberText(Engine::Int _d) const
    {
        return m_day_numbers[std::size_t(_d)];
    }
    Engine::cPicture* getDayCellPicture(Engine::Int _d) const
    {
        return m_day_cells[std::size_t(_d)];
    }
    const Engine::DXColor& getLossColor() const { return m_loss_color; }
    const Engine::DXColor& getProfitColor() const { return m_profit_color; }

private:
    // The layout positions of the cell elements, offsets from their cell.
    enum eOffset
    {
        O_SLIDER,
        O_TODAY_CELL,
        O_WEEK_DAY,
        O_TODAY_NUMBER,
        O_TODAY_TEXT,
        O_PROFIT,
        O_DAY_NUMBER,
        O_DAY_CELL,
        O_COUNT
    };

    Engine::cView* m_game_view;
    Engine::cTextButton* m_return_btn = nullptr;
    Engine::cPicture* m_slider;
    Engine::cPicture* m_today_cell;
    std::array<Engine::cTextLine*, kDaysInWeek> m_week_days{};
    Engine::cTextLine* m_today_number;
    Engine::cTextLine* m_today_text;
    Engine::cTextLine* m_month_text;
    std::array<Engine::cTextMoney*, kDaysInMonth> m_profits{};
    std::array<Engine::cTextLine*, kDaysInMonth> m_day_numbers{};
    std::array<Engine::cPicture*, kDaysInMonth> m_day_cells{};
    Engine::cAnimButton* m_prev_btn = nullptr;
    Engine::cAnimButton* m_next_btn = nullptr;
    Engine::cTextLine* m_page_text;
    Engine::Vector2 m_grid_origin{0.0f, 0.0f};
    Engine::Vector2 m_cell_size{0.0f, 0.0f};
    Engine::DXColor m_loss_color;
    Engine::DXColor m_profit_color;
    Engine::WString m_month_word;
    std::array<Engine::Vector2, O_COUNT> m_offsets{};
    Engine::Int m_page = 0;
    Engine::Int m_page_count = 1;
    cDialogKeys m_keys;
};
