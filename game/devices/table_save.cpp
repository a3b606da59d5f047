// The table's part of a saved game, the ready products staff take off it,
// and what it does while the level pauses. A save file comes from disk and
// may be damaged: a cup-point id that cannot be what a table holds, or a
// list count that cannot fit in the file, ends in "Error reading save file.
// pos=" before any cup point is touched.

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "devices/table_unit.h"
#include "units/product_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

Int uniqueIdOf(const cGameUnitPtr& _unit)
{
    return _unit ? _unit->getUniqueId() : -1;
}

void writeIds(iFile& _saver, const std::vector<Int>& _ids)
{
    _saver << Int(_ids.size());
    for (Int id : _ids)
        _saver << id;
}

// Only a product or an order unit stands on a cup point; an id of anything
// else, or of nothing, is a damaged file.
cGameUnitPtr cupPointUnit(iFile& _loader, Int _id)
{
    cGameUnit* unit = _id >= 0 ? cGameUnit::getUnitByUniqueId(ULong(_id)) : nullptr;
    const cGameUnitPtr pointer = unit ? unit->getSelfPtr() : cGameUnitPtr();
    if (!pointer || (pointer->getUnitClass() != kUnitClassProduct &&
                     pointer->getUnitClass() != kUnitClassOrder))
        throwSaveFileError(_loader);
    return pointer;
}

// The units come back inside the table through their own records, which
// name their holder; the ids are passed over, after a check that they fit in
// what is left of the file (a count of 2^30 or more once passed it, four
// bytes an id overflowing the 32-bit product, and was read for minutes).
void skipIds(iFile& _loader)
{
    Int count = 0;
    _loader >> count;
    const ULong at = _loader.seek(0, SF_CURRENT);
    const ULong size = _loader.getSize();
    const ULong left = at < size ? size - at : 0;
    if (count < 0 || ULong(count) > left / 4)
        throwSaveFileError(_loader);
    _loader.seek(Long(count) * 4, SF_CURRENT);
}

}  // namespace

void cTableUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cStaticUnit::save(_saver);
    UNITS_LIST on_points;
    for (const sCupPoint& point : m_cups)
    {
        const cGameUnitPtr unit = point.cup.lock();
        _saver << uniqueIdOf(unit);
        if (unit)
            on_points.push_back(unit);
    }
    std::vector<Int> products;
    std::vector<Int> orders;
    for (const cGameUnitPtr& unit : getInsideUnits())
    {
        if (!unit || std::find(on_points.begin(), on_points.end(), unit) != on_points.end())
            continue;
        if (unit->getUnitClass() == kUnitClassProduct)
            products.push_back(unit->getUniqueId());
        else if (unit->getUnitClass() == kUnitClassOrder)
            orders.push_back(unit->getUniqueId());
    }
    writeIds(_saver, products);
    writeIds(_saver, orders);
    GUARD_END("void cTableUnit::save(iFile& saver)")
}

void cTableUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cStaticUnit::load(_loader);
    std::vector<cGameUnitPtr> units(m_cups.size());
    std::vector<Bool> named(m_cups.size(), false);
    for (std::size_t i = 0; i < m_cups.size(); ++i)
    {
        Int id = -1;
        _loader >> id;
        if (id == -1)
            continue;
        units[i] = cupPointUnit(_loader, id);
        named[i] = true;
    }
    skipIds(_loader);
    skipIds(_loader);
    for (std::size_t i = 0; i < m_cups.size(); ++i)
        if (named[i])
            m_cups[i].cup = units[i];
    GUARD_END("void cTableUnit::load(iFile& loader)")
}

void cTableUnit::post_load()
{
    GUARD_BEGIN
    cStaticUnit::post_load();
    if (m_memorized_type == HST_None)
        return;
    if (!hasHotSpot())
        createHotSpot(m_memorized_type);
    restorePriorytyOfLoadedHotSpot();
    GUARD_END("void cTableUnit::post_load()")
}

cProductUnitPtr cTableUnit::geReadyProduct(cProductUnitPtr _product)
{
    GUARD_BEGIN
    if (!_product)
        return cProductUnitPtr();
    for (sCupPoint& point : m_cups)
    {
        if (point.cup.lock() != _product)
            continue;
        if (_product->getState() != US_IDLE)
            return cProductUnitPtr();
        point.cup.reset();
        removeInsideUnit(_product);
        _product->hideThermo();
        _product->disable();
        return _product;
    }
    return cProductUnitPtr();
    GUARD_END("cProductUnitPtr cTableUnit::geReadyProduct(cProductUnitPtr product)")
}

void cTableUnit::pause()
{
    GUARD_BEGIN
    cStaticUnit::pause();
    for (const sCupPoint& point : m_cups)
        if (const cGameUnitPtr unit = point.cup.lock())
            unit->disable();
    enableFood(false);
    GUARD_END("void cTableUnit::pause()")
}

void cTableUnit::unpause()
{
    GUARD_BEGIN
    cStaticUnit::unpause();
    for (const sCupPoint& point : m_cups)
        if (const cGameUnitPtr unit = point.cup.lock())
            unit->enable();
    enableFood(true);
    GUARD_END("void cTableUnit::unpause()")
}

void cTableUnit::enableFood(Bool _flag)
{
    GUARD_BEGIN
    const Int level = getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= m_access_points.size())
        return;
    for (const cAccessPoint& point : m_access_points[std::size_t(level)])
        for (const sCupPlace& place : point.cups)
        {
            if (!place.cup)
                continue;
            if (_flag)
                place.cup->enable();
            else
                place.cup->disable();
        }
    GUARD_END("void cTableUnit::enableFood(Bool flag)")
}
