// A client's reaction to its state changes: the drink or dish it uses at its
// table follows it. While the client holds its glass, drinks or eats, the
// product stands at the client, faces its way and plays its own matching
// animation over the same length; when the client stops using it, it goes
// back on the table, disabled, in the state of a product standing there.
//
// The product comes up before the one put back goes down, so a change from
// drinking to eating takes the dish up and then puts the glass back; holding
// the glass and drinking use the same glass, which stays in hand between
// them.

#include "base/error.h"
#include "clients/client_unit.h"
#include "units/unit_state.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const WString kSofa = u"Mebel_sofa";
const String kPlateButton = "plate";

// The cup place a client state uses, and the state its product shows then.
struct sProductUse
{
    Int place = -1;
    eUnitState product_state = US_HIDDEN;
};

sProductUse productUseOf(eUnitState _client_state)
{
    if (_client_state == US_IDLE_HOLD_GLASS_AT_TABLE)
        return {0, US_HOLD_GLASS};
    if (_client_state == US_DRINK_AT_TABLE)
        return {0, US_DRINK};
    if (_client_state == US_EAT_AT_TABLE)
        return {1, US_EAT};
    return {};
}

// The cup place of the table's point, or none for a point or place the
// table's current level does not have.
sCupPlace* cupPlaceAt(const cGameUnitPtr& _table, Int _point, Int _place)
{
    if (!_table || _point < 0 || _place < 0)
        return nullptr;
    const std::vector<POINTS_VECTOR>& levels = _table->getAccessPointsTable();
    const Int level = _table->getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= levels.size() ||
        std::size_t(_point) >= levels[std::size_t(level)].size())
        return nullptr;
    std::vector<sCupPlace>& cups = _table->getAccessPoint(_point).cups;
    return std::size_t(_place) < cups.size() ? &cups[std::size_t(_place)] : nullptr;
}

// The product standing on the cup place; none for an empty place or one that
// holds something else (the order paper).
cGameUnitPtr productOn(const sCupPlace* _place)
{
    if (!_place || !_place->cup || _place->cup->getUnitClass() != kUnitClassProduct)
        return cGameUnitPtr();
    return _place->cup;
}

}  // namespace

void cClientUnit::onStateChanged()
{
    GUARD_BEGIN
    cCharacterUnit::onStateChanged();
    synchronizeProductAnimation();
    GUARD_END("void cClientUnit::onStateChanged()")
}

void cClientUnit::synchronizeProductAnimation()
{
    GUARD_BEGIN
    // The sofa's first seat has its places on the low table in front of it.
    const Bool on_low_table = m_table && m_table->getName() == kSofa && m_index_ap == 0;

    const sProductUse taken = productUseOf(getState());
    if (taken.place != -1)
    {
        const sCupPlace* place = cupPlaceAt(m_table, m_index_ap, taken.place);
        if (const cGameUnitPtr product = productOn(place))
        {
            product->setPosition(getMapPosition());
            product->setDeep(getDeep());
            product->setDirectionAngle(getDirectionAngle());
            product->setLength(getAnimLength());
            product->enable();
            product->setState(taken.product_state);
            // The plate stays on the low table; the rest of the dish
            // follows the client.
            if (taken.product_state == US_EAT && on_low_table)
            {
                const cViewState* look = product->getCurrentViewState();
                if (cViewStateButton* plate =
                        look ? look->getStateItemButton(kPlateButton) : nullptr)
                {
                    plate->setPosition(m_table->getPosition() + place->offset);
                    plate->setDeep(m_table->getDeep() + place->deep_offset);
                }
            }
        }
    }

    if (getPrevState() == getState())
        return;
    const sProductUse put = productUseOf(getPrevState());
    if (put.place == -1 || put.place == taken.place)
        return;
    if (!m_table || m_index_ap == -1)
        return;
    const sCupPlace* place = cupPlaceAt(m_table, m_index_ap, put.place);
    const cGameUnitPtr product = productOn(place);
    if (!product)
        return;
    if (on_low_table)
    {
        product->setPosition(m_table->getPosition() + place->offset);
        product->setDeep(m_table->getDeep() + place->deep_offset);
    }
    else
    {
        product->setPosition(getMapPosition());
        product->setDeep(getDeep());
    }
    product->setDirectionAngle(getDirectionAngle());
    product->setLength(getAnimLength());
    product->disable();
    product->setState(US_WORK);
    GUARD_END("void cClientUnit::synchronizeProductAnimation()")
}
