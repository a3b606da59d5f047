// The layers as the build made them: every file the compiler opened came in
// through an include line the layer check judged (layer_deps.h), and every
// game folder links the folders it includes and calls into no folder its row
// leaves out (layer_links.h). Each check is tried on small inputs too, the
// compiler's own dependency output among them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fake_tree.h"
#include "layer_check.h"
#include "layer_deps.h"
#include "layer_links.h"
#include "support/test_paths.h"

namespace
{

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& _faults)
{
    std::string out;
    for (const std::string& fault : _faults)
        out += "\n  " + fault;
    return out;
}

bool anyHas(const std::vector<std::string>& _faults, const std::string& _start,
            const std::string& _text)
{
    for (const std::string& fault : _faults)
    {
        if (fault.rfind(_start, 0) == 0 && fault.find(_text) != std::string::npos)
            return true;
    }
    return false;
}

// What a command writes to its standard output; its errors are dropped.
std::string outputOf(const std::string& _command, int& _status)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((_command + " 2>/dev/null").c_str(), "r"),
                                               pclose);
    std::string text;
    if (!pipe)
    {
        _status = -1;
        return text;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, n);
    _status = pclose(pipe.release());
    return text;
}

TEST(LayersOfTheBuild, EveryFileTheCompilerOpenedCameThroughAnIncludeLine)
{
    const fs::path build = TestSupport::buildFolder();
    std::string error;
    const std::vector<Layers::sCompiled> compiled =
        Layers::readBuildDeps(build, KORVANE_NINJA, error);
    ASSERT_FALSE(compiled.empty()) << error;
    // The game's libraries are made before this test: their objects must be
    // among those read, or the check reads nothing of the tree.
    const bool has_game = std::any_of(
        compiled.begin(), compiled.end(),
        [](const Layers::sCompiled& _c)
        { return !_c.files.empty() && _c.files[0].ends_with("game/units/game_unit.cpp"); });
    EXPECT_TRUE(has_game) << compiled.size() << " objects, none of game/units/game_unit.cpp";
    for (const std::string& fault :
         Layers::depsFaults(TestSupport::sourceFolder(), build, compiled))
        ADD_FAILURE() << fault;
}

TEST(LayersOfTheBuild, EveryGameFolderLinksTheGameFoldersItsCodeIncludes)
{
    const auto links = Layers::parseTargetLists(KORVANE_GAME_LINKS);
    ASSERT_FALSE(links.empty());
    for (const std::string& fault : Layers::linkListFaults(TestSupport::sourceFolder(), links))
        ADD_FAILURE() << fault;
}

TEST(LayersOfTheBuild, EveryGameFolderCallsOnlyIntoTheGameFoldersOfItsRow)
{
    std::vector<std::string> game_rows;
    for (const std::string& row : Layers::rowFolders())
    {
        if (row.starts_with("game/"))
            game_rows.push_back(row);
    }
    const auto archives = Layers::parseTargetLists(KORVANE_GAME_ARCHIVES);
    std::map<std::string, std::vector<Layers::sSymbol>> symbols;
    for (const auto& [target, archive] : archives)
    {
        ASSERT_EQ(archive.size(), 1u) << target;
        std::string error;
        symbols[target] = Layers::readSymbols(
            KORVANE_NM, fs::path(TestSupport::buildFolder()) / archive[0], error);
        ASSERT_FALSE(symbols[target].empty()) << target << ": " << error;
    }
    for (const std::string& row : game_rows)
        EXPECT_TRUE(archives.count("game_" + row.substr(5))) << row << " has no library";
    for (const std::string& fault : Layers::symbolFaults(symbols))
        ADD_FAILURE() << fault;
}

class FakeBuild : public cFakeTreeTest
{
};

