/*
 * Runs a tabbed book whose rows are rebuilt whenever another tab is chosen. loadXML makes a
 * button, a title and a sticker per layout page, kept in three vectors with a common index, and
 * stores the page id in the button's user data, from which clicks, hovers and searches read it
 * back. alphaShow picks a page; showPage then clears the old rows, refreshes the tabs, creates the
 * new rows and has updatePageLayout place and fill them. Which drinks a page has, which devices
 * are owned and what is new are looked up afresh on each call from the units config, the game and
 * the task diary.
 */
#include "hud/recipes_panel.h"

#include <cstdint>

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "files/xml.h"
#include "hud/level_ui.h"
#include "hud/recipe_item.h"
#include "input/i_input.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tips.h"
#include "tutorial/tool_tip.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/button_table.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1;
constexpr eControl kEnterKey = 28;
// The "type" of the page that lists the drinks of no page of their own.
const char16_t* const kOtherPageType = u"Other";

// The panel's static handlers take a cView*, and a pointer to such a function does not convert to
// one taking a cButtonPrototype*, so these three adapters pass the button on.
void onPageClicked(cButtonPrototype* _button)
{
    cRecipesPanel::s_onPageBtn(_button);
}
void onPageHovered(cButtonPrototype* _button)
{
    cRecipesPanel::s_onPageBtnHover(_button);
}
void onPageUnhovered(cButtonPrototype* _button)
{
    cRecipesPanel::s_onPageBtnUnhover(_button);
}

// Gives null when there is no units config, so callers test the result before using it.
cUnitTypePtr typeByName(const WString& _name)
{
    cUnitsConfig* config = getUnitsConfig();
    return config ? config->getUnitType(config->getUnitTypeId(_name)) : cUnitTypePtr();
}

cUnitTypePtr typeById(UnitTypeId _id)
{
    cUnitsConfig* config = getUnitsConfig();
    return config ? config->getUnitType(_id) : cUnitTypePtr();
}

// The drinks a page lists, in type order: those whose unit type names the
// page's "type" as their recipe page. A drink type read without a recipe page
// of its own (not from a drink's item) has its own page.
std::vector<cUnitTypePtr> drinksOfPage(UnitTypeId _page)
{
    std::vector<cUnitTypePtr> drinks;
    cUnitsConfig* config = getUnitsConfig();
    if (!config)
        return drinks;
    WString page_type = kOtherPageType;
    // kOtherPage belongs to no unit type and has to be kept away from the lookup by id; it keeps
    // the default page type instead.
    if (_page != cRecipesPanel::kOtherPage)
    {
        // An id without a type yields an empty list rather than falling back to the drinks of the
        // Other page.
        const cUnitTypePtr named = typeById(_page);
        if (!named)
            return drinks;
        page_type = named->getName();
    }
    UNIT_TYPES_LIST types;
    config->getUnitTypesByCategory(kCategoryDrink, types);
    for (const auto& [id, type] : types)
    {
        const auto* drink = dynamic_cast<const cDrinkUnitType*>(type.get());
        if ((drink ? drink->getRecipePage() : type->getName()) == page_type)
            drinks.push_back(type);
    }
    return drinks;
}

}  // namespace

std::span<const sButtonRow<cRecipesPanel>> cRecipesPanel::buttonRows()
{
    // Static, since the span handed out refers to this array after the function has returned.
    static const sButtonRow<cRecipesPanel> rows[] = {
        {"OkButton", &cRecipesPanel::m_ok_button, &cRecipesPanel::s_onOkButton},
    };
    return rows;
}

