/*
 * Runs the tooltips: a hover call records which view owns the tooltip, fills one of six reused
 * bubbles with text or data, places it and starts its fade. A hover that is accepted begins with
 * reset(), so owner, times and parameters left by the one before cannot leak into it. Buttons and
 * ribbon items get their bubble within the call; some units only set a wait, which process()
 * counts down before it calls showUnitToolTip. Unhovers compare the view with m_owner_view, and
 * setUpCurrentTip keeps track of the bubble on show. The bubbles must exist before loadLayouts and
 * live until the destructor.
 */
#include "tutorial/tooltip_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "hud/recipe_item.h"
#include "hud/staff_panel.h"
#include "level/game.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/order_item_tip.h"
#include "ui/button.h"
#include "ui/view_registry.h"
#include "units/game_unit.h"
#include "units/product_unit.h"
#include "units/unit_categories.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// Set by getTooltipManager and cleared by the destructor. A manager constructed directly is not
// entered here, so findTooltipManager does not see it.
cTooltipManager* s_manager = nullptr;

// The order is fixed by eDescriptionId: entry i belongs to id i + 1. DI_StaffTab is 13, so its key
// is entry 12, "staff__tab_btn". A key put in the middle shifts the ids after it, and a missing
// one leaves a null pointer at the end of the table.
const char* const kDescriptionKeys[cTooltipManager::kDescriptionTexts] = {
    "task_diary_ui_btn",
    "recipes_ui_btn",
    "recipes_ui_btn_smart_tip",
    "date_ui_btn",
    "hire_staff__no_barista__cancel_btn",
    "staff_panel_return_btm_is_disabled_by_no_some_staff",
    "staff_panel_salary_scroll",
    "staff_panel_upgrade_btm_is_disabled_by_shortage_money",
    "staff_panel_upgrade_btn",
    "staff_panel_upgrade_btn_for_courier",
    "staff_panel_upgrade_btn_for_musician",
    "staff_panel_hide_btm_is_disabled_by_shortage_money",
    "staff__tab_btn",
    "recipe_panel_item_btn",
    "larder_unit",
    "balance_panel__staffs_hire_btn",
    "balance_panel__restoration_btn",
};

// Indexes both kMainMenuKeys and m_main_menu_texts, so these names and the keys below must stay in
// the same order.
enum eMainMenuText
{
    MM_TimedDescription,
    MM_RelaxedDescription,
    MM_SomeProgress,
    MM_NoProgress,
};
const char* const kMainMenuKeys[cTooltipManager::kMainMenuTexts] = {
    "main_menu__timed_game_btn__description",
    "main_menu__relaxed_game_btn__description",
    "main_menu__game_btn__some_progress",
    "main_menu__game_btn__no_progress",
};

// Tags under which the layouts must name their texts. A tag the bubble lacks is passed over, so a
// mismatch shows up as a missing text and not as an error.
const WString kText = u"Text";
const WString kDescr = u"Descr";
const WString kProgress = u"Progress";

// The unit categories whose tooltip waits its delay.
const WString* const kDelayedCategories[] = {
    &kCategoryDrinkDevice, &kCategoryDevice,     &kCategoryBox,      &kCategoryDrink,
    &kCategoryProduct,     &kCategoryIngredient, &kCategoryOrderUnit};
// The categories the unit tip describes.
const WString* const kUnitTipCategories[] = {&kCategoryDrinkDevice, &kCategoryDevice, &kCategoryBox,
                                             &kCategoryOrderUnit};

// True at the first match in the half-open range, false for an empty range. The tables hold
// addresses of the category names, read only here at call time, so they do not depend on those
// strings being constructed first.
Bool isAnyCategoryOf(const cGameUnit& _unit, const WString* const* _begin,
                     const WString* const* _end)
{
    for (const WString* const* it = _begin; it != _end; ++it)
        if (_unit.isCategoryOf(**it))
            return true;
    return false;
}

