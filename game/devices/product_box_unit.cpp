#include "devices/product_box_unit.h"

#include <limits>

#include "base/error.h"
#include "files/xml.h"
#include "level/game.h"
#include "units/hot_spot_sets.h"
#include "units/unit_record_io.h"
#include "units/unit_upgrade.h"

using namespace Engine;

cProductBoxUnit::cProductBoxUnit(UnitTypeId _type, cView* _parent)
try : cDeviceUnit(_type, _parent, kUnitClassProductBox)
{
}
catch (...)
{
    rethrowGuarded("\"cProductBoxUnit::cProductBoxUnit(cView* parent)\"");
}

cProductBoxUnit::~cProductBoxUnit() noexcept(false)
{
    GUARD_BEGIN
    // The staff's job search must never meet a box that has gone.
    cHotSpotSetsBase::forgetEverywhere(this);
    GUARD_END("\"cProductBoxUnit::~cProductBoxUnit()\"")
}

Bool cProductBoxUnit::hasProductType(Int _product_up_level) const
{
    GUARD_BEGIN
    return _product_up_level >= 0 &&
           std::size_t(_product_up_level) < m_max_product_amounts.size() &&
           m_max_product_amounts[std::size_t(_product_up_level)] != 0;
    GUARD_END("Engine::Bool cProductBoxUnit::hasProductType( Int product_up_level )")
}

UInt cProductBoxUnit::getProductAmount(UInt _upgrade_no) const
{
    GUARD_BEGIN
    return _upgrade_no < m_product_amounts.size() ? m_product_amounts[_upgrade_no] : 0;
    GUARD_END("\"UInt cProductBoxUnit::getProductAmount( UInt upgrade_no ) const\"")
}

Bool cProductBoxUnit::isBoxFull() const
{
    GUARD_BEGIN
    for (std::size_t i = 0; i < m_product_amounts.size(); ++i)
        if (i < m_max_product_amounts.size() && m_product_amounts[i] < m_max_product_amounts[i])
            return false;
    return true;
    GUARD_END("\"Bool cProductBoxUnit::isBoxFull() const\"")
}

Bool cProductBoxUnit::fillDeficientProduct(Float _fullness)
{
    GUARD_BEGIN
    Bool filled = false;
    for (std::size_t i = 0; i < m_product_amounts.size() && i < m_max_product_amounts.size(); ++i)
    {
        // Worked out in double precision and truncated toward zero. A
        // fullness below 0 (or not a number) fills nothing and a target past
        // the largest amount stops there, rather than wrapping round.
        const double wanted = double(_fullness) * double(m_max_product_amounts[i]);
        UInt target = 0;
        if (wanted >= double(std::numeric_limits<UInt>::max()))
            target = std::numeric_limits<UInt>::max();
        else if (wanted > 0.0)
            target = UInt(wanted);
        if (m_product_amounts[i] < target)
        {
            m_product_amounts[i] = target;
            filled = true;
        }
    }
    return filled;
    GUARD_END("\"Bool cProductBoxUnit::fillDeficientProduct(Float fullness)\"")
}

void cProductBoxUnit::checkNeedToReplenish()
{
    GUARD_BEGIN
    for (std::size_t i = 0; i < m_product_amounts.size() && i < m_max_product_amounts.size(); ++i)
    {
        if (m_product_amounts[i] != 0 || m_max_product_amounts[i] == 0)
            continue;
        if (!hasHotSpot() && !getProgressBar())
        {
            createHotSpot(HST_ProductBox);
            if (cGame* game = getGame())
                game->notifyStaffAboutJob();
        }
        return;
    }
    // A staff member already on the way keeps the job even with the stock
    // back: its own steps end it.
    if (hasHotSpot() && !isProcessing())
        deleteHotSpot(true);
    GUARD_END("void cProductBoxUnit::checkNeedToReplenish()")
}

void cProductBoxUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cDeviceUnit::loadUnitXML(_unit_xml);
    init();
    GUARD_END("\"void cProductBoxUnit::loadUnitXML(iXML* unitXML)\"")
}

void cProductBoxUnit::onUnitUpgraded()
{
    GUARD_BEGIN
    init();
    cDeviceUnit::onUnitUpgraded();
    GUARD_END("\"void cProductBoxUnit::onUnitUpgraded()\"")
}

void cProductBoxUnit::onStartLevel()
{
    GUARD_BEGIN
    m_product_amounts = m_max_product_amounts;
    updateSectionsFullness();
    GUARD_END("\"void cProductBoxUnit::onStartLevel()\"")
}

void cProductBoxUnit::init()
{
    GUARD_BEGIN
    const auto* upgrade = dynamic_cast<const cDeviceUnitUpgrade*>(getCurrentUpgrade());
    if (upgrade)
        m_max_product_amounts = upgrade->getProductAmounts();
    else
        m_max_product_amounts.clear();
    m_product_amounts.resize(m_max_product_amounts.size(), 0);
    GUARD_END("\"void cProductBoxUnit::init()\"")
}

Int cProductBoxUnit::getMaxProductUpgrade() const
{
    GUARD_BEGIN
    for (std::size_t i = m_max_product_amounts.size(); i > 0; --i)
        if (m_max_product_amounts[i - 1] > 0)
            return Int(i - 1);
    return -1;
    GUARD_END("Engine::Int cProductBoxUnit::getMaxProductUpgrade()")
}

void cProductBoxUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cDeviceUnit::save(_saver);
    for (UInt amount : m_product_amounts)
        _saver << amount;
    GUARD_END("\"void cProductBoxUnit::save(iFile& saver)\"")
}

void cProductBoxUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cDeviceUnit::load(_loader);
    // No count is saved: the box's level, made before its record is read,
    // says how many amounts follow.
    for (UInt& amount : m_product_amounts)
        _loader >> amount;
    GUARD_END("\"void cProductBoxUnit::load(iFile& loader)\"")
}

void cProductBoxUnit::post_load()
{
    GUARD_BEGIN
    cDeviceUnit::post_load();
    checkNeedToReplenish();
    updateSectionsFullness();
    // A job the save recorded gets its priority back; one the stock has
    // just asked for starts afresh.
    if (hasHotSpot() && m_memorized_type != HST_None)
        restorePriorytyOfLoadedHotSpot();
    GUARD_END("\"void cProductBoxUnit::post_load()\"")
}