cRecipesPanel::cRecipesPanel(cGame* _game) : cAlphaBack(nullptr), m_game(_game)
{
    GUARD_BEGIN
    makeButtons(*this);
    // The prototype and the title must be there before loadXML, which uses them without a null
    // test.
    m_recipe_item_proto = new cRecipeItem(this);
    m_page_title = new cTextLine(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/Recipes.xml")));
    loadXML(layout.get());
    hide();
    GUARD_END("cRecipesPanel::cRecipesPanel( cGame* game )")
}

cRecipesPanel::~cRecipesPanel() noexcept(false) = default;

void cRecipesPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    const iXML& xml = *_xml_doc;
    loadButtons(*this, _xml_doc);
    connectButtons(*this);
    iXML* node = nullptr;
    if (_xml_doc->get(String("PageTitle"), node) && node)
        m_page_title->loadXML(node);
    if (_xml_doc->get(String("RecipeItemProto"), node) && node)
        m_recipe_item_proto->loadXML(node);
    m_recipe_item_proto->hide();
    fromString(m_low_page_deep, xml[u"low_page_deep"]);
    fromString(m_high_page_deep, xml[u"high_page_deep"]);
    fromString(m_first_item_pos, xml[u"first_item_pos"]);
    fromString(m_next_item_offset, xml[u"next_item_offset"]);
    fromString(m_next_column_offset, xml[u"next_column_offset"]);
    fromString(m_items_in_column, xml[u"items_in_column"]);

    iXML* pages = nullptr;
    // Without a Pages node the three page vectors stay empty and the book has no tabs.
    if (!_xml_doc->get(String("Pages"), pages) || !pages)
        return;
    iXML* sticker_proto = nullptr;
    _xml_doc->get(String("new_sticker_pic_proto"), sticker_proto);
    const UInt count = pages->getChildCount();
    // All three are sized together: index i means the same page in each, and showPage relies on
    // that.
    m_page_titles.resize(count);
    m_page_buttons.resize(count);
    m_new_stickers.resize(count);
    for (UInt i = 0; i < count; ++i)
    {
        iXML* page = nullptr;
        pages->get(i, page);
        m_page_titles[i] = (*page)[u"page_title"];
        cTextButton* button = new cTextButton(this);
        m_page_buttons[i] = button;
        button->loadXML(page);
        // The Other page is not a unit type, so its id is set here and its name is not looked up.
        UnitTypeId id = kOtherPage;
        if ((*page)[u"type"] != kOtherPageType)
        {
            id = getUnitsConfig()->getUnitTypeId((*page)[u"type"]);
            // Set only when the first page names a unit type. If the first page is Other,
            // m_first_page keeps its initial kOtherPage, which is then the right id.
            if (i == 0)
                m_first_page = id;
        }
        // The id itself is stored in the pointer-sized user data; it is not an address and must
        // not be dereferenced. Readers cast it back through intptr_t in the same way.
        button->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
        button->setClickCallback(&onPageClicked);
        button->setHoverCallback(&onPageHovered);
        button->setUnhoverCallback(&onPageUnhovered);
        cPicture* sticker = new cPicture(nullptr);
        m_new_stickers[i] = sticker;
        if (sticker_proto)
            sticker->loadXML(sticker_proto);
        sticker->setParent(button);
        // The prototype's position is an offset from the tab, so the button must be loaded first.
        // An offset of (10, -5) on a button at (200, 40) puts the sticker at (210, 35).
        sticker->setPosition(sticker->getPosition() + button->getPosition());
    }
    GUARD_END("void cRecipesPanel::loadXML(iXML* xml_doc)")
}

void cRecipesPanel::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    if (iInput* input = getInput())
    {
        // The button is handed over as the argument because s_onOkButton reaches the book through
        // the button's parent.
        input->bind(kEscapeKey, &cRecipesPanel::s_onOkButton, m_ok_button);
        input->bind(kEnterKey, &cRecipesPanel::s_onOkButton, m_ok_button);
    }
    GUARD_END("void cRecipesPanel::enabled()")
}

void cRecipesPanel::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    if (iInput* input = getInput())
    {
        // Must repeat the handler and button pair given to bind in enabled().
        input->unbind(kEscapeKey, ControlHandler{&cRecipesPanel::s_onOkButton, m_ok_button});
        input->unbind(kEnterKey, ControlHandler{&cRecipesPanel::s_onOkButton, m_ok_button});
    }
    GUARD_END("void cRecipesPanel::disabled()")
}