// The parameters in place of their marks; a null one leaves its mark.
WString withParams(const WString& _text, const WString* _param0, const WString* _param1)
{
    // Works on a copy and replaces the first occurrence of each mark only. "%param0% of %param1%"
    // with "3" and null becomes "3 of %param1%". The marks are handled in turn, so a "%param1%"
    // brought in by the first parameter is open to the second pass.
    WString text = _text;
    const WString* params[2] = {_param0, _param1};
    const char16_t* marks[2] = {u"%param0%", u"%param1%"};
    for (int i = 0; i < 2; ++i)
    {
        const WString mark(marks[i]);
        const std::size_t at = text.find(mark);
        if (params[i] && at != WString::npos)
            text.replace(at, mark.size(), *params[i]);
    }
    return text;
}

// Looks the address up without dereferencing it, so it may be asked about a view that has since
// been deleted. The cast is there only because the registry is keyed by non-const pointers.
Bool isLiveView(const cView* _view)
{
    return _view && UI::allViews().count(const_cast<cView*>(_view)) != 0;
}

// The element's text translated; "" for a missing element.
WString translatedNode(iXML* _parent, const char* _name)
{
    WString key;
    if (!_parent || !_parent->getNode(_name, key))
        return WString();
    const cStringManager* strings = getStringManager();
    // Without a string manager the key itself is shown, so the text is still recognisable.
    return strings ? strings->getString(key) : key;
}

// The bubble from the root's child of that name, when there is one; then
// the bubbles' depth, enabled and hidden.
void loadBubble(cToolTip* _tip, iXML* _root, const char* _child)
{
    iXML* node = nullptr;
    if (_root && _root->get(_child, node) && node)
        _tip->loadXML(node);
    // Applied after loading, so whatever the layout holds, the bubble ends up at the common depth,
    // enabled and hidden.
    _tip->setDeep(cTooltipManager::kTipsDeep);
    _tip->enable();
    _tip->hide();
}

// The document, or null when there is none to read: a Data folder without
// it (a test's, or one cut down) has no such tooltip. One that is there and
// does not read is an error.
iXML* layoutDocument(const char* _path)
{
    // A missing resource or file manager counts as a missing document, so the manager can be built
    // without either and has empty bubbles then.
    cResourceManager* resources = getResourceManager();
    iFileManager* files = getFileManager();
    if (!resources || !files || !files->isExist(_path))
        return nullptr;
    return resources->getXML(_path);
}

}  // namespace

cTooltipManager::cTooltipManager() : cView(nullptr)
{
    GUARD_BEGIN
    m_upgrade_tip = new cUpgradeButtonTip(nullptr);
    m_unit_tip = new cUnitTip(nullptr);
    m_text_tip = new cToolTip(nullptr);
    m_main_menu_tip = new cToolTip(nullptr);
    m_upgrade_staff_tip = new cToolTip(nullptr);
    m_order_item_tip = new cOrderItemTip(nullptr);
    // All six bubbles must exist by now, because loadLayouts uses them without a null check.
    loadLayouts();
    enable();
    show();
    GUARD_END("cTooltipManager::cTooltipManager(void)")
}

cTooltipManager::~cTooltipManager() noexcept(false)
{
    // Cleared before the bubbles go, so findTooltipManager answers null while they are being
    // deleted. The comparison keeps a separately built manager from unregistering the shared one.
    if (s_manager == this)
        s_manager = nullptr;
    m_hovered_unit.reset();
    // The casts give the list one element type. Deleting through cToolTip* works because its
    // destructor is virtual.
    for (cToolTip* tip :
         {static_cast<cToolTip*>(m_upgrade_tip), static_cast<cToolTip*>(m_unit_tip), m_text_tip,
          m_main_menu_tip, m_upgrade_staff_tip, static_cast<cToolTip*>(m_order_item_tip)})
        delete tip;
}

