/*
 * Fills the texts and pictures of the unit tooltip and of the upgrade button's tooltip. The data
 * source or upgrade info is stored first, and nothing changes on screen until updateTooltipData()
 * reads it. For a unit that call picks one of two paths by category: what a device makes, or which
 * device makes a product. Both hide the optional parts first and show them again only once the
 * data is found, so an early return leaves them hidden. The upgrade tip shares the layout and the
 * weakly held unit but writes the texts its own way.
 */
#include "tutorial/unit_tip.h"

#include <algorithm>

#include "base/error.h"
#include "core/text_table.h"
#include "devices/device_unit.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_types.h"
#include "tutorial/tooltip_manager.h"
#include "ui/load_child.h"
#include "ui/multiline_text.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const String kIconsFolder = "Units/Icons/";

WString translated(const WString& _key)
{
    // Without a string manager the key itself becomes the text.
    const cStringManager* strings = getStringManager();
    return strings ? strings->getString(_key) : _key;
}

cUnitTypeCPtr typeNamed(const WString& _name)
{
    // Callers test the result for empty, which also covers a missing units config.
    const cUnitsConfig* config = getUnitsConfig();
    return config ? config->getUnitType(config->getUnitTypeId(_name)) : cUnitTypeCPtr();
}

Bool typeIsOf(const cUnitType& _type, const WString& _category)
{
    const cUnitsConfig* config = getUnitsConfig();
    return config && config->isUnitCategory(_type.getCategoryId(), _category);
}

// The icon of that name under the icons folder; a name that is empty or
// names no file shows the folder's "no_icon.png" rather than stopping the
// frame on a missing picture.
void setIcon(cPicture& _picture, const String& _name)
{
    // The picture is set on each path. When even the fallback file is missing it gets an empty
    // resource, so the icon of an earlier unit cannot stay behind.
    iFileManager* files = getFileManager();
    const String path = kIconsFolder + _name;
    // An empty name would make the path the folder itself, so it is ruled out before the file
    // check.
    if (!_name.empty() && files && files->isExist(path))
        _picture.setPicture(path);
    else if (files && files->isExist(kIconsFolder + "no_icon.png"))
        _picture.setPicture(kIconsFolder + "no_icon.png");
    else
        _picture.setPicture(iResourcePtr());
}

// The display name of the level's record when it has one, else the type's.
const WString& recordOrTypeName(const cUnitType& _type, const cUnitUpgrade* _record)
{
    return _record && !_record->getDisplayName().empty() ? _record->getDisplayName()
                                                         : _type.getDisplayName();
}

}  // namespace

// ---- the unit tip ----

cUnitTip::cUnitTip(cView* _parent) : cToolTip(_parent)
{
    GUARD_BEGIN
    m_caption_text = new cMultilineText(this);
    m_produce_text = new cMultilineText(this);
    m_bonus_text = new cMultilineText(this);
    m_produce_icon = new cPicture(this);
    GUARD_END("cUnitTip::cUnitTip(cView* _parent)")
}

cUnitTip::~cUnitTip() noexcept(false) = default;

void cUnitTip::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cToolTip::loadXML(_xml_doc);
    loadChild(_xml_doc, "CaptionText", m_caption_text);
    loadChild(_xml_doc, "ProduceText", m_produce_text);
    loadChild(_xml_doc, "BonusText", m_bonus_text);
    loadChild(_xml_doc, "ProduceIcon", m_produce_icon);
    iXML* strings = nullptr;
    // The section is optional: without it the five texts keep the values they had.
    if (_xml_doc->get("Strings", strings) && strings)
    {
        const std::pair<const char*, WString*> keys[] = {{"GiveBonusMsg", &m_give_bonus_msg},
                                                         {"produce", &m_produce},
                                                         {"give", &m_give},
                                                         {"produced_by", &m_produced_by},
                                                         {"given_by", &m_given_by}};
        for (const auto& [name, text] : keys)
        {
            // Made anew for each entry, so the key of one text cannot carry over to the next.
            WString key;
            strings->getNode(name, key);
            *text = translated(key);
        }
    }
    GUARD_END("void cUnitTip::loadXML(iXML* xml_doc)")
}

void cUnitTip::setDataSource(const cGameUnitPtr& _unit, cViewStateButton* _item)
{
    // Unit and item are replaced together, so an item is not paired with the unit of an earlier
    // hover.
    m_unit = _unit;
    m_item = _item;
}