void cRecipesPanel::alphaShow()
{
    GUARD_BEGIN
    // No page has this id, so the chosen page is built again at every
    // opening, the page of type id 0 too.
    m_current_page = kNoUnitId;
    // The search has to come before showPage: filling the rows marks their new recipes as seen,
    // and the page would no longer be found afterwards.
    UnitTypeId page = fundPageWithNewRecipes();
    if (page == kNoUnitId)
        page = m_first_page;
    showPage(page);
    cAlphaBack::alphaShow();
    writeLogLine(u"game", "Buttons shown: Recipes: " + describeButtons(*this));
    GUARD_END("void cRecipesPanel::alphaShow()")
}

void cRecipesPanel::onAlphaShow()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaShow();
    cTutorialManager* tutorial = getTutorialManager();
    // The tutorial moves on from tip 26 to tip 27 only if tip 26 is active when the fade-in ends;
    // otherwise opening the book leaves the tutorial alone. The old tip is stopped and the
    // tutorial target cleared before the next one is requested.
    if (tutorial && tutorial->getActiveTipIndex() == TIP26_OPEN_RECIPES)
    {
        tutorial->stopCurrentTip();
        cGameUnit::setTutorTarget(cGameUnitPtr());
        tutorial->checkAndShow(TIP27_RECIPES_PANEL, cTutorialManager::TT_Arrow, false, nullptr,
                               Vector2(0, 0), false);
    }
    GUARD_END("void cRecipesPanel::onAlphaShow()")
}

void cRecipesPanel::onOkButton()
{
    GUARD_BEGIN
    const cTutorialManager* tutorial = getTutorialManager();
    // The test sits here rather than in the button's handler, so it holds for a click and for both
    // keys alike.
    if (tutorial && tutorial->getActiveTipIndex() == TIP27_RECIPES_PANEL)
        return;
    alphaHide();
    GUARD_END("void cRecipesPanel::onOkButton()")
}

void cRecipesPanel::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    // Emptying the page also refreshes the HUD's book button, so this is done before the game is
    // told that the book has closed.
    cleanPage();
    disable();
    if (cGame* game = getGame())
        game->onRecipesPanelClosed();
    GUARD_END("void cRecipesPanel::onAlphaHide()")
}

WString cRecipesPanel::deviceName(const WString& _type_name)
{
    cGame* game = getGame();
    const cUnitTypePtr drink = typeByName(_type_name);
    // The empty string stands for no game, no such drink, or no device that makes it;
    // isDeviceOwned takes it as not owned.
    if (!game || !drink)
        return WString();
    INT_VECTOR levels;
    // The call fills levels as well, but the name alone is needed here.
    const cDeviceUnitTypeCPtr device = game->getTypeOfProducedDevice(levels, drink, 0);
    return device ? device->getName() : WString();
}

Bool cRecipesPanel::isDeviceOwned(const WString& _type_name)
{
    cGame* game = getGame();
    const WString device = deviceName(_type_name);
    if (!game || device.empty())
        return false;
    // The unit is looked up under the name of its device type. Finding it is not enough: a unit
    // that is present but not bought counts as not owned.
    const cGameUnitPtr unit = game->getUnitById(device);
    return unit && unit->isBought();
}

// One owned device is enough: a page of three drinks is active as soon as one of them can be made.
// A page with no drinks gives false, so its tab becomes inactive.
Bool cRecipesPanel::isPageDeviceOwned(UnitTypeId _page)
{
    for (const cUnitTypePtr& drink : drinksOfPage(_page))
        if (isDeviceOwned(drink->getName()))
            return true;
    return false;
}

Bool cRecipesPanel::hasNewRecipes(const WString& _type_name)
{
    Int purchased = 0, fresh = 0, total = 0;
    // The diary fills all three counts for this one drink; only the number of new recipes matters
    // here.
    cTaskDiary::getRecipesStatistic(purchased, fresh, total, _type_name);
    return fresh > 0;
}

Bool cRecipesPanel::hasNewRecipes(UnitTypeId _page)
{
    // Stops at the first drink with a new recipe, so the sticker tells that there is something
    // new, not how much.
    for (const cUnitTypePtr& drink : drinksOfPage(_page))
        if (hasNewRecipes(drink->getName()))
            return true;
    return false;
}

