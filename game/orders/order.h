#pragma once
// Orders, as far as the client types hold them: the templates from which a
// client's order is composed.

#include "base/types.h"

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
};
