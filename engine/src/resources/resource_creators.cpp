/*
 * Keeps a table of creator functions indexed by resource type, ignoring registrations outside its
 * range.
 */
#include "resources/resource_creators.h"

#include <array>
#include <cstddef>

namespace Engine
{

namespace
{

std::array<fResourceCreator, RT_NONE + 1>& creators()
{
    // Built on first use, so a static initialiser elsewhere can register safely early; every slot
    // starts as null.
    static std::array<fResourceCreator, RT_NONE + 1> s_creators = {};
    return s_creators;
}

}  // namespace

void registerResourceCreator(eResourceType _type, fResourceCreator _creator)
{
    if (std::size_t(_type) < creators().size())
        creators()[std::size_t(_type)] = _creator;
}

fResourceCreator getResourceCreator(eResourceType _type)
{
    if (std::size_t(_type) >= creators().size())
        return nullptr;
    return creators()[std::size_t(_type)];
}

}  // namespace Engine