UnitTypeId cRecipesPanel::fundPageWithNewRecipes() const
{
    GUARD_BEGIN
    for (cTextButton* button : m_page_buttons)
    {
        const auto page = UnitTypeId(reinterpret_cast<std::intptr_t>(button->getUserData()));
        if (hasNewRecipes(page))
            return page;
    }
    // kNoUnitId, not kOtherPage, reports that nothing was found, because kOtherPage is a real page
    // that the search may return.
    return kNoUnitId;
    GUARD_END("UnitTypeId cRecipesPanel::fundPageWithNewRecipes()")
}

void cRecipesPanel::showPage(UnitTypeId _ut_id)
{
    GUARD_BEGIN
    if (_ut_id == m_current_page)
        return;
    // Has to precede createItems, which appends to m_rows and numbers the new rows from its size.
    cleanPage();
    for (std::size_t i = 0; i < m_page_buttons.size(); ++i)
    {
        cTextButton* button = m_page_buttons[i];
        const auto page = UnitTypeId(reinterpret_cast<std::intptr_t>(button->getUserData()));
        if (page == _ut_id)
        {
            button->setDeep(m_high_page_deep);
            // The rows built below mark this page's new recipes as seen, so its sticker goes at
            // once instead of being computed.
            m_new_stickers[i]->hide();
            m_page_title->setText(m_page_titles[i]);
            continue;
        }
        button->setDeep(m_low_page_deep);
        // Ownership and new recipes are checked again for the other tabs at each page change, so a
        // device bought since the last one takes effect here.
        button->setInactive(!isPageDeviceOwned(page));
        m_new_stickers[i]->setVisible(hasNewRecipes(page));
    }
    for (const cUnitTypePtr& drink : drinksOfPage(_ut_id))
        createItems(drink);
    m_current_page = _ut_id;
    // Runs after all drinks have added their rows, because columns are filled across the whole
    // page and not per drink.
    updatePageLayout();
    GUARD_END("void cRecipesPanel::showPage(UnitTypeId ut_id)")
}

void cRecipesPanel::createItems(cUnitTypePtr _ut)
{
    GUARD_BEGIN
    if (!_ut)
        return;
    // One row per upgrade level. The index runs on across drinks: two drinks of three levels each
    // get rows 0 to 2 and 3 to 5.
    for (Int level = 0; level < _ut->getUpgradesCount(); ++level)
    {
        auto* row = new cRecipeItem(*m_recipe_item_proto);
        row->setParent(this);
        row->setRecipe(_ut, _ut->getUpgrade(level), level, Int(m_rows.size()));
        m_rows.push_back(row);
    }
    GUARD_END("void cRecipesPanel::createItems(cUnitTypePtr ut)")
}

void cRecipesPanel::updatePageLayout()
{
    GUARD_BEGIN
    Vector2 column_start = m_first_item_pos;
    Vector2 position = m_first_item_pos;
    Int count = 0;
    // The first column starts one step on from its start: it holds a row less.
    for (Int j = -1; j < Int(m_rows.size()); ++j)
    {
        // The pass with j = -1 places no row but uses up a slot. With three items per column, rows
        // 0 and 1 take the second and third slots of the first column, and rows 2, 3 and 4 fill
        // the next column from its top.
        if (j >= 0)
        {
            cRecipeItem* row = m_rows[std::size_t(j)];
            row->setPosition(position);
            row->update();
            row->show();
        }
        position += m_next_item_offset;
        // The count includes the slot skipped at the start. Each new column is measured from the
        // previous column's start, not from the last row, so the row steps do not add up from
        // column to column.
        if (++count == m_items_in_column)
        {
            count = 0;
            column_start += m_next_column_offset;
            position = column_start;
        }
    }
    GUARD_END("void cRecipesPanel::updatePageLayout()")
}

