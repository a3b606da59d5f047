// A product's part of a saved game. The file comes from disk and may be
// damaged: an ingredient count or a name length our writer cannot have
// written ends in "Error reading save file. pos=" with the offset just after
// the value, before anything is sized by it.

#include <vector>

#include "base/error.h"
#include "units/product_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

void cProductUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cStaticUnit::save(_saver);
    _saver << Int(m_ingredients.size());
    for (const WString& name : m_ingredients)
        writeSavedName(_saver, name);
    _saver << m_time_left << m_by_player;
    GUARD_END("void cProductUnit::save(iFile& saver)")
}

void cProductUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cStaticUnit::load(_loader);
    const Int count = readSavedCount(_loader);
    std::vector<WString> names(static_cast<std::size_t>(count));
    for (WString& name : names)
        name = readSavedName(_loader);
    m_ingredients.swap(names);
    _loader >> m_time_left >> m_by_player;
    GUARD_END("void cProductUnit::load(iFile& loader)")
}

void cProductUnit::post_load()
{
    GUARD_BEGIN
    cStaticUnit::post_load();
    if (m_memorized_type != HST_None)
    {
        hideThermo();
        if (getState() != US_ORDER_LABEL)
            showThermo();
        createHotSpot(m_memorized_type);
        restorePriorytyOfLoadedHotSpot();
    }
    else if (getState() == US_TRASH)
        makeTrash();
    GUARD_END("void cProductUnit::post_load()")
}
