/*
 * Draws one recipe as a row with its name, drink, ingredients and availability, for either a
 * recipes panel or a unit's recipes dialog; whichever owner pointer is set decides the
 * differences. Rows are copied from a loaded prototype, given a recipe by setRecipe and then
 * filled by update, which rebuilds the preview units from the game's recipe status and missing
 * devices. The status texts and icons, the ingredient depth offset and the shown count are shared
 * by all rows. Buying runs through onBuyBtn and works only in a panel.
 */
#include "hud/recipe_item.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "hud/icon_text.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/recipes_panel.h"
#include "level/game.h"
#include "profiles/profile.h"
#include "ui/load_child.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "units/game_unit.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The first word of an attribute, as a sprite id.
String firstWord(const WString& _text)
{
    // Empty or blank text gives an empty id. Otherwise the word runs to the next blank or to the
    // end: " ok.png 2" gives "ok.png".
    const std::size_t start = _text.find_first_not_of(u" \t\r\n");
    if (start == WString::npos)
        return String();
    const std::size_t end = _text.find_first_of(u" \t\r\n", start);
    return WString(_text.substr(start, end == WString::npos ? WString::npos : end - start))
        .toString();
}

}  // namespace

cRecipeItem::cRecipeItem(cRecipesPanel* _panel) : cPicture(_panel), m_panel(_panel)
{
    GUARD_BEGIN
    createChildren();
    GUARD_END("cRecipeItem::cRecipeItem( cRecipesPanel* panel )")
}

cRecipeItem::cRecipeItem(cRecipesDlgForUnit* _dlg)
    : cPicture(_dlg), m_dlg(_dlg)
{
    GUARD_BEGIN
    createChildren();
    GUARD_END("cRecipeItem::cRecipeItem( cRecipesDlgForUnit* dlg )")
}

// Copies the owner and the layout offsets, and clones the children under the new row. The recipe
// and the previews are not copied, so the copy needs setRecipe before update.
cRecipeItem::cRecipeItem(const cRecipeItem& _proto)
    : cPicture(_proto),
      m_panel(_proto.m_panel),
      m_dlg(_proto.m_dlg),
      m_sticker_offset(_proto.m_sticker_offset),
      m_drink_icon_pos(_proto.m_drink_icon_pos),
      m_first_icon_pos(_proto.m_first_icon_pos),
      m_next_icon_offset(_proto.m_next_icon_offset)
{
    GUARD_BEGIN
    m_name = new cTextLine(*_proto.m_name);
    m_name->setParent(this);
    m_status = new cIconText(*_proto.m_status);
    m_status->setParent(this);
    m_new_sticker_pic = new cPicture(*_proto.m_new_sticker_pic);
    m_new_sticker_pic->setParent(this);
    m_anonymous_drink_icon = new cPicture(*_proto.m_anonymous_drink_icon);
    m_anonymous_drink_icon->setParent(this);
    m_edging = new cPicture(*_proto.m_edging);
    m_edging->setParent(this);
    GUARD_END("cRecipeItem::cRecipeItem( const cRecipeItem& proto )")
}

cRecipeItem::~cRecipeItem() noexcept(false)
{
    GUARD_BEGIN
    releasePreviews();
    m_unit_type.reset();
    GUARD_END("cRecipeItem::~cRecipeItem()")
}

void cRecipeItem::createChildren()
{
    m_name = new cTextLine(this);
    m_status = new cIconText(this);
    m_new_sticker_pic = new cPicture(this);
    m_anonymous_drink_icon = new cPicture(this);
    m_edging = new cPicture(this);
}

// Clears the shared attributes so that the next loadXML reads them again. The shown count is left
// alone.
void cRecipeItem::resetClassAttributes()
{
    s_available_text.clear();
    s_unavailable_text.clear();
    s_available_icon.clear();
    s_unavailable_icon.clear();
    s_ingredients_deep_offset = 0.0f;
    s_attributes_read = false;
}

