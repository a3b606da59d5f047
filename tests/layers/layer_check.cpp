// The layer table and the reading of the tree's includes; see layer_check.h.

#include "layer_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "include_lines.h"
#include "layer_headers.h"

namespace Layers
{

namespace
{

namespace fs = std::filesystem;

// An entry of the table ending in "/*" allows every folder below it.
const std::string kAnyEngine = "engine/*";
const std::string kAnyPlatform = "engine/platform/*";
const std::string kAnyGame = "game/*";

// The café folders share one layer: they may use each other, and the unit
// base below them.
const char* const kCafeFolders[] = {
    "game/actions", "game/level", "game/clients", "game/orders",   "game/devices",
    "game/staff",   "game/hud",   "game/dialogs", "game/tutorial", "game/awards",
};

using tUses = std::set<std::string>;

tUses plus(tUses _uses, std::initializer_list<std::string> _more)
{
    _uses.insert(_more);
    return _uses;
}

// Who may use whom, from the bottom up. A folder always uses itself, so only
// the other folders are listed.
std::map<std::string, tUses> makeTable()
{
    const tUses files = {"engine/base", kAnyPlatform};
    const tUses resources = plus(files, {"engine/src/files"});
    const tUses core = plus(resources, {"engine/src/resources"});
    const tUses area = plus(core, {"engine/src/core"});
    const tUses graphics = plus(area, {"engine/src/particles"});
    const tUses ui =
        plus(graphics, {"engine/src/sound", "engine/src/input", "engine/src/graphics"});
    const tUses profiles = plus(ui, {"engine/src/ui"});
    const tUses tween = profiles;
    const tUses app = plus(profiles, {"engine/src/profiles", "engine/src/tween"});

    std::map<std::string, tUses> table = {
        {"engine/base", {}},
        {"engine/platform/audio", {"engine/base"}},
        {"engine/platform/image", {"engine/base"}},
        {"engine/platform/text", {"engine/base"}},
        {"engine/platform/gfx", {"engine/base", "engine/platform/image"}},
        {"engine/platform/system", {"engine/base", "engine/platform/gfx"}},
        {"engine/platform/input", {"engine/base", "engine/platform/system"}},
        {"engine/src/files", files},
        {"engine/src/resources", resources},
        {"engine/src/core", core},
        {"engine/src/sound", area},
        {"engine/src/particles", area},
        {"engine/src/input", area},
        {"engine/src/graphics", graphics},
        {"engine/src/ui", ui},
        {"engine/src/profiles", profiles},
        {"engine/src/tween", tween},
        {"engine/src/app", app},
        {"game/floor", {kAnyEngine}},
        {"game/effects", {kAnyEngine, "game/floor"}},
        // The unit base: what it asks of the kinds and the level goes through
        // the hooks of units/kind_hooks.h.
        {"game/units", {kAnyEngine, "game/floor", "game/effects"}},
        {"game/frontend", {kAnyEngine, kAnyGame}},
        // The developer's tools reach into every game folder, as the front end.
        {"game/devtools", {kAnyEngine, kAnyGame}},
        // The entry point makes the exit panel its close query and starts the
        // developer's tools of a developer build.
        {"app", {kAnyEngine, "game/frontend", "game/dialogs", "game/devtools"}},
    };
    tUses cafe = {kAnyEngine, "game/floor", "game/effects", "game/units"};
    cafe.insert(std::begin(kCafeFolders), std::end(kCafeFolders));
    for (const char* folder : kCafeFolders)
        table[folder] = cafe;
    // The level hides the main menu's backdrop and starts the comics.
    table["game/level"].insert("game/frontend");
    // The exit panel freezes whichever front-end screen is in front.
    table["game/dialogs"].insert("game/frontend");
    // The pause menu opens the options screen.
    table["game/hud"].insert("game/frontend");
    // The level asks the cheats object for its all-upgrades mode.
    table["game/level"].insert("game/devtools");
    return table;
}

const std::map<std::string, tUses>& layerTable()
{
    static const std::map<std::string, tUses> table = makeTable();
    return table;
}

// Whether the row may use the folder.
bool mayUse(const std::string& _folder, const std::string& _used)
{
    if (_folder == _used)
        return true;
    for (const std::string& allowed : layerTable().at(_folder))
    {
        if (allowed == _used)
            return true;
        if (allowed.ends_with("/*") && _used.starts_with(allowed.substr(0, allowed.size() - 1)))
            return true;
    }
    return false;
}

// The row of a file (relative to the root); none for a file that lies
// directly in engine/, engine/src, engine/platform or game/, or outside them.
std::optional<std::string> folderOf(const fs::path& _file)
{
    std::vector<std::string> names;
    for (const fs::path& name : _file)
        names.push_back(name.string());
    const std::size_t n = names.size();
    if (n >= 2 && names[0] == "app")
        return std::string("app");
    if (n >= 3 && names[0] == "game")
        return "game/" + names[1];
    if (n < 3 || names[0] != "engine")
        return std::nullopt;
    if (names[1] == "base")
        return std::string("engine/base");
    if (n >= 4 && (names[1] == "platform" || names[1] == "src"))
        return "engine/" + names[1] + "/" + names[2];
    return std::nullopt;
}

using sInclude = sIncludeLine;

bool readIncludes(const fs::path& _file, std::vector<sInclude>& _out)
{
    std::ifstream in(_file, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    _out = includeLines(text);
    return true;
}

// The file of the tree at a joined path, relative to the root; none where the
// path leaves the tree or names no file.
std::optional<std::string> treeFile(const fs::path& _root, const fs::path& _joined)
{
    if (_joined.is_absolute())
        return std::nullopt;
    const fs::path normal = _joined.lexically_normal();
    if (normal.empty() || *normal.begin() == "..")
        return std::nullopt;
    std::error_code error;
    if (!fs::is_regular_file(_root / normal, error))
        return std::nullopt;
    return normal.generic_string();
}

// The include folders of the engine, the game and the program, in the order
// the build passes them to the compiler.
const char* const kIncludeFolders[] = {"engine", "engine/src", "game"};

// The files the check reads: every kind of C and C++ source. An include that
// opens a file of another kind is a fault, so no include hides in a file that
// is not read.
bool isSourceFile(const fs::path& _file)
{
    static const std::set<std::string> extensions = {".h",   ".hpp", ".hh", ".hxx", ".inl", ".ipp",
                                                     ".tpp", ".cpp", ".cc", ".cxx", ".c"};
    return extensions.count(_file.extension().string()) > 0;
}

// The files of the tree an include may open: the one beside the including
// file for a quoted include that has one; otherwise every one found through
// the include folders (more than one is ambiguous).
std::vector<std::string> resolve(const fs::path& _root, const fs::path& _ownFolder,
                                 const sInclude& _include)
{
    if (!_include.angled)
    {
        if (std::optional<std::string> beside = treeFile(_root, _ownFolder / _include.path))
            return {*beside};
    }
    std::vector<std::string> found;
    for (const char* folder : kIncludeFolders)
    {
        const std::optional<std::string> file = treeFile(_root, fs::path(folder) / _include.path);
        // Two ways to one file are one file.
        if (file && std::find(found.begin(), found.end(), *file) == found.end())
            found.push_back(*file);
    }
    return found;
}

bool isSystemHeader(const std::vector<fs::path>& _systemFolders, const std::string& _include)
{
    std::error_code error;
    return std::any_of(_systemFolders.begin(), _systemFolders.end(),
                       [&](const fs::path& _folder)
                       { return fs::is_regular_file(_folder / _include, error); });
}

}  // namespace

std::vector<fs::path> splitFolderList(std::string_view _list)
{
    std::vector<fs::path> out;
    while (!_list.empty())
    {
        const std::size_t end = std::min(_list.find(';'), _list.size());
        if (end > 0)
            out.emplace_back(_list.substr(0, end));
        _list.remove_prefix(std::min(end + 1, _list.size()));
    }
    return out;
}

std::vector<std::string> sourceFiles(const fs::path& _root)
{
    std::vector<std::string> out;
    for (const char* top : {"engine", "game", "app"})
    {
        if (!fs::is_directory(_root / top))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_root / top))
        {
            if (entry.is_regular_file() && isSourceFile(entry.path()))
                out.push_back(entry.path().lexically_relative(_root).generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> faultsOf(const fs::path& _root, const std::string& _file,
                                  const std::vector<fs::path>& _systemFolders)
{
    std::vector<std::string> faults;
    const std::optional<std::string> folder = folderOf(_file);
    const bool has_row = folder && layerTable().count(*folder);
    if (!folder)
        faults.push_back(_file + ": lies in no folder of the layer table");
    else if (!has_row)
        faults.push_back(_file + ": its folder " + *folder + " has no row in the layer table");

    std::vector<sInclude> includes;
    if (!readIncludes(_root / _file, includes))
    {
        faults.push_back(_file + ": cannot be read");
        return faults;
    }
    const std::string row = has_row ? *folder : std::string("a folder without a row");
    const fs::path own_folder = fs::path(_file).parent_path();
    for (const sInclude& include : includes)
    {
        if (!include.readable)
        {
            faults.push_back(_file + ":" + std::to_string(include.line) + ": " + include.text +
                             ": an include must name its file in <> or \"\"");
            continue;
        }
        const std::string at =
            _file + ":" + std::to_string(include.line) + ": " + include.text + ": ";
        if (const std::string package = foreignPackage(row, include.path); !package.empty())
        {
            faults.push_back(at + package);
            continue;
        }
        const std::vector<std::string> found = resolve(_root, own_folder, include);
        if (found.empty())
        {
            if (!isSystemHeader(_systemFolders, include.path))
                faults.push_back(at + "names no file of the tree and no system header");
            else if (const sHeaderVerdict verdict = judgeSystemHeader(row, include.path);
                     !verdict.allowed)
                faults.push_back(at + verdict.reason);
            continue;
        }
        if (found.size() > 1)
        {
            std::string names = found[0];
            for (std::size_t i = 1; i < found.size(); ++i)
                names += " and " + found[i];
            faults.push_back(at + "is ambiguous: it names " + names);
            continue;
        }
        if (!isSourceFile(found[0]))
        {
            faults.push_back(at + "opens " + found[0] +
                             ", which is no source file the check reads");
            continue;
        }
        const std::optional<std::string> used = folderOf(found[0]);
        if (!used)
        {
            faults.push_back(at + "reaches " + found[0] +
                             ", which lies in no folder of the layer table");
            continue;
        }
        if (!has_row || mayUse(*folder, *used))
            continue;
        faults.push_back(at + "reaches " + found[0] + ": " + *folder + " may not use " + *used);
    }
    return faults;
}

std::vector<std::string> includedFiles(const fs::path& _root, const std::string& _file)
{
    std::vector<sInclude> includes;
    std::vector<std::string> out;
    if (!readIncludes(_root / _file, includes))
        return out;
    const fs::path own_folder = fs::path(_file).parent_path();
    for (const sInclude& include : includes)
    {
        if (!include.readable)
            continue;
        const std::vector<std::string> found = resolve(_root, own_folder, include);
        if (found.size() == 1 && std::find(out.begin(), out.end(), found[0]) == out.end())
            out.push_back(found[0]);
    }
    return out;
}

bool rowMayUse(const std::string& _row, const std::string& _used)
{
    return layerTable().count(_row) && mayUse(_row, _used);
}

std::string rowOf(const std::string& _file)
{
    const std::optional<std::string> folder = folderOf(_file);
    return folder && layerTable().count(*folder) ? *folder : std::string();
}

std::vector<std::string> rowFolders()
{
    std::vector<std::string> out;
    for (const auto& [folder, uses] : layerTable())
        out.push_back(folder);
    return out;
}

std::vector<std::string> folderFaults(const fs::path& _root)
{
    std::vector<std::string> faults;
    for (const char* parent : {"engine/src", "engine/platform", "game"})
    {
        std::error_code error;
        std::vector<std::string> folders;
        for (const fs::directory_entry& entry : fs::directory_iterator(_root / parent, error))
        {
            if (entry.is_directory())
                folders.push_back(std::string(parent) + "/" + entry.path().filename().string());
        }
        std::sort(folders.begin(), folders.end());
        for (const std::string& folder : folders)
        {
            if (!layerTable().count(folder))
                faults.push_back(folder +
                                 ": a folder of the tree without a row in the layer table");
        }
    }
    for (const auto& [folder, uses] : layerTable())
    {
        if (!fs::is_directory(_root / folder))
            faults.push_back(folder + ": a row of the layer table without a folder in the tree");
    }
    return faults;
}

bool commandOutput(const std::string& _command, std::string& _text)
{
    _text.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(_command.c_str(), "r"), pclose);
    if (!pipe)
        return false;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        _text.append(buffer, n);
    return pclose(pipe.release()) == 0;
}

}  // namespace Layers