// The compiler's dependency output of a file of a small tree against what the
// include lines bring in. An include the reader takes is judged by its line
// (and the deps add nothing); a file that comes in otherwise is a fault of
// the source, which names a line that names the file where there is one.
TEST_F(FakeBuild, TheCompilersOwnDependenciesAreCheckedAgainstTheIncludeLines)
{
    const std::string source = "engine/src/files/pack_io.cpp";
    const std::string top = "engine/src/app/engine.h";
    struct sCase
    {
        const char* what;
        std::string text;
        std::string flags;
        // The line faultsOf must name ("file:line:"), or empty for none.
        std::string line_fault;
        // What a deps fault must say after "source:", or empty for none.
        std::string deps_fault;
    };
    const std::string line1 = source + ":1:";
    const std::string opened = "the compiler opened " + top;
    const sCase cases[] = {
        {"an include the table allows", "#include \"xml.h\"\n", "", "", ""},
        {"a comment before the '#'", "/* x */ #include \"app/engine.h\"\n", "", line1, ""},
        {"a comment after the '#'", "#/* x */include \"app/engine.h\"\n", "", line1, ""},
        {"the digraph", "%:include \"app/engine.h\"\n", "", line1, ""},
        {"#import", "#import \"app/engine.h\"\n", "", line1, ""},
        {"a macro", "#define TOP \"app/engine.h\"\n#include TOP\n", "",
         source + ":2:", opened + ", which no include line"},
        {"a forced include of a compiler flag", "int x;\n", "-include " + (m_root / top).string(),
         "", opened + ", which no include line"},
    };
    write(top, "#pragma once\nint engineTop();\n");
    write("engine/src/files/xml.h", "#pragma once\nint xml();\n");
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        write(source, c.text);
        const std::string command = std::string("'") + KORVANE_CXX + "' -std=c++20 -M -I '" +
                                    (m_root / "engine").string() + "' -I '" +
                                    (m_root / "engine/src").string() + "' " + c.flags + " '" +
                                    (m_root / source).string() + "'";
        int status = 0;
        const std::string deps = outputOf(command, status);
        ASSERT_EQ(status, 0) << command;
        std::vector<Layers::sCompiled> compiled = Layers::parseDepFile(deps);
        ASSERT_EQ(compiled.size(), 1u) << deps;
        // Only a case the compiler takes as an include proves anything.
        if (!c.line_fault.empty() || !c.deps_fault.empty())
        {
            ASSERT_NE(deps.find(top), std::string::npos) << deps;
        }

        const fs::path build = m_root / "build";
        fs::create_directories(build);
        compiled[0].object = "pack_io.o";
        write("build/pack_io.o");
        fs::last_write_time(build / "pack_io.o",
                            fs::file_time_type::clock::now() + std::chrono::hours(1));
        const std::vector<std::string> deps_faults = Layers::depsFaults(m_root, build, compiled);
        if (c.deps_fault.empty())
            EXPECT_TRUE(deps_faults.empty()) << joined(deps_faults);
        else
            EXPECT_TRUE(anyHas(deps_faults, source + ": ", c.deps_fault)) << joined(deps_faults);

        const std::vector<std::string> line_faults = Layers::faultsOf(m_root, source, {});
        if (c.line_fault.empty())
            EXPECT_TRUE(line_faults.empty()) << joined(line_faults);
        else
            EXPECT_TRUE(anyHas(line_faults, c.line_fault, "")) << joined(line_faults);

        // An object older than its source is the build's to make again.
        fs::last_write_time(build / "pack_io.o",
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
        EXPECT_TRUE(Layers::depsFaults(m_root, build, compiled).empty());
    }
}

TEST_F(FakeBuild, TheMacroIncludesLineIsNamedBesideTheFile)
{
    write("engine/src/app/engine.h");
    write("engine/src/files/pack_io.cpp", "#define TOP \"app/engine.h\"\n#include TOP\n");
    write("build/pack_io.o");
    fs::last_write_time(m_root / "build/pack_io.o",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    const std::vector<Layers::sCompiled> compiled = Layers::parseNinjaDeps(
        "pack_io.o: #deps 3, deps mtime 1 (VALID)\n"
        "    ../engine/src/files/pack_io.cpp\n"
        "    /usr/include/stdc-predef.h\n"
        "    ../engine/src/app/engine.h\n"
        "\n");
    const std::vector<std::string> faults = Layers::depsFaults(m_root, m_root / "build", compiled);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("it is named at engine/src/files/pack_io.cpp:1:"), std::string::npos)
        << faults[0];
}

