#pragma once
// Disk paths of the file manager on a Linux disk. Paths are UTF-8 bytes with
// "/" separators. The disk is case-sensitive while the engine's names are
// not, so a name is matched against what already lies on the disk before a
// new file or folder is made with its own spelling.

#include <functional>

#include "base/engine_string.h"

namespace Engine
{

// Creates the folder of every part of the path before a "/" (a file path
// creates its file's folders; a folder path ends in "/"). New folders are the
// owner's only (0700); existing ones are left as they are.
void createFolders(const String& _path);

// _relative under _base with each part spelled as the disk already has it,
// compared without regard to the case of ASCII letters; parts that do not
// exist yet keep the spelling given. "/" separators; empty parts are kept.
String resolveCase(const String& _base, const String& _relative);

// Calls _on_file for each file in the folder (with _recursive, also in its
// subfolders, entered where they are met), with its path relative to the
// folder. Entries come in byte order of their names; names beginning with "."
// and everything beneath them are skipped, as are entries that are neither
// files nor folders. A folder that cannot be read gives nothing.
void listFiles(const String& _folder, Bool _recursive,
               const std::function<void(const String& _relative)>& _on_file);

// The per-user writable base folder: $XDG_DATA_HOME when it is an absolute
// path, else ~/.local/share. No "/" at the end.
String getUserDataFolder();

// The folder of the running executable, ending in "/".
WString getExecutableFolder();

}  // namespace Engine