void cTooltipManager::loadLayouts()
{
    // Each document sits in its own block, so its holder is destroyed before the next document is
    // opened. When "UI/Tooltip.xml" is absent, strings stays null and translatedNode turns each
    // text into an empty one.
    GUARD_BEGIN
    {
        cHeldResource<iXML> layout(layoutDocument("UI/Tooltip.xml"));
        iXML* strings = nullptr;
        if (layout.get())
            layout->get("Strings", strings);
        m_level_text = translatedNode(strings, "Level");
        m_required_text = translatedNode(strings, "required");
        m_or_conjunction_text = translatedNode(strings, "or_conjunction");
        for (Int i = 0; i < kDescriptionTexts; ++i)
            m_description_texts[i] = translatedNode(strings, kDescriptionKeys[i]);
        for (Int i = 0; i < kMainMenuTexts; ++i)
            m_main_menu_texts[i] = translatedNode(strings, kMainMenuKeys[i]);
        loadBubble(m_text_tip, layout.get(), "TextTip");
        loadBubble(m_main_menu_tip, layout.get(), "MainMenuGameBtnTip");
        loadBubble(m_upgrade_staff_tip, layout.get(), "UpgradeStaffBtnTip");
    }
    {
        cHeldResource<iXML> layout(layoutDocument("UI/UpgradesRibbon/UpgradeButtonBonus.xml"));
        loadBubble(m_upgrade_tip, layout.get(), "Tip");
    }
    {
        cHeldResource<iXML> layout(layoutDocument("UI/TipProduce.xml"));
        if (layout.get())
            m_unit_tip->loadXML(layout.get());
        // This document's root is the bubble's own layout and was loaded just above. With a null
        // root loadBubble skips the loading and only sets depth, enabled and hidden; the name is
        // not used.
        loadBubble(m_unit_tip, nullptr, "");
    }
    {
        cHeldResource<iXML> layout(layoutDocument("UI/TipProductIngreds.xml"));
        if (layout.get())
            m_order_item_tip->loadXML(layout.get());
        loadBubble(m_order_item_tip, nullptr, "");
    }
    GUARD_END("void cTooltipManager::loadLayouts()")
}

// Ids count from 1 and the array from 0: id 13 reads entry 12. Ids -1, 0, 18 and 19 fall outside
// and give the empty string, which is static so that the returned reference stays valid.
const WString& cTooltipManager::getDescriptionText(Int _id) const
{
    static const WString s_none;
    return _id >= 1 && _id <= kDescriptionTexts ? m_description_texts[_id - 1] : s_none;
}

// ---- buttons ----

void cTooltipManager::startButtonTooltip(cButtonPrototype* _button, eDescriptionId _id,
                                         const WString* _param0, const WString* _param1)
{
    // Must come first, since it clears the very fields set below. It also leaves m_waiting and
    // m_shown false, so process() counts no time for a button's tooltip and it stays until an
    // unhover or another reset. The owner has to be set before the bubble is filled, because
    // showDoubleTextTooltip looks at the owner's parent.
    reset();
    m_owner_view = _button;
    m_button = _button;
    m_description = _id;
    m_params[0] = _param0 ? *_param0 : WString();
    m_params[1] = _param1 ? *_param1 : WString();
}

void cTooltipManager::buttonHovered(cButtonPrototype* _button, eDescriptionId _button_id,
                                    const WString* _param0, const WString* _param1)
{
    GUARD_BEGIN
    startButtonTooltip(_button, _button_id, _param0, _param1);
    // A null button still gets its text, placed at the origin, but then nobody owns it and getTip
    // finds nothing.
    const Vector2 at = _button ? _button->getPosition() : Vector2(0.0f, 0.0f);
    setUpCurrentTip(showTextTooltip(_button_id, at, _param0, _param1));
    GUARD_END(
        "void cTooltipManager::buttonHovered(cButtonPrototype* button, eDescriptionId "
        "button_id)")
}

