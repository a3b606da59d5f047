#include "orders/order.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"

using namespace Engine;

void cOrder::sOrderTemplate::loadXML(iXML* _xml)
{
    GUARD_BEGIN
    fromString(weight, (*_xml)[u"w"]);
    GUARD_END("void cOrder::sOrderTemplate::loadXML( iXML* xml )")
}

cOrderPtr cOrder::makeClientOrder(cGameUnitPtr /*_client*/)
{
    return cOrderPtr();
}
