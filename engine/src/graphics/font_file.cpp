#include "graphics/font_file.h"

#include <string>
#include <utility>

// The running-position reader shared by the engine's binary resource files.
#include "graphics/mesh_file.h"

namespace Engine
{

void cFontData::parse(const String& _res_name, const Byte* _source, std::size_t _size)
{
    cSourceReader in(_source, _size);
    if (in.readULong() != kFontMagic)
        throw std::string("Specified resourse (") + _res_name + ") is not font.";

    std::map<UInt16, sFontRange> ranges;
    const ULong range_count = in.readULong();
    in.require(range_count, 6);
    for (ULong i = 0; i < range_count; ++i)
    {
        sFontRange range;
        range.first = in.readUInt16();
        range.last = in.readUInt16();
        range.index = in.readUInt16();
        ranges[range.last] = range;
    }

    const ULong coord_count = in.readULong();
    in.require(coord_count, 5 * sizeof(Float));
    std::vector<sFontCoord> coords(coord_count);
    for (sFontCoord& coord : coords)
    {
        coord.left = in.readFloat();
        coord.top = in.readFloat();
        coord.right = in.readFloat();
        coord.bottom = in.readFloat();
        coord.advance = in.readFloat();
    }

    // A lookup of a range's last character always reaches that range, so its
    // last record must exist. A range whose first lies above its last holds
    // no character and points nowhere.
    for (const auto& [last, range] : ranges)
    {
        if (range.first <= range.last &&
            ULong(range.index) + (range.last - range.first) >= coords.size())
            throw "Invalid resource format";
    }

    m_ranges = std::move(ranges);
    m_coords = std::move(coords);
}

const sFontCoord* cFontData::findCharCoord(char16_t _chr) const
{
    auto it = m_ranges.lower_bound(UInt16(_chr));
    if (it == m_ranges.end())
        return nullptr;
    const sFontRange& range = it->second;
    if (_chr < range.first || _chr > range.last)
        return nullptr;
    return &m_coords[std::size_t(range.index) + (_chr - range.first)];
}

Bool cFontData::getCharCoord(char16_t _chr, sFontCoord& _coord) const
{
    const sFontCoord* coord = findCharCoord(_chr);
    if (!coord)
        return false;
    _coord = *coord;
    return true;
}

}  // namespace Engine
