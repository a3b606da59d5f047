// The products on the client's place at its table, its order's removal, the
// selection outline tied to its place, and who its table is.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::placeProductOnTable(cProductUnitPtr /*_product*/) {}

Int cClientUnit::getProductPointOfProductOnTable(cProductUnit* /*_product*/)
{
    return 0;
}

Bool cClientUnit::isDrinking()
{
    return false;
}

cGameUnitPtr cClientUnit::getTable()
{
    return m_table;
}

void cClientUnit::deleteOrder() {}

void cClientUnit::connectSelectionMaskFromTable(Bool /*_connect*/, cGameUnitPtr /*_unit*/,
                                                Int /*_point*/)
{
}

Bool cClientUnit::isCelebrity()
{
    return false;
}
