#pragma once
// The layer check: reads the #include lines of the engine, the game and the
// program, resolves each include to the file of the tree the compiler would
// open (or to a system header), maps files to their folders and tells where a
// folder uses one that the layer table does not allow it. Every function
// takes the root of the tree, so that the real tree and small trees written
// by the tests go through the same code.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Layers
{

// The folders of a ';'-separated list, as the build passes its system include
// folders; empty entries are dropped.
std::vector<std::filesystem::path> splitFolderList(std::string_view _list);

// Every C and C++ source file (headers, inline and template parts, sources)
// under engine/, game/ and app/, relative to the root, in a stable order.
std::vector<std::string> sourceFiles(const std::filesystem::path& _root);

// The faults of one source file (relative to the root): its folder has no row,
// or one of its includes names no file in <> or "" (a macro), names no file
// of the tree and no system header, resolves in more than one include
// folder, opens a file of the tree that is no source file, reaches a folder
// that the file's folder may not use, or names a system header outside the
// standard libraries, POSIX and the packages of the file's row
// (layer_headers.h).
// Each fault starts with "file:line: " (the file alone where no line is at
// fault).
std::vector<std::string> faultsOf(const std::filesystem::path& _root, const std::string& _file,
                                  const std::vector<std::filesystem::path>& _systemFolders);

// The files of the tree that a file's include lines open, each once, in the
// order of the lines; an include that opens none or is ambiguous is left out
// (faultsOf reports it).
std::vector<std::string> includedFiles(const std::filesystem::path& _root,
                                       const std::string& _file);

// The row of a file relative to the root ("game/units"), empty where it lies
// in none.
std::string rowOf(const std::string& _file);

// Whether the table lets a row use another folder (a row uses itself).
bool rowMayUse(const std::string& _row, const std::string& _used);

// The rows of the layer table, by folder relative to the root.
std::vector<std::string> rowFolders();

// The folders of the tree without a row and the rows without a folder.
std::vector<std::string> folderFaults(const std::filesystem::path& _root);

// What a shell command printed, into _text; false when it could not run or
// ended with a failure.
bool commandOutput(const std::string& _command, std::string& _text);

}  // namespace Layers