void cTooltipManager::buttonWithDoubleTextHovered(cButtonPrototype* _button,
                                                  eDescriptionId _button_id, const WString* _param0,
                                                  const WString* _param1)
{
    GUARD_BEGIN
    startButtonTooltip(_button, _button_id, _param0, _param1);
    const Vector2 at = _button ? _button->getPosition() : Vector2(0.0f, 0.0f);
    setUpCurrentTip(showDoubleTextTooltip(_button_id, at, _param0, _param1));
    GUARD_END(
        "void cTooltipManager::buttonWithDoubleTextHovered(cButtonPrototype* button, "
        "eDescriptionId button_id)")
}

void cTooltipManager::buttonUnhovered(cButtonPrototype* _button)
{
    GUARD_BEGIN
    tryHideUnhoveredView(_button);
    GUARD_END("void cTooltipManager::buttonUnhovered(cButtonPrototype* button)")
}

cToolTip* cTooltipManager::showTextTooltip(eDescriptionId _desc_id, const Vector2& _pos,
                                           const WString* _param0, const WString* _param1)
{
    GUARD_BEGIN
    hideTipData(m_text_tip);
    hideTipData(m_order_item_tip);
    WString text;
    // The caller's text is taken word for word: marks inside it are not replaced, and a null one
    // gives an empty text.
    if (_desc_id == DI_CallerText)
        text = _param0 ? *_param0 : WString();
    else
        text = withParams(getDescriptionText(_desc_id), _param0, _param1);
    m_text_tip->setText(kText, text);
    m_text_tip->showText(kText, true);
    // Sized before it is placed, so that updatePos works with the size this text needs.
    m_text_tip->setBubbleSize(cToolTip::kSizeByText, &text);
    m_text_tip->updatePos(_pos);
    m_text_tip->setShowing();
    return m_text_tip;
    GUARD_END(
        "cToolTip* cTooltipManager::showTextTooltip(eDescriptionId desc_id, const Vector2& "
        "pos)")
}

cToolTip* cTooltipManager::showDoubleTextTooltip(eDescriptionId _desc_id, const Vector2& _pos,
                                                 const WString* _param0, const WString* /*_param1*/)
{
    GUARD_BEGIN
    cToolTip* tip = nullptr;
    WString first;
    Int days = 0;
    switch (_desc_id)
    {
        case DI_TimedGame:
        case DI_RelaxedGame:
        {
            const Bool timed = _desc_id == DI_TimedGame;
            tip = m_main_menu_tip;
            // One bubble serves both start buttons, so the quarter is set again on each show.
            tip->setQuarter(timed ? 0 : 1);
            first = m_main_menu_texts[timed ? MM_TimedDescription : MM_RelaxedDescription];
            // Whole names: a string made from either of two literals makes
            // GCC 12 warn of a copy out of bounds under optimisation.
            const WString week = timed ? WString(u"T_WeekNumber") : WString(u"R_WeekNumber");
            const WString day = timed ? WString(u"T_DayNumber") : WString(u"R_DayNumber");
            // Week 2 and day 3 give 2 * 7 + 3 = 17 days. A sum of 0 selects the no-progress text
            // below.
            days = cProfile::getIntProperty(week) * 7 + cProfile::getIntProperty(day);
            break;
        }
        case DI_StaffUpgradeNoMoney:
        case DI_StaffTab:
        {
            tip = m_upgrade_staff_tip;
            // The owner is checked against the registry before getParent() is called on it. An
            // owner that is gone, or whose parent is not a staff panel, counts as tab 0 and gets
            // the general upgrade text.
            const cView* parent = isLiveView(m_owner_view) ? m_owner_view->getParent() : nullptr;
            const auto* panel = dynamic_cast<const cStaffPanel*>(parent);
            const Int tab = panel ? panel->getCurrentTab() : 0;
            first = getDescriptionText(tab == 5   ? DI_StaffUpgradeCourier
                                       : tab == 4 ? DI_StaffUpgradeMusician
                                                  : DI_StaffUpgrade);
            break;
        }
        // No bubble has been touched at this point, and setUpCurrentTip passes over the null, so
        // the current tip stays as it was.
        default:
            // No caller passes another id: it shows nothing.
            return nullptr;
    }
    hideTipData(tip);
    tip->setText(kDescr, first);
    tip->showText(kDescr, true);
    WString second;
    // The second line depends on the bubble. The main menu tells the days played, or that there
    // are none; the staff bubble tells of the money shortage, or gives the tab text with its first
    // parameter filled in.
    if (tip == m_main_menu_tip)
    {
        const WString count = toWString(days);
        second = days != 0 ? withParams(m_main_menu_texts[MM_SomeProgress], &count, nullptr)
                           : m_main_menu_texts[MM_NoProgress];
        writeLogLine(u"game", "Menu bubble shown: " + toUTF8(first) + " / " + toUTF8(second));
    }
    else
        second = _desc_id == DI_StaffUpgradeNoMoney
                     ? getDescriptionText(DI_StaffUpgradeNoMoney)
                     : withParams(getDescriptionText(DI_StaffTab), _param0, nullptr);
    tip->setText(kProgress, second);
    tip->showText(kProgress, true);
    tip->updatePos(_pos);
    tip->setShowing();
    return tip;
    GUARD_END(
        "cToolTip* cTooltipManager::showDoubleTextTooltip(eDescriptionId desc_id, const "
        "Vector2& pos)")
}

