// What the order bubbles show of a product or an ingredient: its icon and
// its name at an upgrade level; and the level's running time as a stamp.

#include <string>

#include "base/error.h"
#include "base/text_utils.h"
#include "core/timer.h"
#include "files/file_manager.h"
#include "level/game.h"
#include "resources/resource_manager.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

const String kIconsFolder = "Units/Icons/";

// The folder inside the icons of an icon kind; none for 0 and unknown kinds.
const char* iconKindFolder(Int _icon_kind)
{
    switch (_icon_kind)
    {
    case 1:
        return "products_small/";
    case 2:
        return "products_recipe/";
    case 3:
        return "products_big/";
    default:
        return "";
    }
}

Bool iconExists(const String& _path)
{
    iFileManager* files = getFileManager();
    return files && files->isExist(_path);
}

iResourcePtr iconTexture(const String& _path)
{
    iResourceManager* resources = getResourceManager();
    return resources ? resources->getTexture(_path) : nullptr;
}

}  // namespace

// "Units/Icons/" + the kind's folder (1 products_small/, 2
// products_recipe/, 3 products_big/, else none) + "<type>_<level>.png"
// ("<type>.png" for level -1); missing, the same without the folder,
// then "<type>_0.png", then "no_icon.png". None without a resource
// manager.
iResourcePtr cGame::getUnitIcon(const WString& _unit_type, Int _up_lvl, Int _icon_kind)
{
    GUARD_BEGIN
    const String type = _unit_type.toString();
    String path = kIconsFolder + iconKindFolder(_icon_kind) + type;
    if (_up_lvl == -1)
        path += ".png";
    else
    {
        // Appended piece by piece: a literal + a temporary string makes
        // GCC 12 warn of a copy of unbounded size under optimisation.
        path += '_';
        path += std::to_string(_up_lvl);
        path += ".png";
    }
    if (iconExists(path))
        return iconTexture(path);
    if (_icon_kind != 0)
        return getUnitIcon(_unit_type, _up_lvl, 0);
    const String first_level = kIconsFolder + type + "_0.png";
    if (iconExists(first_level))
        return iconTexture(first_level);
    return iconTexture(kIconsFolder + "no_icon.png");
    GUARD_END(
        "iResourcePtr cGame::getUnitIcon( const WString& unit_type, Int up_lvl, Int icon_kind )")
}

// The level's display name, or "err:improper data" for an unknown type
// or a level it does not have.
const WString& cGame::getUnitLocName(const WString& _unit_type, Int _up_lvl)
{
    GUARD_BEGIN
    static const WString s_improper = u"err:improper data";
    const cUnitsConfig* config = getUnitsConfig();
    if (!config)
        return s_improper;
    const cUnitTypePtr type = config->getUnitType(config->getUnitTypeId(_unit_type));
    if (!type || _up_lvl < 0 || _up_lvl >= type->getUpgradesCount())
        return s_improper;
    const cUnitUpgrade* upgrade = type->getUpgrade(_up_lvl);
    return upgrade ? upgrade->getDisplayName() : s_improper;
    GUARD_END("WString& cGame::getUnitLocName( const WString& unit_type, Int up_lvl )")
}

// The whole seconds since the level started, "HH:MM:SS"; and as
// "[HH:MM:SS] ".
String cGame::getTimeStamp() const
{
    GUARD_BEGIN
    const cTimer* timer = getTimer();
    const Float running = timer ? timer->getTime() - m_level_start_time : 0.0f;
    return convertTimeToStr(Int(running), true).toString();
    GUARD_END("String cGame::getTimeStamp() const")
}

String cGame::getTimeStampEx() const
{
    GUARD_BEGIN
    String stamp(1, '[');
    stamp += getTimeStamp();
    stamp += "] ";
    return stamp;
    GUARD_END("String cGame::getTimeStampEx() const")
}