void cRecipesPanel::cleanPage()
{
    GUARD_BEGIN
    for (cRecipeItem* row : m_rows)
        row->destroyMe();
    // The rows are already handed over for deletion, so their pointers are dropped before the HUD
    // is called.
    m_rows.clear();
    // Rows that were shown may have marked recipes as seen, so the book button is brought up to
    // date. This happens on each page change as well as on closing.
    if (cGame* game = getGame())
        if (cLevelUI* hud = game->getLevelUI())
            hud->updateRecipesBookButton();
    GUARD_END("void cRecipesPanel::cleanPage()")
}

void cRecipesPanel::updatePurchaseStatuses()
{
    for (cRecipeItem* row : m_rows)
        row->updatePurchaseStatus();
}

void cRecipesPanel::s_onOkButton(cView* _btn)
{
    // Does nothing for a null button or for one whose parent is not a recipe book.
    GUARD_BEGIN
    if (auto* book = dynamic_cast<cRecipesPanel*>(_btn ? _btn->getParent() : nullptr))
        book->onOkButton();
    GUARD_END("void cRecipesPanel::s_onOkButton(cView* btn)")
}

void cRecipesPanel::s_onPageBtn(cView* _btn)
{
    GUARD_BEGIN
    auto* button = dynamic_cast<cControl*>(_btn);
    auto* book = dynamic_cast<cRecipesPanel*>(_btn ? _btn->getParent() : nullptr);
    // A click on the current tab ends in showPage's early return, so its rows are not built again.
    if (button && book)
        book->showPage(UnitTypeId(reinterpret_cast<std::intptr_t>(button->getUserData())));
    GUARD_END("void cRecipesPanel::s_onPageBtn(cView* btn)")
}

void cRecipesPanel::s_onPageBtnHover(cView* _btn)
{
    GUARD_BEGIN
    auto* button = dynamic_cast<cButtonPrototype*>(_btn);
    cTooltipManager* tooltips = getTooltipManager();
    if (!button || !tooltips)
        return;
    const auto page = UnitTypeId(reinterpret_cast<std::intptr_t>(button->getUserData()));
    const std::vector<cUnitTypePtr> drinks = drinksOfPage(page);
    WString text;
    // An active tab lists its drinks separated by commas; an inactive one lists the devices it
    // needs instead.
    if (!button->isInactive())
    {
        for (const cUnitTypePtr& drink : drinks)
            text += (text.empty() ? WString() : WString(u", ")) + drink->getDisplayName();
    }
    else
    {
        // The devices of the page's drinks that the café lacks.
        WString list;
        for (const cUnitTypePtr& drink : drinks)
        {
            if (isDeviceOwned(drink->getName()))
                continue;
            // Goes from the drink to its device's name and then to the device type, because the
            // tooltip needs the display name. Drinks whose device has no type are left out.
            const cUnitTypePtr device = typeByName(deviceName(drink->getName()));
            if (!device)
                continue;
            // The conjunction goes between names only: devices A and B give "A or B" in the game's
            // own wording, since either would open the page.
            if (!list.empty())
                list += u" " + tooltips->getOrConjunctionText() + u" ";
            list += device->getDisplayName();
        }
        // A drink that no device of the catalogue makes has nothing to
        // require: a bare "Requires:" would tell the player nothing.
        if (list.empty())
            return;
        text = tooltips->getRequiredText() + u" " + list;
    }
    tooltips->buttonHovered(button, cTooltipManager::DI_CallerText, &text);
    // What the bubble shows, for the program tests that cannot read it off
    // the screen.
    if (const cToolTip* tip = tooltips->getCurrentTip())
        if (const cMultilineText* shown = tip->getText(u"Text"))
            writeLogLine(u"game", "Recipe tab tooltip shown: " + toUTF8(shown->getText()));
    GUARD_END("void cRecipesPanel::s_onPageBtnHover(cView* btn)")
}

void cRecipesPanel::s_onPageBtnUnhover(cView* _btn)
{
    GUARD_BEGIN
    auto* button = dynamic_cast<cButtonPrototype*>(_btn);
    // Also runs for a tab whose hover returned early without asking for a tooltip.
    if (cTooltipManager* tooltips = getTooltipManager(); button && tooltips)
        tooltips->buttonUnhovered(button);
    GUARD_END("void cRecipesPanel::s_onPageBtnUnhover(cView* btn)")
}