void cUnitTip::updateTooltipData()
{
    // The locked pointer keeps the unit alive until this method returns, which the references
    // passed to showDevice() and showProducer() rely on.
    GUARD_BEGIN
    const cGameUnitPtr unit = m_unit.lock();
    if (!unit)
        return;
    m_bonus_text->hide();
    m_produce_text->hide();
    m_produce_icon->hide();
    // Devices are tested before products: a unit that belongs to both groups is shown by what it
    // makes.
    for (const WString& category : {kCategoryDrinkDevice, kCategoryBox, kCategoryDevice})
        if (unit->isCategoryOf(category))
        {
            showDevice(*unit);
            return;
        }
    for (const WString& category : {kCategoryDrink, kCategoryProduct, kCategoryIngredient})
        if (unit->isCategoryOf(category))
        {
            showProducer(*unit);
            return;
        }
    GUARD_END("void cUnitTip::updateTooltipData()")
}

void cUnitTip::showDevice(cGameUnit& _unit)
{
    const cUnitTypeCPtr type = _unit.getUnitType();
    if (!type)
        return;
    // Without a hovered item the index stays 0, so an ingredient device then shows the first
    // ingredient of its record.
    Int index = 0;
    if (m_item)
    {
        const cViewState* state = _unit.getCurrentViewState();
        if (!state)
            return;
        const VIEW_STATE_BUTTONS& buttons = state->getButtons();
        // The item is a plain pointer, so it is looked for by address among the buttons of the
        // current view state before it is read. A button of another state ends the update here,
        // before the caption changes.
        if (std::find(buttons.begin(), buttons.end(), m_item) == buttons.end())
            return;
        // The context id serves two purposes below: the place in the ingredient list, or the
        // number of the product's upgrade record.
        index = m_item->getContextId();
    }
    m_caption_text->setText(type->getDisplayName(), true);
    const auto* device_type = dynamic_cast<const cDeviceUnitType*>(type.get());
    WString produced = device_type ? device_type->getProduce() : WString();
    if (produced.empty())
        return;
    // This word is not a type name but a marker: the real name comes from the ingredient list of
    // the device's current upgrade level.
    if (produced == u"ingredients")
    {
        const cUnitUpgrade* record = type->getUpgrade(_unit.getUpgradeLevel());
        // With three ingredients, indexes 0 to 2 pass, while 3 or -1 leaves only the caption.
        if (!record || index < 0 || std::size_t(index) >= record->getIngredients().size())
            return;
        produced = record->getIngredients()[std::size_t(index)];
    }
    const cUnitTypeCPtr ptype = typeNamed(produced);
    if (!ptype)
        return;
    String icon;
    WString name;
    // A hovered product is described by the upgrade record its index picks, so items of one
    // product type can differ in icon and name. Index 2, for example, reads record 2 of the
    // product type.
    if (m_item && typeIsOf(*ptype, kCategoryProduct))
    {
        const cUnitUpgrade* record = ptype->getUpgrade(index);
        if (!record)
            return;
        icon = record->getIcon();
        name = record->getDisplayName();
    }
    else
    {
        icon = ptype->getIcon();
        // The general name is for the device as a whole. A hovered item gets the type's own name,
        // as does a type whose general name is empty.
        name = !m_item && !ptype->getGeneralDisplayName().empty() ? ptype->getGeneralDisplayName()
                                                                  : ptype->getDisplayName();
    }
    setIcon(*m_produce_icon, icon);
    m_produce_icon->show();
    m_produce_text->setText(name, true);
    m_produce_text->show();
}

// Both branches below look for a device type and a level. The record of that level gives the icon,
// and the device type gives the name.
void cUnitTip::showProducer(cGameUnit& _unit)
{
    const cUnitTypeCPtr type = _unit.getUnitType();
    cGame* game = getGame();
    if (!type)
        return;
    // Set before the game is tested, so the caption is right even when no producer can be looked
    // up.
    m_caption_text->setText(type->getDisplayName(), true);
    if (!game)
        return;
    // What a drink's bonus line should say is not settled: it stays hidden.
    const Bool drink = _unit.isCategoryOf(kCategoryDrink);
    Int level = 0;
    cUnitTypeCPtr dtype;
    if (drink || _unit.isCategoryOf(kCategoryProduct))
    {
        // Only the text is set here. The line is shown further down, once the producer's record is
        // known.
        if (!drink)
            m_bonus_text->setText(m_given_by, true);
        // Drinks and products are looked up by type and upgrade level, and the level used for the
        // icon is that of the device found, not that of the product.
        const cDeviceUnitPtr device = game->getProducedDevice(type, _unit.getUpgradeLevel(), true);
        if (!device)
            return;
        level = device->getUpgradeLevel();
        dtype = device->getUnitType();
    }
    else
    {
        m_bonus_text->setText(m_given_by, true);
        const cDeviceUnitPtr device = game->getProducedDevice(type->getName());
        // With no such device the level counts as 0, and the type lookup below can still name a
        // producer.
        const Int found = device ? device->getUpgradeLevel() : 0;
        INT_VECTOR levels;
        dtype = game->getTypeOfProducedIngredientDevice(levels, type->getName());
        if (!dtype || levels.empty())
            return;
        // Takes the first listed level that is not below the device's own. With levels 1 and 3, a
        // device of level 2 gives 3; a device of level 4 finds none and falls back to the front
        // entry, 1.
        const auto it = std::find_if(levels.begin(), levels.end(),
                                     [found](Int _level) { return _level >= found; });
        level = it != levels.end() ? *it : levels.front();
    }
    // An empty type or a level without a record ends here, with nothing but the caption shown.
    const cUnitUpgrade* record = dtype ? dtype->getUpgrade(level) : nullptr;
    if (!record)
        return;
    if (!drink)
        m_bonus_text->show();
    m_produce_text->setText(dtype->getDisplayName(), true);
    m_produce_text->show();
    setIcon(*m_produce_icon, record->getIcon());
    m_produce_icon->show();
}

