#pragma once
// One upgrade level of a unit type, read from one child of the item's
// "Upgrades" in Units.xml. The level's class follows the type's class; each
// reads the common values first and then its own. A missing or empty attribute
// keeps the default shown beside the field.

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "units/names_list.h"

namespace Engine
{
class iXML;
}

class cUnitUpgrade
{
public:
    virtual ~cUnitUpgrade() = default;

    virtual void loadXML(Engine::iXML* _up_xml);

    Engine::Int getPrice() const { return m_price; }
    Engine::Float getHeightOffset() const { return m_height_offset; }
    Engine::Float getMoveSpeed() const { return m_move_speed; }
    const Engine::Vector2& getMoveSpeedRange() const { return m_move_speed_range; }
    const Engine::String& getIcon() const { return m_icon; }
    // "Descr" as written, not translated.
    const Engine::WString& getDescription() const { return m_description; }
    // The translation of "LocName".
    const Engine::WString& getDisplayName() const { return m_display_name; }
    Engine::Int getStar() const { return m_star; }
    Engine::Int getRecipePrice() const { return m_recipe_price; }
    // The ingredient names of a product at this level.
    const NAMES_LIST& getIngredients() const { return m_ingredients; }

private:
    Engine::Int m_price = 0;
    Engine::Float m_height_offset = 0;
    Engine::Float m_move_speed = 0;
    Engine::Vector2 m_move_speed_range;
    Engine::String m_icon;
    Engine::WString m_description;
    Engine::WString m_display_name;
    Engine::Int m_star = 0;
    Engine::Int m_recipe_price = 0;
    NAMES_LIST m_ingredients;
};

class cStaffUnitUpgrade : public cUnitUpgrade
{
public:
    void loadXML(Engine::iXML* _up_xml) override;

    Engine::Float getLaziness() const { return m_laziness; }
    const Engine::Vector2& getLazinessRange() const { return m_laziness_range; }
    // The Vector2 times are ranges (lowest, highest).
    const Engine::Vector2& getLazyTime() const { return m_lazy_time; }
    const Engine::Vector2& getCleanTableTime() const { return m_clean_table_time; }
    Engine::Float getLoadBoxTime() const { return m_load_box_time; }
    const Engine::Vector2& getDeliveryTime() const { return m_delivery_time; }
    const Engine::Vector2& getOrderTime() const { return m_order_time; }
    Engine::Int getDesiredSalary() const { return m_desired_salary; }
    const Engine::Point2& getSalaryRange() const { return m_salary_range; }
    Engine::Float getMoveSpeedFactor() const { return m_move_speed_factor; }
    Engine::Float getMistakeFactor() const { return m_mistake_factor; }

private:
    Engine::Float m_laziness = 0;
    Engine::Vector2 m_laziness_range;
    // (0, 1) in a level not read from XML, (0, 0) once read without a value.
    Engine::Vector2 m_lazy_time = Engine::Vector2(0, 1);
    // Read, a missing value repeats the lazy time just read.
    Engine::Vector2 m_clean_table_time = Engine::Vector2(0, 1);
    Engine::Float m_load_box_time = 0;
    Engine::Vector2 m_delivery_time;
    Engine::Vector2 m_order_time;
    Engine::Int m_desired_salary = 0;
    Engine::Point2 m_salary_range;
    Engine::Float m_move_speed_factor = 1.0f;
    Engine::Float m_mistake_factor = 0;
};

class cDeviceUnitUpgrade : public cUnitUpgrade
{
public:
    void loadXML(Engine::iXML* _up_xml) override;

    Engine::Float getPrepareTime() const { return m_prepare_time; }
    Engine::Float getWorkTime() const { return m_work_time; }
    Engine::Int getExpenses() const { return m_expenses; }
    const Engine::Vector2& getHandleOffset() const { return m_handle_offset; }
    // Entry i: how many products of level i a device at this level holds.
    const std::vector<Engine::UInt>& getProductAmounts() const { return m_product_amounts; }

private:
    Engine::Float m_prepare_time = 0;
    Engine::Float m_work_time = 0;
    Engine::Int m_expenses = 0;
    Engine::Vector2 m_handle_offset;
    std::vector<Engine::UInt> m_product_amounts;
};

// These read nothing beyond the common values.
class cClientUnitUpgrade : public cUnitUpgrade
{
};
class cStaticUnitUpgrade : public cUnitUpgrade
{
};
class cTableUnitUpgrade : public cUnitUpgrade
{
};
class cOrderUnitUpgrade : public cUnitUpgrade
{
};
