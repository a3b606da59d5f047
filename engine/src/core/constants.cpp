/*
 * Fills the inherited property table from the given file as soon as it is built.
 */
#include "core/constants.h"

#include "base/error.h"

namespace Engine
{

cConstants::cConstants(const String& _filename) : cPropertyStore("cConstants")
{
    GUARD_BEGIN
    m_filename = _filename;
    load(_filename);
    GUARD_END("cConstants::cConstants()")
}

cConstants::~cConstants() {}

}  // namespace Engine