// ---- the ribbon ----

void cTooltipManager::ribbonItemHovered(cView* _item)
{
    GUARD_BEGIN
    reset();
    // The upgrade bubble is reused for each ribbon button, so the previous button's source is
    // dropped before the new owner fills it.
    m_upgrade_tip->setDataSource(cGameUnitPtr(), nullptr);
    m_owner_view = _item;
    setUpCurrentTip(showRibbonItemTooltip());
    GUARD_END("void cTooltipManager::ribbonItemHovered( cView* item )")
}

void cTooltipManager::ribbonItemUnhovered(cView* _item)
{
    GUARD_BEGIN
    tryHideUnhoveredView(_item);
    GUARD_END("void cTooltipManager::ribbonItemUnhovered( cView* item )")
}

cToolTip* cTooltipManager::showRibbonItemTooltip()
{
    // Only the show delay is started here; content and place are the ribbon button's part. It
    // reaches the bubble through getTip, which answers once ribbonItemHovered has set both owner
    // and current tip.
    GUARD_BEGIN
    m_upgrade_tip->setShowing();
    return m_upgrade_tip;
    GUARD_END("cToolTip* cTooltipManager::showRibbonItemTooltip()")
}

// ---- units ----

void cTooltipManager::unitHovered(cGameUnit* _unit_btn, cViewStateButton* _item,
                                  eContext /*_context*/)
{
    GUARD_BEGIN
    if (!_unit_btn)
        return;
    // These returns stand before reset(), so a hover that is passed over does not disturb a
    // tooltip already on screen.
    if (!_item)
    {
        // These are described through their items.
        const WString& name = _unit_btn->getName();
        if (_unit_btn->isCategoryOf(kCategoryDevice) && name != u"IceMachine" &&
            name != u"DrinkIcecreamFridge" && name != u"MilkFridge" && name != u"CreamMachine")
            return;
        if (_unit_btn->isCategoryOf(kCategoryBox))
            return;
    }
    reset();
    m_hovered_unit = _unit_btn->getSelfPtr();
    m_item = _item;
    // The item owns the tooltip when there is one, otherwise the unit does. unitUnhovered makes
    // the same choice, and the two must agree or the tooltip would not be hidden.
    m_owner_view = _item ? static_cast<cView*>(_item) : static_cast<cView*>(_unit_btn);
    const cGameConfig& config = getGameConfig();
    m_show_delay = config.unit_tip_timegap;
    m_show_time_left = config.unit_tip_showtime;
    m_waiting = true;
    // Units of these categories return with m_waiting set, and process() shows them when the delay
    // has run out.
    if (isAnyCategoryOf(*_unit_btn, std::begin(kDelayedCategories), std::end(kDelayedCategories)))
    {
        hideTipData(m_unit_tip);
        return;
    }
    // A tooltip shown here clears m_waiting itself, and its show time starts to run. With null
    // m_waiting stays set, so process() asks once more after the delay.
    if (cToolTip* tip = showUnitToolTip())
        setUpCurrentTip(tip);
    GUARD_END(
        "void cTooltipManager::unitHovered( cGameUnit* unit_btn, cViewStateButton* item , "
        "cUnitTip::eContext context )")
}

