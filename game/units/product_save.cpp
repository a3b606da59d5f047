// A product's part of a saved game. The file comes from disk and may be
// damaged: an ingredient count or a name length our writer cannot have
// written ends in "Error reading save file. pos=" with the offset just after
// the value, before anything is sized by it.

#include <vector>

#include "base/error.h"
#include "units/product_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

constexpr eUnitState kTrashState = eUnitState(7);
constexpr eUnitState kOrderLabelState = eUnitState(9);
// A name's byte count, its terminator included: 999 UTF-16 units at most.
constexpr Int kMaxNameBytes = 2000;

ULong bytesLeft(iFile& _file)
{
    const ULong at = _file.seek(0, SF_CURRENT);
    const ULong size = _file.getSize();
    return at < size ? size - at : 0;
}

void writeName(iFile& _file, const WString& _name)
{
    _file << Int(2 * _name.size() + 2);
    for (char16_t unit : _name)
    {
        const Byte bytes[2] = {Byte(unit & 0xFF), Byte(unit >> 8)};
        _file.write(bytes, 2);
    }
    const Byte zero[2] = {0, 0};
    _file.write(zero, 2);
}

// The byte count must be even, hold at least the terminator, fit the name
// buffer and the file; the last unit must be the terminator.
WString readName(iFile& _file)
{
    Int count = 0;
    _file >> count;
    if (count < 2 || count % 2 != 0 || count > kMaxNameBytes || ULong(count) > bytesLeft(_file))
        throwSaveFileError(_file);
    std::vector<Byte> bytes(std::size_t(count), 0);
    _file.read(bytes.data(), ULong(count));
    if (bytes[bytes.size() - 1] != 0 || bytes[bytes.size() - 2] != 0)
        throwSaveFileError(_file);
    WString name;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const char16_t unit = char16_t(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        name.push_back(unit);
    }
    return name;
}

}  // namespace

void cProductUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cStaticUnit::save(_saver);
    _saver << Int(m_ingredients.size());
    for (const WString& name : m_ingredients)
        writeName(_saver, name);
    _saver << m_time_left << m_by_player;
    GUARD_END("void cProductUnit::save(iFile& saver)")
}

void cProductUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cStaticUnit::load(_loader);
    Int count = 0;
    _loader >> count;
    if (count < 0 || ULong(count) > bytesLeft(_loader))
        throwSaveFileError(_loader);
    std::vector<WString> names(static_cast<std::size_t>(count));
    for (WString& name : names)
        name = readName(_loader);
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
        if (getState() != kOrderLabelState)
            showThermo();
        createHotSpot(m_memorized_type);
        restorePriorytyOfLoadedHotSpot();
    }
    else if (getState() == kTrashState)
        makeTrash();
    GUARD_END("void cProductUnit::post_load()")
}
