#pragma once
// A unit type: the shared description of every unit of one kind, read from
// one item of "Units/Units.xml": its names, icon, category and upgrade levels.
// The registry (cUnitsConfig) creates the record of the class the item's
// category selects, writes its name, id and category, and calls loadXML.
//
// A type owns its levels; the level objects stay valid while the record
// lives. A type read from XML has at least one level: an item without
// "Upgrades" children gets one level with every default.

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "base/engine_string.h"
#include "units/unit_ids.h"
#include "units/unit_upgrade.h"

namespace Engine
{
class iXML;
}

class cUnitType
{
public:
    cUnitType() = default;
    virtual ~cUnitType();
    cUnitType(const cUnitType&) = delete;
    cUnitType& operator=(const cUnitType&) = delete;

    // Display name ("LocName"), the levels ("Upgrades" children in child-index
    // order), general display name ("GeneralizedLocName") and icon ("Icon").
    virtual void loadXML(const Engine::iXML* _item_xml);
    // A new level of this type's level class with its defaults.
    virtual std::unique_ptr<cUnitUpgrade> createUpgrade() const;

    const Engine::WString& getName() const { return m_name; }
    void setName(const Engine::WString& _name) { m_name = _name; }
    UnitTypeId getId() const { return m_id; }
    void setId(UnitTypeId _id) { m_id = _id; }
    UnitCategoryId getCategoryId() const { return m_category_id; }
    void setCategoryId(UnitCategoryId _id) { m_category_id = _id; }

    Engine::Int getUpgradesCount() const { return Engine::Int(m_upgrades.size()); }
    // The level, or none for an index out of range.
    const cUnitUpgrade* getUpgrade(Engine::Int _level) const;
    // Appends a level; the type owns it from now on.
    void addUpgrade(std::unique_ptr<cUnitUpgrade> _upgrade);

    const Engine::WString& getDisplayName() const { return m_display_name; }
    void setDisplayName(const Engine::WString& _name) { m_display_name = _name; }
    const Engine::String& getIcon() const { return m_icon; }
    const Engine::WString& getGeneralDisplayName() const { return m_general_display_name; }

private:
    Engine::WString m_name;
    UnitTypeId m_id = kNoUnitId;
    UnitCategoryId m_category_id = kNoUnitId;
    std::vector<std::unique_ptr<cUnitUpgrade>> m_upgrades;
    Engine::WString m_display_name;
    Engine::String m_icon;
    Engine::WString m_general_display_name;
};

// The staff kinds; their levels carry the staff attributes.
class cStaffUnitType : public cUnitType
{
public:
    std::unique_ptr<cUnitUpgrade> createUpgrade() const override;
};

// Drink devices, boxes and other devices: they name the product they make.
class cDeviceUnitType : public cUnitType
{
public:
    // The common values, then "Produce".
    void loadXML(const Engine::iXML* _item_xml) override;
    std::unique_ptr<cUnitUpgrade> createUpgrade() const override;

    // The type name of the product that devices of this type make.
    const Engine::WString& getProduce() const { return m_produce; }

private:
    Engine::WString m_produce;
};

// Drinks. Everything the game shows of a drink beyond its levels comes from
// its own item, so that a new drink is data alone.
class cDrinkUnitType : public cUnitType
{
public:
    // The common values, then "OrderTrash" (the picture of the trash an
    // order that begins with the drink leaves on its table; none given: the
    // game's default order trash) and "RecipePage" (the "type" of the page of
    // "UI/Recipes.xml" that lists its recipes; the drink's own name when not
    // given).
    void loadXML(const Engine::iXML* _item_xml) override;

    const Engine::String& getOrderTrashPicture() const { return m_order_trash_picture; }
    const Engine::WString& getRecipePage() const { return m_recipe_page; }

private:
    Engine::String m_order_trash_picture;
    Engine::WString m_recipe_page;
};

class cTableUnitType : public cUnitType
{
public:
    std::unique_ptr<cUnitUpgrade> createUpgrade() const override;
};

class cOrderUnitType : public cUnitType
{
public:
    std::unique_ptr<cUnitUpgrade> createUpgrade() const override;
};

// Every category without a class of its own.
class cStaticUnitType : public cUnitType
{
public:
    std::unique_ptr<cUnitUpgrade> createUpgrade() const override;
};

using cUnitTypePtr = boost::shared_ptr<cUnitType>;
using cUnitTypeCPtr = boost::shared_ptr<const cUnitType>;
using cDeviceUnitTypeCPtr = boost::shared_ptr<const cDeviceUnitType>;
using cDrinkUnitTypeCPtr = boost::shared_ptr<const cDrinkUnitType>;