void cRecipeItem::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    const iXML& xml = *_xml_doc;
    // Only the first row loaded reads the shared attributes; later ones keep those values even if
    // their own element differs, until resetClassAttributes.
    if (!s_attributes_read)
    {
        s_attributes_read = true;
        s_available_text = xml[u"available_text"];
        s_unavailable_text = xml[u"unavailable_text"];
        s_available_icon = firstWord(xml[u"available_icon"]);
        s_unavailable_icon = firstWord(xml[u"unavailable_icon"]);
        fromString(s_ingredients_deep_offset, xml[u"ingredients_deep_offset"]);
    }
    fromString(m_drink_icon_pos, xml[u"drink_icon_pos"]);
    fromString(m_first_icon_pos, xml[u"first_icon_pos"]);
    fromString(m_next_icon_offset, xml[u"next_icon_offset"]);
    loadChild(_xml_doc, "Name", m_name);
    loadChild(_xml_doc, "Status", m_status);
    loadChild(_xml_doc, "new_sticker_pic", m_new_sticker_pic);
    // The layout position of the sticker is really an offset from the drink icon. It has to be
    // saved here, because update overwrites the sticker's position with the final one.
    m_sticker_offset = m_new_sticker_pic->getPosition();
    loadChild(_xml_doc, "AnonymousDrinkIcon", m_anonymous_drink_icon);
    loadChild(_xml_doc, "Edging", m_edging);
    GUARD_END("void cRecipeItem::loadXML( iXML* xml_doc )")
}

// Only stores the recipe; nothing on screen changes until update. The upgrade is kept as a plain
// pointer, so it must outlive its use by this row.
void cRecipeItem::setRecipe(cUnitTypePtr _type, const cUnitUpgrade* _upgrade, Int _level,
                            Int _index)
{
    m_unit_type = std::move(_type);
    m_upgrade = _upgrade;
    m_level = _level;
    m_index = _index;
}

// The units are held by shared handles and may outlive the row, so each is detached before its
// handle is dropped; otherwise it could keep a parent that is gone.
void cRecipeItem::releasePreviews()
{
    for (const cGameUnitPtr& unit : m_previews)
        if (unit)
            unit->setParent(nullptr);
    m_previews.clear();
}

cGameUnitPtr cRecipeItem::makePreview(UnitTypeId _type, const Vector2& _position)
{
    cGameUnitPtr unit = cGameUnit::createUnit(WString(), _type, 0, _position, -1);
    // Depth is cut loose from position first, so that placing the unit does not decide its depth.
    // The fixed depth is the shared offset added to the row's own: offset 2 on a row at 10 gives
    // 12.
    unit->setDeepFromPosition(false);
    unit->setFixedDeep(s_ingredients_deep_offset + getDeep());
    unit->setDeep(getDeep());
    unit->setPosition(_position);
    m_previews.push_back(unit);
    unit->setParent(this);
    return unit;
}

