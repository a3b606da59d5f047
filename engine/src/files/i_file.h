#pragma once
// The one byte-stream interface of the engine: loose data files, members of
// pack archives, XML documents, sound samples and the player's files. The
// caller owns a returned file; deleting it closes it. Positions and sizes are
// 32-bit; read and write report end of file and failures by a short count (a
// pack member raises an error for damaged data).

#include "base/types.h"

namespace Engine
{

// A fixed underlying type: a caller may pass any other value, which seek
// ignores, without that value being out of the enumeration's range.
enum eSeekFrom : Int
{
    SF_BEGIN = 0,
    SF_CURRENT = 1,
    SF_END = 2,
};

// Open arguments keep their Win32 values.
constexpr ULong GENERIC_READ = 0x80000000u;
constexpr ULong GENERIC_WRITE = 0x40000000u;
constexpr ULong CREATE_ALWAYS = 2;
constexpr ULong OPEN_EXISTING = 3;

class iFile
{
public:
    virtual ~iFile() {}
    virtual ULong getSize() const = 0;
    virtual ULong seek(Long _distance, eSeekFrom _from) = 0;
    virtual ULong read(void* _buffer, const ULong _length) = 0;
    virtual ULong write(const void* _data, const ULong _length) = 0;
    virtual void close() = 0;
};

}  // namespace Engine