TEST_F(FakeBuild, AFolderMustLinkEveryGameFolderItsCodeIncludes)
{
    write("game/effects/steam.h", "#pragma once\n");
    write("game/floor/cell_grid.h", "#pragma once\n");
    write("game/units/game_unit.cpp",
          "#include \"effects/steam.h\"\n#include \"floor/cell_grid.h\"\n#include "
          "\"app/engine.h\"\n");
    write("game/units/unit_type.cpp", "#include \"effects/steam.h\"\n");
    write("engine/src/app/engine.h", "#pragma once\n");
    struct sCase
    {
        const char* links;
        std::vector<std::string> faults;
    };
    const sCase cases[] = {
        {"game_units=game_effects,game_floor game_effects= game_floor=", {}},
        {"game_units=game_floor,engine game_effects= game_floor=",
         {"game/units/game_unit.cpp: includes game/effects/steam.h, but game_units does not link "
          "game_effects (game/units/CMakeLists.txt); so do 1 more files of game/units"}},
        {"game_units=game_effects game_effects= game_floor=",
         {"game/units/game_unit.cpp: includes game/floor/cell_grid.h, but game_units does not "
          "link game_floor"}},
        {"game_effects= game_floor=", {"game/units: no library target game_units in the build"}},
        // A link past the row is a fault even where no include needs it.
        {"game_units=game_effects,game_floor,game_staff game_effects= game_floor= game_staff=",
         {"game_units links game_staff, which the row of game/units may not use "
          "(game/units/CMakeLists.txt)"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.links);
        const std::vector<std::string> faults =
            Layers::linkListFaults(m_root, Layers::parseTargetLists(c.links));
        ASSERT_EQ(faults.size(), c.faults.size()) << joined(faults);
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_EQ(faults[i].rfind(c.faults[i], 0), 0u) << faults[i];
    }
}

TEST(LayersOfTheBuild, ACallIntoAFolderOutsideTheRowIsFoundInTheArchivesSymbols)
{
    // nm -A -P of three archives; _Z4menuv is menu(), the front end's.
    const std::string units =
        "libgame_units.a[game_unit.cpp.o]: _Z4menuv U\n"
        "libgame_units.a[game_unit.cpp.o]: _Z4gamev U\n"
        "libgame_units.a[game_unit.cpp.o]: _Z4unitv T 0 10\n"
        "libgame_units.a[game_unit.cpp.o]: _Z6sharedv U\n"
        "libgame_units.a[unit_type.cpp.o]: _Z6sharedv W 0 4\n"
        "libgame_units.a[unit_type.cpp.o]: _Z5printv U\n"
        "libgame_units.a[unit_type.cpp.o]: _Z4weakv w\n"
        "libgame_units.a[unit_type.cpp.o]: _Z5staffv U\n";
    const std::string level =
        "libgame_level.a[game.cpp.o]: _Z4gamev T 0 4\n"
        "libgame_level.a[game.cpp.o]: _Z4menuv U\n"
        "libgame_level.a[game.cpp.o]: _Z4weakv T 0 4\n";
    const std::string frontend =
        "libgame_frontend.a[main_menu.cpp.o]: _Z4menuv T 0 4\n"
        "libgame_frontend.a[main_menu.cpp.o]: _Z6sharedv W 0 4\n"
        "libgame_frontend.a[main_menu.cpp.o]: _Z4unitv U\n";
    // staff() is a unit kind's, which calls back into the units.
    const std::string staff =
        "libgame_staff.a[staff_unit.cpp.o]: _Z5staffv T 0 4\n"
        "libgame_staff.a[staff_unit.cpp.o]: _Z4unitv U\n";
    const std::vector<Layers::sSymbol> parsed = Layers::parseNmOutput(units);
    ASSERT_EQ(parsed.size(), 7u);
    EXPECT_EQ(parsed[0].member, "game_unit.cpp.o");
    EXPECT_EQ(parsed[0].name, "_Z4menuv");
    EXPECT_FALSE(parsed[0].defined);
    EXPECT_TRUE(parsed[2].defined);

    const std::vector<std::string> faults = Layers::symbolFaults({
        {"game_units", parsed},
        {"game_level", Layers::parseNmOutput(level)},
        {"game_frontend", Layers::parseNmOutput(frontend)},
        {"game_staff", Layers::parseNmOutput(staff)},
    });
    // The units may call their own weak copy and the system's print; the
    // level and the front end may call each other and the units, and so may
    // a kind; the units may call neither the level nor a kind.
    ASSERT_EQ(faults.size(), 3u) << joined(faults);
    EXPECT_EQ(faults[0],
              "game/units/game_unit.cpp: calls menu(), which game/frontend defines: "
              "game/units may not use game/frontend");
    EXPECT_EQ(faults[1],
              "game/units/game_unit.cpp: calls game(), which game/level defines: "
              "game/units may not use game/level");
    EXPECT_EQ(faults[2],
              "game/units/unit_type.cpp: calls staff(), which game/staff defines: "
              "game/units may not use game/staff");
}

}  // namespace
