// Keeps the engine's layers: reads the #include lines of every source file of
// the engine and the program, maps each file and each include to its folder,
// and fails, naming the file and the include, where a folder uses one that the
// table below does not allow it (a layer above its own, or a folder of its own
// layer that it may not use). The files are the real tree, read from the
// source folder this test was built from.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const std::string kPlatform = "platform/*";
const std::string kProgram = "program";

// Who may use whom, from the bottom up: base; the platform's stand-ins; files
// and resources; the services (core); sound, graphics, input and particles;
// the toolkit (ui, profiles, logic); the engine's top (app); the program
// (app/ and game/ at the root). A folder always uses itself; "platform/*" is
// every folder of the platform.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"base", {}},
    {"platform/audio", {"base"}},
    {"platform/image", {"base"}},
    {"platform/text", {"base"}},
    {"platform/crash", {"base"}},
    {"platform/gfx", {"base", "platform/image", "platform/system"}},
    {"platform/system", {"base", "platform/gfx"}},
    {"platform/input", {"base", "platform/system"}},
    {"files", {"base", kPlatform, "resources"}},
    {"resources", {"base", kPlatform, "files"}},
    {"core", {"base", kPlatform, "files", "resources"}},
    {"sound", {"base", kPlatform, "files", "resources", "core"}},
    {"particles", {"base", kPlatform, "files", "resources", "core"}},
    {"input", {"base", kPlatform, "files", "resources", "core"}},
    {"graphics", {"base", kPlatform, "files", "resources", "core", "particles"}},
    {"ui",
     {"base", kPlatform, "files", "resources", "core", "sound", "particles", "input", "graphics"}},
    {"profiles",
     {"base", kPlatform, "files", "resources", "core", "sound", "particles", "input", "graphics",
      "ui"}},
    {"logic",
     {"base", kPlatform, "files", "resources", "core", "sound", "particles", "input", "graphics",
      "ui"}},
    {"app",
     {"base", kPlatform, "files", "resources", "core", "sound", "particles", "input", "graphics",
      "ui", "profiles", "logic"}},
    {kProgram,
     {"base", kPlatform, "files", "resources", "core", "sound", "particles", "input", "graphics",
      "ui", "profiles", "logic", "app"}},
};

// The folder of a source file (path relative to the root); none for a file
// outside the layers.
std::optional<std::string> folderOfFile(const std::string& _path)
{
    static const std::regex engine_src("^engine/src/([a-z_]+)/");
    static const std::regex platform("^engine/platform/([a-z_]+)/");
    std::smatch m;
    if (_path.rfind("engine/base/", 0) == 0)
        return "base";
    if (std::regex_search(_path, m, platform))
        return "platform/" + m[1].str();
    if (std::regex_search(_path, m, engine_src))
        return m[1].str();
    if (_path.rfind("app/", 0) == 0 || _path.rfind("game/", 0) == 0)
        return kProgram;
    return std::nullopt;
}

// The folder an include names, as the code spells includes (relative to
// engine/src or engine/); none for an include of no engine folder.
std::optional<std::string> folderOfInclude(const std::string& _include)
{
    const std::string::size_type slash = _include.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const std::string first = _include.substr(0, slash);
    if (first == "platform")
    {
        const std::string::size_type next = _include.find('/', slash + 1);
        if (next == std::string::npos)
            return std::nullopt;
        return _include.substr(0, next);
    }
    if (kMayUse.count(first) && first != kProgram)
        return first;
    return std::nullopt;
}

bool mayUse(const std::string& _folder, const std::string& _used)
{
    if (_folder == _used)
        return true;
    const std::set<std::string>& allowed = kMayUse.at(_folder);
    if (allowed.count(_used))
        return true;
    return _used.rfind("platform/", 0) == 0 && allowed.count(kPlatform);
}

struct sInclude
{
    int line;
    std::string path;
    bool angled;
};

std::vector<sInclude> includesOf(const fs::path& _file)
{
    static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<sInclude> out;
    std::ifstream in(_file);
    std::string text;
    int line = 0;
    while (std::getline(in, text))
    {
        ++line;
        std::smatch m;
        if (std::regex_search(text, m, include_line))
            out.push_back({line, m[2].str(), m[1].str() == "<"});
    }
    return out;
}

// Every source file of the engine and the program, relative to the root.
std::vector<std::string> sourceFiles(const fs::path& _root)
{
    std::vector<std::string> out;
    for (const char* top : {"engine", "app", "game"})
    {
        if (!fs::exists(_root / top))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_root / top))
        {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                out.push_back(fs::relative(entry.path(), _root).generic_string());
        }
    }
    return out;
}

