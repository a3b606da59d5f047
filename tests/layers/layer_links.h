#pragma once
// The game's folders as the build links them, against the layer table:
// - each folder's CMake target must link every game folder its code
//   includes (a missing one links only while something else drags it in);
// - each folder's compiled code may only call into the game folders of its
//   row. The café folders are linked as one group, so no program of their
//   own can hold one of them alone: the symbols each archive leaves
//   undefined are looked up instead among the symbols the others define, so
//   a call declared by hand without any include is found too.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Layers
{

// The game's libraries, by CMake target ("game_units"), with what each
// links directly as its CMake file says: "game_units=engine,game_floor ...".
std::map<std::string, std::vector<std::string>> parseTargetLists(const std::string& _list);

// The game folder of a game library's target ("game_units" is game/units).
std::string folderOfTarget(const std::string& _target);

// The files of game folders whose include lines open a file of another game
// folder that the folder's target does not link, and the targets that link a
// game library their row may not use.
std::vector<std::string> linkListFaults(
    const std::filesystem::path& _root,
    const std::map<std::string, std::vector<std::string>>& _links);

// A symbol of an object of an archive: defined there or left undefined.
struct sSymbol
{
    std::string member;
    std::string name;
    bool defined = false;
};

// The symbols of `nm -A -P` output of one archive.
std::vector<sSymbol> parseNmOutput(const std::string& _text);

// The symbols of an archive, through the nm program given.
std::vector<sSymbol> readSymbols(const std::string& _nm, const std::filesystem::path& _archive,
                                 std::string& _error);

// The calls of each library into a game library its folder may not use:
// "game/units/file.cpp: calls symbol, which game/frontend defines: game/units
// may not use game/frontend". The symbols are given by library target.
std::vector<std::string> symbolFaults(const std::map<std::string, std::vector<sSymbol>>& _symbols);

}  // namespace Layers
