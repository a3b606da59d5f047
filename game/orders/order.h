#pragma once
// Orders, as far as the client types hold them: the templates from which a
// client's order is composed.

#include <boost/shared_ptr.hpp>

#include "base/types.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class iXML;
}

class cOrder
{
public:
    // One order a client type may place; the weight decides how often it is
    // drawn against the type's other templates.
    struct sOrderTemplate
    {
        Engine::Int weight = 0;

        // Reads the weight from "w"; an absent or empty value keeps it.
        void loadXML(Engine::iXML* _xml);
    };

    // The order of a client. No order is composed yet: always an empty
    // pointer.
    static boost::shared_ptr<cOrder> makeClientOrder(cGameUnitPtr _client);
};

using cOrderPtr = boost::shared_ptr<cOrder>;