void cTooltipManager::unitUnhovered(cGameUnit* _unit_btn, cViewStateButton* _item)
{
    GUARD_BEGIN
    tryHideUnhoveredView(_item ? static_cast<cView*>(_item) : static_cast<cView*>(_unit_btn));
    GUARD_END("void cTooltipManager::unitUnhovered( cGameUnit* unit_btn, cViewStateButton* item  )")
}

void cTooltipManager::forgetUnit(const cGameUnit* _unit)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    // The unit is matched by the weak pointer and also by the owner's address, which still matches
    // when the weak pointer has expired. An item is recognised by its parent, asked for only while
    // the owner is a live view.
    const Bool hovered = m_hovered_unit.lock().get() == _unit;
    const Bool owned =
        m_owner_view == _unit || (isLiveView(m_owner_view) && m_owner_view->getParent() == _unit);
    if (!hovered && !owned)
        return;
    reset();
    GUARD_END("void cTooltipManager::forgetUnit(const cGameUnit* unit)")
}

cToolTip* cTooltipManager::showUnitToolTip()
{
    GUARD_BEGIN
    const cGameUnitPtr unit = m_hovered_unit.lock();
    // The locked pointer keeps the unit alive until the method returns.
    if (!unit)
        return nullptr;
    Vector2 anchor = unit->getPosition() + unit->getTipOffset();
    // The item is taken from m_owner_view after a liveness check, not from m_item. If it is gone,
    // or the owner is the unit itself, the unit's own position is the anchor.
    cViewStateButton* item = m_owner_view != unit.get() && isLiveView(m_owner_view)
                                 ? dynamic_cast<cViewStateButton*>(m_owner_view)
                                 : nullptr;
    if (item)
        anchor = item->getPosition() + item->getTipOffset();
    if (isAnyCategoryOf(*unit, std::begin(kUnitTipCategories), std::end(kUnitTipCategories)))
    {
        hideTipData(m_unit_tip);
        // Ends a pending wait and lets process() count the show time, also when the call did not
        // come from process().
        m_waiting = false;
        m_shown = true;
        m_unit_tip->updatePos(anchor);
        m_unit_tip->setShowing();
        // The source has to be set before updateTooltipData, which fills the bubble from it.
        m_unit_tip->setDataSource(unit, item);
        m_unit_tip->updateTooltipData();
        return m_unit_tip;
    }
    hideTipData(m_unit_tip);
    WString text;
    const cUnitTypeCPtr type = unit->getUnitType();
    switch (unit->getState())
    {
        case US_IDLE:
        case US_IDLE_BIG_ICON:
        case US_ORDER_LABEL:
        {
            // Only a product has a recipe to show; any other unit is named.
            auto* product = dynamic_cast<cProductUnit*>(unit.get());
            // While a recipe item is shown, a product too is only named and its ingredients are
            // left out.
            if (!product || cRecipeItem::isAnyItemShown())
            {
                if (type)
                    text = type->getDisplayName();
                break;
            }
            cToolTip* tip =
                showDrinkIngredsTooltip(product, anchor, unit->getState() == US_ORDER_LABEL);
            m_waiting = false;
            m_shown = true;
            return tip;
        }
        case US_UNAVAILABLE:
        {
            cGame* game = getGame();
            INT_VECTOR levels;
            const cDeviceUnitTypeCPtr device =
                game && type ? game->getTypeOfProducedIngredientDevice(levels, type->getName())
                             : cDeviceUnitTypeCPtr();
            // Nothing makes it: nothing to say.
            if (!device || levels.empty())
                break;
            // The first level in the list names the upgrade. Without a record, or with an empty
            // name in it, the device's own name is used.
            const cUnitUpgrade* record = device->getUpgrade(levels.front());
            const WString& name = record && !record->getDisplayName().empty()
                                      ? record->getDisplayName()
                                      : device->getDisplayName();
            text = m_required_text + u" " + name;
            break;
        }
        default:
            break;
    }
    // Returns before m_waiting and m_shown are touched, so the caller's wait goes on as it was.
    if (text.empty())
        return nullptr;
    // DI_CallerText keeps the finished text from being searched for parameter marks.
    cToolTip* tip = showTextTooltip(DI_CallerText, anchor, &text, nullptr);
    m_waiting = false;
    m_shown = true;
    return tip;
    GUARD_END("cToolTip* cTooltipManager::showUnitToolTip()")
}

