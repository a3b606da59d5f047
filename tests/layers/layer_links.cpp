// The game's link lists and calls against the layer table; see layer_links.h.

#include "layer_links.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "layer_check.h"

namespace Layers
{

namespace
{

namespace fs = std::filesystem;

const std::string kGamePrefix = "game/";
const std::string kTargetPrefix = "game_";

// The inverse of folderOfTarget for game folders: "game/units" loses its five-character prefix and
// becomes "game_units". The callers here test for the "game/" prefix first; a shorter name such as
// "app" would make substr throw.
std::string targetOfFolder(const std::string& _folder)
{
    return kTargetPrefix + _folder.substr(kGamePrefix.size());
}

// Falls back to the symbol as given when it cannot be demangled, as with the name of a C function,
// so that a fault still names it.
std::string demangled(const std::string& _symbol)
{
    int status = 0;
    // The buffer returned comes from malloc, so it must be released with std::free and not with
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(_symbol.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : _symbol;
}

// Empty pieces are dropped: "a,,b" gives "a" and "b", and an empty text gives an empty list.
std::vector<std::string> split(const std::string& _text, char _separator)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= _text.size())
    {
        // When no separator is left, min turns npos into the text's size, so the last piece is
        // kept and the next start lies past the end and stops the loop.
        const std::size_t end = std::min(_text.find(_separator, start), _text.size());
        if (end > start)
            out.push_back(_text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::map<std::string, std::vector<std::string>> parseTargetLists(const std::string& _list)
{
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& entry : split(_list, ' '))
    {
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        // "game_units=" stores an empty list, which linkListFaults still takes as a known target.
        // A target listed twice keeps its last list.
        out[entry.substr(0, equals)] = split(entry.substr(equals + 1), ',');
    }
    return out;
}

std::string folderOfTarget(const std::string& _target)
{
    return _target.starts_with(kTargetPrefix) ? kGamePrefix + _target.substr(kTargetPrefix.size())
                                              : _target;
}

std::vector<std::string> linkListFaults(
    const fs::path& _root, const std::map<std::string, std::vector<std::string>>& _links)
{
    // The first file of each folder that includes each folder not linked,
    // and how many more do.
    struct sMissing
    {
        std::string file;
        std::string included;
        int others = 0;
    };
    // Keyed by the including row and the included row, so a pair of folders gives one fault
    // however many includes need the link.
    std::map<std::pair<std::string, std::string>, sMissing> missing;
    std::set<std::string> unlisted;
    for (const std::string& file : sourceFiles(_root))
    {
        const std::string row = rowOf(file);
        if (!row.starts_with(kGamePrefix))
            continue;
        const auto links = _links.find(targetOfFolder(row));
        if (links == _links.end())
        {
            // Without a link list there is nothing to compare the includes with, so the folder is
            // noted once and its includes are skipped.
            unlisted.insert(row);
            continue;
        }
        for (const std::string& included : includedFiles(_root, file))
        {
            const std::string used = rowOf(included);
            if (!used.starts_with(kGamePrefix) || used == row)
                continue;
            const std::string target = targetOfFolder(used);
            // Only a direct link counts: a folder reached through the links of another library is
            // still reported.
            if (std::find(links->second.begin(), links->second.end(), target) !=
                links->second.end())
                continue;
            // try_emplace leaves an existing entry alone, so the fault names the first file that
            // sourceFiles gave.
            auto [it, first] = missing.try_emplace({row, used}, sMissing{file, included});
            if (!first && it->second.file != file)
                ++it->second.others;
        }
    }
    std::vector<std::string> faults;
    // A link beyond the row would let the archive call there unseen by the
    // include check, and put the folders above on every link line below.
    for (const auto& [target, linked] : _links)
    {
        const std::string folder = folderOfTarget(target);
        for (const std::string& other : linked)
        {
            if (other.starts_with(kTargetPrefix) && !rowMayUse(folder, folderOfTarget(other)))
                faults.push_back(target + " links " + other + ", which the row of " + folder +
                                 " may not use (" + folder + "/CMakeLists.txt)");
        }
    }
    for (const std::string& row : unlisted)
        faults.push_back(row + ": no library target " + targetOfFolder(row) + " in the build");
    for (const auto& [rows, first] : missing)
    {
        faults.push_back(first.file + ": includes " + first.included + ", but " +
                         targetOfFolder(rows.first) + " does not link " +
                         targetOfFolder(rows.second) + " (" + rows.first + "/CMakeLists.txt)" +
                         (first.others ? "; so do " + std::to_string(first.others) +
                                             " more files of " + rows.first
                                       : std::string()));
    }
    return faults;
}

std::vector<sSymbol> parseNmOutput(const std::string& _text)
{
    std::vector<sSymbol> out;
    for (const std::string& line : split(_text, '\n'))
    {
        // "archive[member]: name type value size"
        const std::size_t close = line.find("]: ");
        // Without "]: " in the line open becomes npos too, so the one test below covers both
        // missing brackets.
        const std::size_t open = close == std::string::npos ? close : line.rfind('[', close);
        if (open == std::string::npos)
            continue;
        // In "lib.a[steam.cpp.o]: _Z1fv T 0 10" the name starts three characters after the closing
        // bracket and ends at the next space; the letter after that space, T, is the type.
        const std::size_t name_start = close + 3;
        const std::size_t name_end = line.find(' ', name_start);
        if (name_end == std::string::npos || name_end + 1 >= line.size())
            continue;
        const char type = line[name_end + 1];
        // U is undefined; w and v are weak references that may stay so.
        if (type == 'w' || type == 'v')
            continue;
        // Any type left but U counts as defined. That includes W, which inline functions and
        // template instances get, so several archives may define one name.
        out.push_back({line.substr(open + 1, close - open - 1),
                       line.substr(name_start, name_end - name_start), type != 'U'});
    }
    return out;
}

std::vector<sSymbol> readSymbols(const std::string& _nm, const fs::path& _archive,
                                 std::string& _error)
{
    // nm's error output is joined to its normal output, so that the message below can quote it.
    const std::string command = "'" + _nm + "' -A -P '" + _archive.string() + "' 2>&1";
    std::string text;
    if (!commandOutput(command, text))
    {
        // An archive without symbols also gives an empty list, so a caller tells failure by this
        // text.
        _error = command + " failed: " + text.substr(0, 500);
        return {};
    }
    return parseNmOutput(text);
}

std::vector<std::string> symbolFaults(const std::map<std::string, std::vector<sSymbol>>& _symbols)
{
    // Filled from all libraries before any call is judged, since a library may call into one that
    // comes later in the map.
    std::map<std::string, std::set<std::string>> defined_by;
    for (const auto& [target, symbols] : _symbols)
    {
        for (const sSymbol& symbol : symbols)
        {
            if (symbol.defined)
                defined_by[symbol.name].insert(target);
        }
    }
    std::vector<std::string> faults;
    for (const auto& [target, symbols] : _symbols)
    {
        const std::string folder = folderOfTarget(target);
        // nm lists symbols by object, so a name left undefined in one member may be defined by
        // another member of the same archive; that is no call out of the library.
        std::set<std::string> own;
        for (const sSymbol& symbol : symbols)
        {
            if (symbol.defined)
                own.insert(symbol.name);
        }
        // Keeps a member from being reported twice for the same symbol.
        std::set<std::pair<std::string, std::string>> told;
        for (const sSymbol& symbol : symbols)
        {
            if (symbol.defined || own.count(symbol.name))
                continue;
            const auto found = defined_by.find(symbol.name);
            // Defined by none of the game's libraries: the engine's or a
            // system library's, which every game folder may use.
            if (found == defined_by.end())
                continue;
            // One permitted definer is enough, since a symbol emitted in several libraries may be
            // taken from that one.
            const bool allowed = std::any_of(found->second.begin(), found->second.end(),
                                             [&](const std::string& _t)
                                             { return rowMayUse(folder, folderOfTarget(_t)); });
            if (allowed || !told.insert({symbol.member, symbol.name}).second)
                continue;
            std::string source = symbol.member;
            // The member "steam.cpp.o" is told as "steam.cpp", which reads as the source's path
            // once the folder stands before it.
            if (source.ends_with(".o"))
                source.resize(source.size() - 2);
            // No definer is permitted at this point, so the first in the set's order stands for
            // them.
            const std::string used = folderOfTarget(*found->second.begin());
            faults.push_back(folder + "/" + source + ": calls " + demangled(symbol.name) +
                             ", which " + used + " defines: " + folder + " may not use " + used);
        }
    }
    return faults;
}

}  // namespace Layers