// ---- the upgrade-button tip ----

cUpgradeButtonTip::cUpgradeButtonTip(cView* _parent) : cUnitTip(_parent)
{
    GUARD_BEGIN
    m_lug = new cPicture(this);
    // Enabled on its own, whatever its parent's state (a view without a
    // parent counts its parent as enabled already).
    absoluteEnable();
    GUARD_END("cUpgradeButtonTip::cUpgradeButtonTip(cView* _parent)")
}

cUpgradeButtonTip::~cUpgradeButtonTip() noexcept(false) = default;

void cUpgradeButtonTip::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cUnitTip::loadXML(_xml_doc);
    loadChild(_xml_doc, "Lug", m_lug);
    GUARD_END("void cUpgradeButtonTip::loadXML(iXML* xml_doc)")
}

void cUpgradeButtonTip::setUpgradeInfo(Int _upgrade_number, Bool _locked,
                                       const cUpgradeForRibbon* _prev_upgrade)
{
    m_upgrade_number = _upgrade_number;
    m_locked = _locked;
    // Only the pointer is kept, and it is read on each update of a locked button, so the upgrade
    // must live until another call replaces it.
    m_prev_upgrade = _prev_upgrade;
}

void cUpgradeButtonTip::updateTooltipData()
{
    GUARD_BEGIN
    const cGameUnitPtr unit = m_unit.lock();
    if (!unit)
        return;
    const cUnitTypeCPtr type = unit->getUnitType();
    if (!type)
        return;
    // The record may be null. The caption then falls back to the type's name, and an unlocked
    // button gets an empty description.
    const cUnitUpgrade* record = type->getUpgrade(m_upgrade_number);
    m_caption_text->setText(recordOrTypeName(*type, record), true);
    m_produce_text->setText(m_give_bonus_msg + u" " + toWString(m_upgrade_number), true);
    WString bonus;
    if (!m_locked)
        bonus = record ? record->getDescription() : WString();
    else
    {
        cTooltipManager* tooltips = getTooltipManager();
        const WString space = u" ";
        const cGameUnitPtr previous_unit = m_prev_upgrade ? m_prev_upgrade->unit : cGameUnitPtr();
        // Three cases: a previous upgrade with a unit gives that unit's type; one without a unit
        // gives null, and the name stays empty; no previous upgrade means the same type, one level
        // lower.
        const cUnitTypeCPtr rtype =
            previous_unit ? previous_unit->getUnitType() : (m_prev_upgrade ? nullptr : type);
        WString name;
        if (rtype)
        {
            // For upgrade number 3 with no previous upgrade given, record 2 of the same type is
            // the one required.
            const Int required_level =
                m_prev_upgrade ? m_prev_upgrade->up_level : m_upgrade_number - 1;
            const cUnitUpgrade* required = rtype->getUpgrade(required_level);
            if (required && !required->getDisplayName().empty())
                name = required->getDisplayName();
            else
            {
                // The required record has no name of its own, so the type's name stands in. For a
                // previous upgrade of level 2 it is followed by the level text and 2.
                name = rtype->getDisplayName();
                if (m_prev_upgrade)
                    name += space + tooltips->getLevelText() + space +
                            toWString(m_prev_upgrade->up_level);
                // Number 0 has no upgrade before it: the type's name is all
                // there is to buy first.
                else if (m_upgrade_number > 0 && (!record || record->getDisplayName().empty()))
                    name += space + tooltips->getLevelText() + space + toWString(m_upgrade_number);
            }
        }
        bonus = tooltips->getRequiredText() + space + name;
    }
    m_bonus_text->setText(bonus, true);
    GUARD_END("void cUpgradeButtonTip::updateTooltipData()")
}