cToolTip* cTooltipManager::showDrinkIngredsTooltip(cProductUnit* _product, const Vector2& _pos,
                                                   Bool _order_label)
{
    GUARD_BEGIN
    hideTipData(m_text_tip);
    hideTipData(m_order_item_tip);
    // A null product is passed on as an empty pointer; the bubble is placed and shown all the
    // same.
    const cProductUnitPtr product =
        _product ? _product->getSelfPtr<cProductUnit>() : cProductUnitPtr();
    m_order_item_tip->ShowIngredsForDrink(product, _pos, _order_label);
    m_order_item_tip->updatePos(_pos);
    m_order_item_tip->setInverceY(false);
    m_order_item_tip->setShowing();
    return m_order_item_tip;
    GUARD_END(
        "cToolTip* cTooltipManager::showDrinkIngredsTooltip(cProductUnitPtr ptr,const "
        "Vector2& pos)")
}

void cTooltipManager::updateUnitTip()
{
    // Builds the tooltip again from the unit's present state. The result is not made current and
    // the remaining show time is not renewed; without a hovered unit nothing happens.
    GUARD_BEGIN
    showUnitToolTip();
    GUARD_END("void cTooltipManager::updateUnitTip()")
}

// ---- the frame ----

void cTooltipManager::process()
{
    GUARD_BEGIN
    const Float dt = getTimer() ? getTimer()->getDt() : 0.0f;
    // With a delay of 0.5 and frames of 0.25, two frames count down to 0 and the third shows the
    // tooltip. Without a timer dt is 0 and the times stand still.
    if (m_waiting)
    {
        if (!m_shown && m_show_delay > 0.0f)
            m_show_delay -= dt;
        else
        {
            // Set even when the unit has gone or has nothing to say. The show time then runs
            // without a bubble, and its end clears the hover.
            m_shown = true;
            m_waiting = false;
            if (!m_hovered_unit.expired())
                setUpCurrentTip(showUnitToolTip());
        }
    }
    // Not an else: the frame that ends the wait already takes its first step off the show time.
    if (!m_waiting && m_shown)
    {
        if (m_show_time_left > 0.0f)
            m_show_time_left -= dt;
        else
        {
            m_waiting = false;
            m_shown = false;
            m_show_time_left = 0.0f;
            m_show_delay = 0.0f;
            // Forgets the unit as well, so the tooltip does not come back by itself while the
            // pointer rests there; it takes a new hover.
            reset();
        }
    }
    GUARD_END("void cTooltipManager::process()")
}

// ---- resets and the current tip ----

void cTooltipManager::hideAllTooltips()
{
    // Hides only: contents, owner and current tip stay as they are. Use reset() to drop those too.
    GUARD_BEGIN
    m_upgrade_tip->setHiding();
    m_unit_tip->setHiding();
    m_text_tip->setHiding();
    m_main_menu_tip->setHiding();
    m_upgrade_staff_tip->setHiding();
    m_order_item_tip->setHiding();
    GUARD_END("void cTooltipManager::hideAllTooltips()")
}

