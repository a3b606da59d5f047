#pragma once
// A pixel mask: one entry per pixel of an image, stored by columns (entry
// (x, y) is column x, row y, (0, 0) the top-left pixel). The graphics object
// writes 1 for an opaque pixel and 0 for a transparent one; buttons and
// controls test clicks and overlaps against it.

#include <vector>

#include "base/types.h"

namespace Engine
{

class cMask
{
public:
    // Width columns of height entries; entries are kept where they fit, new
    // ones are 0.
    void resize(UInt _width, UInt _height)
    {
        m_columns.resize(_width);
        for (std::vector<Int>& column : m_columns)
            column.resize(_height, 0);
    }
    void set(UInt _x, UInt _y, Bool _value) { m_columns.at(_x).at(_y) = _value ? 1 : 0; }
    Bool get(UInt _x, UInt _y) const { return m_columns.at(_x).at(_y) > 0; }
    UInt getWidth() const { return UInt(m_columns.size()); }
    // The length of column 0; 0 for a mask without columns.
    UInt getHeight() const { return m_columns.empty() ? 0 : UInt(m_columns[0].size()); }

private:
    std::vector<std::vector<Int>> m_columns;
};

}  // namespace Engine