void cRecipeItem::update()
{
    GUARD_BEGIN
    cGame* game = getGame();
    m_name->setText(m_upgrade->getDisplayName());

    // The character before the extension is the ingredient count.
    String edging = m_edging->getPictureName();
    const std::size_t dot = edging.rfind('.');
    if (dot == String::npos || dot == 0)
        throw String("cRecipeItem::update(): the edging picture \"") + edging +
            "\" has no character before an extension";
    const std::size_t ingredients = m_upgrade->getIngredients().size();
    // Replaces that one character in the current name, so repeated updates work: "edging3.png"
    // with four ingredients becomes "edging4.png".
    edging.replace(dot - 1, 1, std::to_string(ingredients));
    m_edging->setPicture(edging);

    releasePreviews();
    const WString& type_name = m_unit_type->getName();
    const Int status = game->getRecipeStatus(type_name, m_level);
    // Status 1 marks a new recipe. The local status was read before this call and stays 1, so the
    // sticker still shows in this update; a later update reads the status afresh. Rows in the
    // dialog do not make the call.
    if (status == 1 && m_panel)
        game->openRecipe(type_name, m_level, true);
    // Level 0 decides whether the drink itself is known: until it is open, the anonymous icon
    // stands in for the drink, whatever this row's level.
    const Bool base_open = game->getRecipeStatus(type_name, 0) > 0;
    UPGRADE_TYPES_AND_LEVELS missing;
    game->getNecessaryDevicesForRecipe(m_unit_type, m_level, missing);
    // The profile keeps a recipe open whatever café it was opened in: it is
    // open here only while a bought device of this café makes the drink (the
    // maker's entry of the missing devices has no ingredient).
    Bool maker_bought = true;
    for (const sUpgradeTypeAndLevel& device : missing)
        maker_bought = maker_bought && device.ingredient_index >= 0;
    // Both conditions are needed: with status 2 and a missing device whose ingredient_index is -1,
    // the recipe counts as not open here.
    const Bool open = status > 0 && maker_bought;

    const Vector2 drink_pos = getPosition() + m_drink_icon_pos;
    const cGameUnitPtr drink = makePreview(m_unit_type->getId(), drink_pos);
    drink->setState(base_open ? US_IDLE_BIG_ICON : US_HIDDEN);
    if (base_open)
        drink->show();
    else
        drink->hide();
    m_new_sticker_pic->setPosition(drink_pos + m_sticker_offset);
    if (status == 1)
        m_new_sticker_pic->show();
    else
        m_new_sticker_pic->hide();
    m_anonymous_drink_icon->setPosition(drink_pos);
    if (base_open)
        m_anonymous_drink_icon->hide();
    else
        m_anonymous_drink_icon->show();

    // index counts in step with the ingredient list, as ingredient_index refers to places in it. A
    // missing device with index 1 turns the second icon, one next_icon_offset along, to the
    // unavailable state.
    Vector2 position = getPosition() + m_first_icon_pos;
    Int index = 0;
    for (const WString& name : m_upgrade->getIngredients())
    {
        const cGameUnitPtr ingredient =
            makePreview(getUnitsConfig()->getUnitTypeId(name), position);
        Bool absent = false;
        for (const sUpgradeTypeAndLevel& device : missing)
            absent = absent || device.ingredient_index == index;
        ingredient->setState(absent ? US_UNAVAILABLE : US_IDLE_BIG_ICON);
        position += m_next_icon_offset;
        ++index;
    }

    m_status->setIcon(open ? s_available_icon : s_unavailable_icon);
    m_status->setText(open ? s_available_text : s_unavailable_text);
    if (m_dlg)
        m_status->hide();
    else
        m_status->cView::show();
    if (!open)
        updatePurchaseStatus();
    GUARD_END("void cRecipeItem::update()")
}

// Returns before anything is charged when there is no game or the row belongs to a dialog.
void cRecipeItem::onBuyBtn()
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game || !m_panel)
        return;
    game->changeGlobalScore(-m_upgrade->getRecipePrice());
    game->saveScoreToProfile(false);
    game->openRecipe(m_unit_type->getName(), m_level, false);
    // The save comes after both the new score and the opened recipe, so that the purchase is
    // stored as a whole.
    if (cProfile* profile = getProfile())
        profile->save();
    m_status->cView::show();
    // The other rows are refreshed after the payment, since the score has changed. The award and
    // task checks also come last, so that they see this recipe as open.
    m_panel->updatePurchaseStatuses();
    cAwardManager::checkAward(AWARD03_ALL_RECIPES_BOUGHT);
    game->checkTaskImplementation_BuyXRecipes();
    GUARD_END("void cRecipeItem::onBuyBtn()")
}

// The count goes up on each call, even for a row already visible, so calls to show and hide should
// be paired.
void cRecipeItem::show()
{
    cView::show();
    ++s_shown_count;
}

void cRecipeItem::hide()
{
    cView::hide();
    // Stops at zero, so hiding a row when none is counted does not make the count negative.
    if (s_shown_count > 0)
        --s_shown_count;
}

// Previews are detached, hidden and disabled before their handles go, as another holder may keep
// them alive. The row's own hide also lowers the shown count, and discard comes last because the
// row is given up there.
void cRecipeItem::destroyMe()
{
    GUARD_BEGIN
    for (const cGameUnitPtr& unit : m_previews)
    {
        unit->setParent(nullptr);
        unit->hide();
        unit->disable();
    }
    m_previews.clear();
    hide();
    disable();
    discard(this, KORVANE_WHERE);
    GUARD_END("void cRecipeItem::destroyMe()")
}
