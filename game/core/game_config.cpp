/*
 * Holds the game's settings in one object, made on the first getGameConfig() and filled by its
 * constructor from two XML resources. Each value found is written over the member's default, so a
 * missing file section or attribute leaves that default in place. The timed-mode flag is not read
 * from XML but set through setGameMode(), and it decides the prefix of property names.
 */
#include "core/game_config.h"

#include <memory>

#include "base/error.h"
#include "base/from_string.h"
#include "core/mode_profile.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

namespace
{

std::unique_ptr<cGameConfig> s_config;

// The attribute's value when it holds one; the default stays otherwise.
template <class T>
void readAttribute(const iXML* _xml, const char16_t* _name, T& _value)
{
    fromString(_value, (*_xml)[_name]);
}

// The child element of that name, or none.
const iXML* child(const iXML* _xml, const char* _name)
{
    // A null parent gives none as well, which is why readCommon() can pass its argument on
    // untested.
    iXML* node = nullptr;
    if (_xml && _xml->get(String(_name), node))
        return node;
    return nullptr;
}

}  // namespace

cGameConfig::cGameConfig()
{
    GUARD_BEGIN
    loadXML();
    GUARD_END("cGameConfig::cGameConfig()")
}

cGameConfig::~cGameConfig() = default;

void cGameConfig::loadXML()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    {
        // The inner block ends this holder before the second file is asked for, so readGame() must
        // keep no pointer into the XML.
        cHeldResource<iXML> game(resources->getXML("Game.xml"));
        readGame(game.get());
    }
    cHeldResource<iXML> common(resources->getXML("Units/common.xml"));
    readCommon(common.get());
    GUARD_END("void cGameConfig::loadXML()")
}

void cGameConfig::readGame(const iXML* _game)
{
    GUARD_BEGIN
    if (!_game)
        return;
    readAttribute(_game, u"one_hour_time", one_hour_time);

    if (const iXML* unit = child(_game, "UnitBehaviour"))
    {
        readAttribute(unit, u"unit_turn_speed", unit_turn_speed);
        readAttribute(unit, u"unit_speed", unit_speed);
        readAttribute(unit, u"min_angle_delta", min_angle_delta);
        // The name is used twice: for this child element and for an attribute inside it.
        if (const iXML* wink = child(unit, "winks"))
        {
            readAttribute(wink, u"winks", winks);
            readAttribute(wink, u"wink_time", wink_time);
            readAttribute(wink, u"alternative_effect_wink_time", alternative_effect_wink_time);
            readAttribute(wink, u"wink_transparent_alpha", wink_transparent_alpha);
        }
    }
    if (const iXML* hot_spots = child(_game, "HotSpots"))
    {
        readAttribute(hot_spots, u"IncrementHSPriotityForMoveToHead",
                      IncrementHSPriotityForMoveToHead);
        readAttribute(hot_spots, u"radius_for_creating_garbage", radius_for_creating_garbage);
        readAttribute(hot_spots, u"cleaner_to_garbage_offset_in_cell",
                      cleaner_to_garbage_offset_in_cell);
    }
    GUARD_END("void cGameConfig::readGame( const iXML* game )")
}

void cGameConfig::readCommon(const iXML* _common)
{
    GUARD_BEGIN
    if (const iXML* buttons = child(_common, "UpgradeButtons"))
        readAttribute(buttons, u"PrevNextButtonsOffset", PrevNextButtonsOffset);
    GUARD_END("void cGameConfig::readCommon( const iXML* common )")
}

void cGameConfig::setGameMode(Bool _timed)
{
    m_timed_mode = _timed;
    setTimedModeForProfile(_timed);
}

WString cGameConfig::prefixProperty(const WString& _key) const
{
    // The key "speed" becomes "T_speed" in timed mode and "R_speed" otherwise.
    return WString(m_timed_mode ? u"T_" : u"R_") + _key;
}

cGameConfig& getGameConfig()
{
    // The pointer is still empty while the constructor loads, so nothing called during loading may
    // come back here, or it would start another load.
    if (!s_config)
        s_config = std::make_unique<cGameConfig>();
    return *s_config;
}

void destroyGameConfig()
{
    // References handed out earlier dangle after this; a later getGameConfig() reads the files
    // again.
    s_config.reset();
}
