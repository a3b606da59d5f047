#pragma once
// The low-level archive I/O sets handed to minizip.

#include <ioapi.h>

namespace Engine
{

// The archive I/O set of the file manager and the member files: the open
// takes the UTF-8 form of the engine's UTF-16 paths, and reads go through a
// buffer that also serves minizip's many seeks in the central directory.
void fillPackFileFuncs(zlib_filefunc_def* _funcs);

// An I/O set for keyed archives: the last 128 bytes of the file are a key,
// every other byte at position p is stored XORed with key[p % 128], and the
// key is hidden from minizip (the end of the archive is the end of the data).
// Nothing installs it by default.
void fillKeyedPackFileFuncs(zlib_filefunc_def* _funcs);

}  // namespace Engine
