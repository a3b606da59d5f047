#pragma once
// A screen's buttons as one table: each row names the button's element in
// the screen's layout, the screen's member that holds it, the handler of a
// click and the layouts of the screen that show it. The screen makes,
// loads, connects, shows and hides its buttons by walking the table, so a
// new button is a row, its member and its handler.
//
// The table is the screen's static buttonRows(); a button's parent is its
// screen, which a click finds the row by. A row holds a text button or a
// picture button, which tells its state by its frame alone.

#include <span>
#include <type_traits>
#include <variant>

#include "base/engine_string.h"
#include "ui/load_child.h"
#include "ui/text_button.h"

namespace Engine
{

// The layouts of a screen that show a button, as bits the screen names.
using ButtonLayouts = UInt;
inline constexpr ButtonLayouts kEveryLayout = ~ButtonLayouts(0);

template <class tScreen>
struct sButtonRow
{
    const char* name;
    std::variant<cTextButton * tScreen::*, cAnimButton * tScreen::*> button;
    void (*onClick)(cView* _button);
    ButtonLayouts layouts = kEveryLayout;
};

// The screen's button that the row holds, of whichever kind.
template <class tScreen>
cAnimButton* rowButton(const tScreen& _screen, const sButtonRow<tScreen>& _row)
{
    return std::visit([&](auto _member) -> cAnimButton* { return _screen.*_member; }, _row.button);
}

// The one click callback of a screen's buttons: the handler of the row that
// holds the button.
template <class tScreen>
void clickButtonRow(cButtonPrototype* _button)
{
    auto* screen = _button ? dynamic_cast<tScreen*>(_button->getParent()) : nullptr;
    if (!screen)
        return;
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
        if (rowButton(*screen, row) == _button && row.onClick)
        {
            row.onClick(_button);
            return;
        }
}

// Every button of the table made as a child of the screen.
template <class tScreen>
void makeButtons(tScreen& _screen)
{
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
        std::visit(
            [&](auto _member)
            {
                using tButton =
                    std::remove_pointer_t<std::remove_reference_t<decltype(_screen.*_member)>>;
                _screen.*_member = new tButton(&_screen);
            },
            row.button);
}

// Each button from its element of the layout; one the layout leaves out
// stays as it was.
template <class tScreen>
void loadButtons(tScreen& _screen, iXML* _xml_doc)
{
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
        loadChild(_xml_doc, row.name, rowButton(_screen, row));
}

// After the layout, which would otherwise keep its own callbacks.
template <class tScreen>
void connectButtons(tScreen& _screen)
{
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
        rowButton(_screen, row)->setClickCallback(&clickButtonRow<tScreen>);
}

// The buttons of the layout shown and enabled, the others hidden and
// disabled.
template <class tScreen>
void showButtons(tScreen& _screen, ButtonLayouts _layout)
{
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
    {
        cAnimButton* button = rowButton(_screen, row);
        if (row.layouts & _layout)
        {
            button->enable();
            button->show();
        }
        else
        {
            button->hide();
            button->disable();
        }
    }
}

template <class tScreen>
void hideButtons(tScreen& _screen)
{
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
    {
        cAnimButton* button = rowButton(_screen, row);
        button->hide();
        button->disable();
    }
}

// Every button on or off, as the screen under a question that lies over it.
template <class tScreen>
void enableButtons(tScreen& _screen, Bool _enable)
{
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
    {
        if (_enable)
            rowButton(_screen, row)->enable();
        else
            rowButton(_screen, row)->disable();
    }
}

// The shown buttons' rectangles, "name left top width height" each, comma
// separated: what the game's log tells of a screen, so that a test finds a
// button by its name.
template <class tScreen>
String describeButtons(const tScreen& _screen)
{
    String text;
    for (const sButtonRow<tScreen>& row : tScreen::buttonRows())
    {
        const cAnimButton* button = rowButton(_screen, row);
        if (!button->isVisible())
            continue;
        const Vector2& at = button->getPosition();
        const Vector2& size = button->getSize();
        if (!text.empty())
            text += ", ";
        text += String(row.name) + " " + std::to_string(Int(at.x - size.x * 0.5f)) + " " +
                std::to_string(Int(at.y - size.y * 0.5f)) + " " + std::to_string(Int(size.x)) +
                " " + std::to_string(Int(size.y));
    }
    return text;
}

}  // namespace Engine