// The faults of one file: each names the file, the line and the include.
std::vector<std::string> faultsOf(const fs::path& _root, const std::string& _file)
{
    std::vector<std::string> faults;
    const std::optional<std::string> folder = folderOfFile(_file);
    if (!folder)
        return faults;
    if (!kMayUse.count(*folder))
    {
        faults.push_back(_file + ": its folder \"" + *folder + "\" has no line in the layer table");
        return faults;
    }
    const bool above_platform = folder->rfind("platform/", 0) != 0 && *folder != "base";
    for (const sInclude& include : includesOf(_root / _file))
    {
        const std::string where = _file + ":" + std::to_string(include.line) + ": ";
        if (include.angled)
        {
            // Only the platform reaches the system's window, events and input.
            if (above_platform && include.path.rfind("SDL", 0) == 0)
                faults.push_back(where + "includes <" + include.path +
                                 ">: SDL is reached through engine/platform only");
            continue;
        }
        const std::optional<std::string> used = folderOfInclude(include.path);
        if (!used || mayUse(*folder, *used))
            continue;
        faults.push_back(where + "includes \"" + include.path + "\": \"" + *folder +
                         "\" may not use \"" + *used + "\"");
    }
    return faults;
}

TEST(Layers, EveryIncludePointsDownOrAcrossAsTheTableAllows)
{
    const fs::path root = KORVANE_SOURCE_DIR;
    const std::vector<std::string> files = sourceFiles(root);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
        for (const std::string& fault : faultsOf(root, file))
            ADD_FAILURE() << fault;
}

TEST(Layers, EveryFolderOfTheEngineHasALineInTheTable)
{
    const fs::path root = KORVANE_SOURCE_DIR;
    for (const char* parent : {"engine/src", "engine/platform"})
        for (const fs::directory_entry& entry : fs::directory_iterator(root / parent))
        {
            if (!entry.is_directory())
                continue;
            const std::string name = std::string(parent) == "engine/platform"
                                         ? "platform/" + entry.path().filename().string()
                                         : entry.path().filename().string();
            EXPECT_TRUE(kMayUse.count(name)) << name;
        }
}

// The check itself, on files written for it: each row is an include that
// must fail (or pass) in a file of that folder.
TEST(Layers, TheCheckNamesTheFileAndTheIncludeThatPointUp)
{
    struct sCase
    {
        const char* file;
        const char* line;
        bool fails;
    };
    const sCase cases[] = {
        {"engine/src/files/probe.cpp", "#include \"app/engine.h\"", true},
        {"engine/src/files/probe.cpp", "#include \"graphics/texture.h\"", true},
        {"engine/src/files/probe.cpp", "#include \"resources/resource.h\"", false},
        {"engine/src/files/probe.cpp", "#include \"platform/system/clock.h\"", false},
        {"engine/src/resources/probe.cpp", "#include \"graphics/texture.h\"", true},
        {"engine/src/resources/probe.h", "#include \"sound/sound.h\"", true},
        {"engine/src/resources/probe.cpp", "#include \"files/xml.h\"", false},
        {"engine/src/graphics/probe.cpp", "#include <SDL.h>", true},
        {"engine/src/sound/probe.h", "#include \"input/input.h\"", true},
        {"engine/platform/gfx/probe.cpp", "#include \"base/types.h\"", false},
        {"engine/platform/gfx/probe.cpp", "#include \"files/xml.h\"", true},
        {"engine/platform/gfx/probe.cpp", "#include <SDL.h>", false},
        {"engine/base/probe.cpp", "#include \"platform/system/clock.h\"", true},
        {"engine/src/app/probe.cpp", "#include \"ui/view_registry.h\"", false},
        {"app/probe.cpp", "#include \"app/engine.h\"", false},
    };
    const fs::path root = fs::temp_directory_path() /
                          ("korvane-layers-" + std::to_string(::getpid()));
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        fs::remove_all(root);
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << "// probe\n" << c.line << "\n";
        const std::vector<std::string> faults = faultsOf(root, c.file);
        EXPECT_EQ(!faults.empty(), c.fails);
        if (c.fails && !faults.empty())
        {
            EXPECT_NE(faults[0].find(std::string(c.file) + ":2:"), std::string::npos)
                << faults[0];
        }
    }
    fs::remove_all(root);
}

}  // namespace
