#pragma once
// The texts the game puts into the views of its layouts, beside what a
// layout's own "String" names: for a text view (by its layout file and path)
// every text the game's code or data may show there, at the longest a field
// may get. Texts of the text table are given by their keys.

#include <string>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"

namespace LayoutCheck
{

using namespace Engine;

// The game's texts read from the data folder: every key of the text table,
// the tutorial's tips, the awards' texts.
struct sGameTexts
{
    std::vector<std::string> keys;
    std::vector<WString> tips;
    std::vector<WString> award_names;
    std::vector<WString> award_descriptions;
    std::vector<WString> award_tips;
    std::vector<WString> award_progress;
    // The loading screens' hints and their second lines.
    std::vector<WString> hints;
    std::vector<WString> hints_more;
    // The names of the units' types and levels, and of their kinds
    // (Units/Units.xml), translated.
    std::vector<WString> unit_names;
    std::vector<WString> unit_kinds;
    // The dearest upgrade's price, as the ribbon shows it.
    WString dearest_price;
    // The tasks of every café level's diary (Game.xml): captions,
    // descriptions and their progress at its end ("40/40").
    std::vector<WString> task_captions;
    std::vector<WString> task_descriptions;
    std::vector<WString> task_progress;
    // The main menu's bubble (game/tutorial/tooltip_manager.cpp): its first
    // line describes the mode, its second counts the days played.
    std::vector<WString> menu_descriptions;
    std::vector<WString> menu_progress;
    // The money a table pays at most and the largest tip on it, as the
    // payment text shows them (game/clients/member_payment.cpp).
    WString largest_payment;
    WString largest_payment_tip;
    // The ribbon tooltip's lower lines (game/tutorial/unit_tip.cpp): the
    // upgrade's number, and what must be bought first; above them the names
    // of what it offers.
    std::vector<WString> ribbon_names;
    std::vector<WString> ribbon_numbers;
    std::vector<WString> ribbon_requirements;
    // The widest player names the name field takes (the test measures them).
    std::vector<WString> widest_names;
};

sGameTexts readGameTexts(const std::string& _data_folder);

// The texts the game shows in the text view _path of the layout _file,
// translated; empty when the game only shows the layout's own text there.
std::vector<WString> fedTexts(const sGameTexts& _game, const std::string& _file,
                              const std::string& _path);

// The room the code gives a text view whose layout gives it no box of its
// own, in the view's own coordinates (those of its "position").
struct sGivenBox
{
    Float left = 0.0f;
    Float top = 0.0f;
    Float right = 0.0f;
    Float bottom = 0.0f;
    // What bounds it, as a finding names it.
    const char* what = "";
};

Bool givenBox(const std::string& _file, const std::string& _path, sGivenBox& _box);

// A text view the code lays out in more than one look (the order-item
// tooltip's name alone, beside the order's icon, above a recipe's
// ingredients): for each, where the code puts the text, how it aligns it
// and the room its backdrop leaves it, in the view's own coordinates.
struct sLook
{
    Vector2 position;
    UInt align = 0;
    sGivenBox box;
};

std::vector<sLook> looksOf(const std::string& _data_folder, const std::string& _file,
                           const std::string& _path);

// The translation of a key of the text table.
WString translated(const std::string& _key);

}  // namespace LayoutCheck
