#include "graphics/font.h"

#include <vector>

#include "base/error.h"
#include "files/file_manager.h"

namespace Engine
{

namespace
{
// One buffer for every font load: fonts are read one at a time and the
// buffer keeps its capacity for the next.
std::vector<Byte>& fontBuffer()
{
    static std::vector<Byte> buffer;
    return buffer;
}
}  // namespace

cFont::cFont(const String& res_name) : iResource(res_name)
{
    GUARD_BEGIN
    if (!getFileManager())
        throw "File manager is not created.";
    std::vector<Byte>& buffer = fontBuffer();
    getFileManager()->readFile(resourceFilePath(res_name), buffer);
    m_data.parse(res_name, buffer.data(), buffer.size());
    GUARD_END("cFont::cFont(const String& res_name, const void* res_source, const ULong &source_size)")
}

cFont::~cFont() {}

Bool cFont::isCharAvail(const char16_t chr) const
{
    GUARD_BEGIN
    return m_data.isCharAvail(chr);
    GUARD_END("Bool cFont::isCharAvail(const wchar_t chr)const")
}

Bool cFont::getCharCoord(const char16_t chr, COORD& coord) const
{
    GUARD_BEGIN
    return m_data.getCharCoord(chr, coord);
    GUARD_END("const cFont::COORD* cFont::getCharCoord(const wchar_t chr) const")
}

}  // namespace Engine
