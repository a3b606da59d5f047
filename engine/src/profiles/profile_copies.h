#pragma once
// The two copies of every profile file: a main copy and a backup with the
// same bytes. Reading takes the main copy and falls back to the backup when
// the main copy is missing, empty or does not parse (the document loader
// renames such a copy aside, "<name>.damaged", and logs why). Writing
// replaces each copy only once its new text is complete, the main copy
// first, so a refused write keeps the old bytes of both. Every read and write
// drops the path's document from the resource cache as needed, so the next
// read sees the disk. Used by cProfile; the profile screens log through
// logCurrentError.

#include <vector>

#include "base/engine_string.h"

namespace Engine
{

class iXML;

namespace ProfileCopies
{

// The document of the main copy, else of the backup; none when neither
// reads. Read errors go to the log "error" and are not raised. The caller
// calls release() on the document once read. _unread, when given, tells
// whether neither read while a copy still lies under its name (it failed
// other than by its content, or could not be renamed aside). _set_aside,
// when given and neither copy read, receives the full paths of the copies
// this read renamed aside.
iXML* read(const String& _main, const String& _backup, Bool* _unread = nullptr,
           std::vector<String>* _set_aside = nullptr);

// FF FE and the text, into the main copy, then into the backup.
void write(const String& _main, const String& _backup, const WString& _text);

// Drops the cached document and deletes the file; a missing file is no error.
void remove(const String& _path);

// Writes the text of the error in flight, after _context, to the log "error".
// Throws nothing. Call only from inside a catch handler.
void logCurrentError(const char* _context);

}  // namespace ProfileCopies

}  // namespace Engine