void cTooltipManager::reset()
{
    // Leaves the loaded texts and the enabled state alone. Parameter texts are cleared in place,
    // so a reference got from getDescriptionParam reads empty afterwards.
    GUARD_BEGIN
    hideAllTooltips();
    m_hovered_unit.reset();
    m_current_tip = nullptr;
    m_owner_view = nullptr;
    m_waiting = false;
    m_shown = false;
    m_show_time_left = 0.0f;
    m_show_delay = 0.0f;
    m_item = nullptr;
    m_button = nullptr;
    m_description = DI_None;
    m_params[0].clear();
    m_params[1].clear();
    GUARD_END("void cTooltipManager::reset()")
}

void cTooltipManager::enableTooltips()
{
    // Times left from before the manager was disabled are cleared first, or process() would go on
    // counting them.
    GUARD_BEGIN
    reset();
    enable();
    GUARD_END("void cTooltipManager::enableTooltips()")
}

void cTooltipManager::tryHideUnhoveredView(cView* _obj)
{
    // When the pointer moves from A to B and B's hover arrives first, A's late unhover finds B as
    // the owner and does nothing. A null view resets whoever owns the tooltip.
    GUARD_BEGIN
    if (!_obj || _obj == m_owner_view)
        reset();
    GUARD_END("void cTooltipManager::tryHideUnhoveredView( cView* obj )")
}

cToolTip* cTooltipManager::getTip(cView* _owner) const
{
    // The null check matters because m_owner_view is null after a reset. The owner of a unit
    // tooltip that is still waiting gets null as well, since no tip is current yet.
    GUARD_BEGIN
    return _owner && _owner == m_owner_view ? m_current_tip : nullptr;
    GUARD_END("cToolTip* cTooltipManager::getTip(cView* owner)")
}

void cTooltipManager::hideTipData(cToolTip* _tip)
{
    GUARD_BEGIN
    if (!_tip)
        return;
    // One tag list serves all bubbles, since a tag a bubble lacks is passed over. "Text", "Descr"
    // and "Progress" are not cleared here; the show methods overwrite them.
    for (const char16_t* tag : {u"From1", u"From2", u"From3", u"From4", u"x1", u"x2", u"x3", u"x4"})
        _tip->hidePic(tag);
    for (const char16_t* tag : {u"Num1", u"Num2", u"Num3", u"Num4"})
        _tip->setText(tag, WString());
    _tip->hidePic(u"What");
    _tip->setText(u"WhatNum", WString());
    GUARD_END("void cTooltipManager::hideTipData( cToolTip* tip )")
}

void cTooltipManager::setUpCurrentTip(cToolTip* _new_tip)
{
    // Null keeps the present tip. When the new tip is already current it must not be hidden,
    // because its caller has just filled it and started its fade.
    GUARD_BEGIN
    if (!_new_tip)
        return;
    if (m_current_tip && m_current_tip != _new_tip)
    {
        hideTipData(m_current_tip);
        m_current_tip->setHiding();
    }
    m_current_tip = _new_tip;
    GUARD_END("void cTooltipManager::setUpCurrentTip( cToolTip* new_tip )")
}

cTooltipManager* getTooltipManager()
{
    // The pointer is set only after the constructor has returned, so until then findTooltipManager
    // answers null. Construction must not call getTooltipManager, which would start a second
    // manager.
    if (!s_manager)
        s_manager = new cTooltipManager();
    return s_manager;
}

cTooltipManager* findTooltipManager()
{
    return s_manager;
}

void deleteTooltipManager()
{
    // Deleting null does nothing, so this may be called without a manager or twice. A later
    // getTooltipManager makes a new one and reads the layouts again.
    delete s_manager;
    s_manager = nullptr;
}
