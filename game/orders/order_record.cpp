// The record of an order and of its items. A save file comes from disk and
// may be damaged: a count or a name length that our writer cannot have
// written, or a product id of no product, ends in "Error reading save file.
// pos=" with the offset just after the value; no count is trusted to size a
// buffer before it is checked against what is left of the file.

#include <vector>

#include "base/error.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "units/static_kinds.h"
#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

Int uniqueIdOf(const cGameUnitPtr& _unit)
{
    return _unit ? _unit->getUniqueId() : -1;
}

// The unit of a unique id as the kind asked for; empty for -1 and for an id
// of no unit of that kind.
template <class T>
boost::shared_ptr<T> findUnit(Int _id)
{
    if (_id < 0)
        return boost::shared_ptr<T>();
    cGameUnit* unit = cGameUnit::getUnitByUniqueId(ULong(_id));
    return unit ? unit->getSelfPtr<T>() : boost::shared_ptr<T>();
}

}  // namespace

void cOrder::sOrderItem::save(iFile& _saver) const
{
    GUARD_BEGIN
    _saver << uniqueIdOf(product) << done << potState << Int(ingredients.size());
    for (const INGREDIENT& ingredient : ingredients)
    {
        writeSavedName(_saver, ingredient.first);
        _saver << ingredient.second;
    }
    _saver << ingredientsDone << ingredientIndex;
    GUARD_END("void cOrder::sOrderItem::save(iFile& saver)")
}

void cOrder::sOrderItem::load(iFile& _loader)
{
    GUARD_BEGIN
    Int id = -1;
    _loader >> id;
    if (id != -1)
    {
        product = findUnit<cProductUnit>(id);
        if (!product)
            throwSaveFileError(_loader);
    }
    _loader >> done >> potState;
    const Int count = readSavedCount(_loader);
    if (count > 0)
    {
        ingredients.resize(std::size_t(count));
        for (INGREDIENT& ingredient : ingredients)
        {
            ingredient.first = readSavedName(_loader);
            _loader >> ingredient.second;
        }
    }
    _loader >> ingredientsDone >> ingredientIndex;
    GUARD_END("void cOrder::sOrderItem::load(iFile& loader)")
}

void cOrder::save(iFile& _saver)
{
    GUARD_BEGIN
    _saver << Int(m_items.size());
    for (const sOrderItem& item : m_items)
        item.save(_saver);
    _saver << uniqueIdOf(m_client) << uniqueIdOf(m_order_unit);
    _saver << m_cancelled << m_paid << m_spare_flag << m_inaccurate;
    GUARD_END("void cOrder::save(iFile& saver)")
}

void cOrder::load(iFile& _loader)
{
    GUARD_BEGIN
    const Int count = readSavedCount(_loader);
    m_items.assign(std::size_t(count), sOrderItem());
    for (sOrderItem& item : m_items)
        item.load(_loader);
    Int client_id = -1;
    Int order_unit_id = -1;
    _loader >> client_id >> order_unit_id;
    m_client = findUnit<cGameUnit>(client_id);
    m_order_unit = findUnit<cOrderUnit>(order_unit_id);
    _loader >> m_cancelled >> m_paid >> m_spare_flag >> m_inaccurate;
    GUARD_END("void cOrder::load(iFile& loader)")
}
