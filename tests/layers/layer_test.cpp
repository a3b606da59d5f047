// Keeps the layers of the engine, the game and the program: every #include of
// the source tree this test was built from is resolved to the file it opens
// and must be one the including folder may use (layer_check.cpp holds the
// table). The check itself is tried on small trees written for it, so that a
// resolution it gets wrong shows here and not as a silent pass on the tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fake_tree.h"
#include "layer_check.h"
#include "support/test_paths.h"

namespace
{

namespace fs = std::filesystem;

// The folder list is fixed at build time by the macro, so the tests look for system headers where
// the build configuration says and not in folders found at run time.
std::vector<fs::path> systemFolders()
{
    return Layers::splitFolderList(KORVANE_SYSTEM_INCLUDE_DIRS);
}

// Puts each fault on a line of its own, so a failed expectation shows the whole list after its
// message. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& _faults)
{
    std::string out;
    for (const std::string& fault : _faults)
        out += "\n  " + fault;
    return out;
}

// Runs the check on the real source tree, while the FakeTree tests below run it on trees they
// write. ADD_FAILURE does not end the test, so one run reports the faults of all files instead of
// stopping at the first.
TEST(Layers, EveryIncludeOfTheTreeObeysTheTable)
{
    const fs::path root = TestSupport::sourceFolder();
    const std::vector<fs::path> system = systemFolders();
    const std::vector<std::string> files = Layers::sourceFiles(root);
    // An empty list would let the loop below pass without having judged a single file, for
    // instance when the source folder is not found.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
    {
        for (const std::string& fault : Layers::faultsOf(root, file, system))
            ADD_FAILURE() << fault;
    }
}

// Compares the table with the real tree in both directions. A new folder needs a row, and a
// removed folder must take its row with it. AFolderWithoutARowOrARowWithoutAFolderIsAFault tries
// the same folderFaults on small trees.
TEST(Layers, EveryFolderOfTheTreeHasARowAndEveryRowAFolder)
{
    for (const std::string& fault : Layers::folderFaults(TestSupport::sourceFolder()))
        ADD_FAILURE() << fault;
}

// Gives the tests below a tree of their own under m_root, filled through write() with paths
// relative to that root. Nothing they write or remove touches the real source tree.
class FakeTree : public cFakeTreeTest
{
};

// The files the probes include or are written to.
const char* const kProbeTree[] = {
    "engine/base/types.h",
    "engine/base/log.cpp",
    "engine/platform/system/clock.h",
    "engine/platform/system/clock.cpp",
    "engine/platform/gfx/gfx_types.h",
    "engine/platform/gfx/window_gl.cpp",
    "engine/src/files/pack_io.cpp",
    "engine/src/files/xml.h",
    "engine/src/resources/resource_manager.h",
    "engine/src/graphics/texture.h",
    "engine/src/ui/view.cpp",
    "engine/src/ui/view.h",
    "engine/src/app/engine.h",
    "game/floor/cell_grid.cpp",
    "game/floor/cell_grid.h",
    "game/effects/steam.cpp",
    "game/units/game_unit.cpp",
    "game/units/game_unit.h",
    "game/level/game.h",
    "game/level/level_floor.h",
    "game/staff/staff_unit.h",
    "game/level/level_start.cpp",
    "game/hud/hud.cpp",
    "game/frontend/main_menu.h",
    "game/frontend/main_menu.cpp",
    // A game folder named as an engine area, as the game had before: an
    // include through the include folders may mean either.
    "game/ui/view.h",
    "app/main.cpp",
    "tests/support/manual_clock.h",
    "engine/src/files/xml.def",
};

// What a probe file holds before the added line: nothing here may be a fault,
// and the include that only a comment spells is no include.
const char kPrologue[] =
    "// A probe of the layer check.\n"
    "#pragma once\n"
    "// #include \"app/engine.h\" in a comment is no include\n"
    "#include <vector>\n"
    "\n";
// The prologue ends after five lines, so the probe's line is the sixth. A line added to or taken
// from kPrologue must change this number too, or each probe that expects a fault fails on its
// position.
const int kAddedLine = 6;

// One line tried in one file. The same line may be fine in one file and a fault in another, since
// the file's folder decides the row it is judged by.
struct sProbe
{
    // Path from the root of the fake tree. It should also stand in kProbeTree, so that the file
    // exists while other probes are judged.
    const char* file;
    // Written as it stands behind the prologue, and expected word for word in the fault, so it
    // must be a single line.
    const char* line;
    // Empty when the line is fine; else what the first fault must say.
    const char* fault;
};

// Each probe adds one line to one file of a complete fake tree, asks faultsOf about that file
// alone and then puts the plain file back. The probes are therefore independent of each other, and
// a new one needs just a row in the table, plus its files in kProbeTree.
TEST_F(FakeTree, AnIncludeIsJudgedByTheFileItOpens)
{
    const sProbe probes[] = {
        // Each spelling of the engine's top reaches the same file.
        {"engine/src/files/pack_io.cpp", "#include \"src/app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#include <app/engine.h>",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#include \"../app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#include \"base/../src/app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#include \"../../../engine/src/app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#include \"resources/resource_manager.h\"",
         "engine/src/files may not use engine/src/resources"},
        {"engine/src/files/pack_io.cpp", "#include \"base/types.h\"", ""},
        {"engine/src/files/pack_io.cpp", "#include \"files/xml.h\"", ""},
        {"engine/src/files/pack_io.cpp", "#include \"xml.h\"", ""},
        {"engine/src/files/pack_io.cpp", "#include \"platform/gfx/gfx_types.h\"", ""},
        {"engine/src/ui/view.cpp", "#include \"graphics/texture.h\"", ""},
        {"engine/src/ui/view.cpp", "#include \"level/game.h\"",
         "engine/src/ui may not use game/level"},
        {"engine/base/log.cpp", "#include \"platform/system/clock.h\"",
         "engine/base may not use engine/platform/system"},
        {"engine/platform/gfx/window_gl.cpp", "#include \"platform/system/clock.h\"",
         "engine/platform/gfx may not use engine/platform/system"},
        {"engine/platform/system/clock.cpp", "#include \"platform/gfx/gfx_types.h\"", ""},

        // Libraries that only the platform reaches, found or not.
        {"engine/src/files/pack_io.cpp", "#include \"SDL.h\"",
         "SDL is reached through engine/platform only"},
        {"engine/src/files/pack_io.cpp", "#include <GL/gl.h>",
         "OpenGL is reached through engine/platform only"},
        {"engine/src/files/pack_io.cpp", "#include <AL/al.h>",
         "OpenAL is reached through engine/platform only"},
        {"game/frontend/main_menu.cpp", "#include <SDL2/SDL_events.h>",
         "SDL is reached through engine/platform only"},
        {"game/hud/hud.cpp", "#include <X11/Xlib.h>",
         "X11 is reached through engine/platform only"},
        {"engine/platform/gfx/window_gl.cpp", "#include <SDL.h>", ""},
        {"engine/platform/system/clock.cpp", "#include <png.h>",
         "libpng is reached through engine/platform/image only"},
        {"engine/src/files/pack_io.cpp", "#include <ogg/ogg.h>",
         "Ogg is reached through engine/platform only"},

        // Other system headers: the standard libraries and POSIX everywhere,
        // a package only in the rows that link it, any other header nowhere.
        {"engine/src/files/pack_io.cpp", "#include <unistd.h>", ""},
        {"game/floor/cell_grid.cpp", "#include <sys/stat.h>", ""},
        {"engine/src/files/pack_io.cpp", "#include <expat.h>", ""},
        {"engine/src/ui/view.cpp", "#include <expat.h>",
         "expat is reached through engine/src/files only"},
        {"game/units/game_unit.cpp", "#include <boost/shared_ptr.hpp>", ""},
        {"engine/src/files/pack_io.cpp", "#include <boost/shared_ptr.hpp>",
         "Boost is reached through game/* only"},
        {"game/units/game_unit.cpp", "#include <boost/signals2/signal.hpp>",
         "Boost.Signals2 is reached through game/actions, engine/src/tween, game/hud only"},
        {"engine/src/files/pack_io.cpp", "#include <malloc.h>",
         "is a system header of no library that engine/src/files may use"},

        // Every spelling the preprocessor takes as an include.
        {"engine/src/files/pack_io.cpp", "/* x */ #include \"app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#/* x */include \"app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "%:include \"app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "%: /**/ include /**/ <app/engine.h> // x",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#import \"app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "#include\"app/engine.h\"",
         "engine/src/files may not use engine/src/app"},
        {"engine/src/files/pack_io.cpp", "int n = 1'000; /* ' */ #include \"app/engine.h\"", ""},
        {"engine/src/files/pack_io.cpp", "const char* s = \"/*\"; // */ #include \"app/engine.h\"",
         ""},

        // Includes the check cannot follow.
        {"engine/src/files/pack_io.cpp", "#include KORVANE_TOP",
         "an include must name its file in <> or \"\""},
        {"engine/src/files/pack_io.cpp", "#  include_next <vector>",
         "an include must name its file in <> or \"\""},
        {"engine/src/files/pack_io.cpp", "#include \\",
         "an include must name its file in <> or \"\""},
        {"engine/src/files/pack_io.cpp", "%:include_next <vector>",
         "an include must name its file in <> or \"\""},
        {"engine/src/files/pack_io.cpp", "#import KORVANE_TOP",
         "an include must name its file in <> or \"\""},
        {"engine/src/files/pack_io.cpp", "#include \"xml.def\"",
         "opens engine/src/files/xml.def, which is no source file the check reads"},

        // Names that open nothing, or too much.
        {"engine/src/files/pack_io.cpp", "#include \"files/nope.h\"",
         "names no file of the tree and no system header"},
        {"game/floor/cell_grid.cpp", "#include <cell_grid.h>",
         "names no file of the tree and no system header"},
        {"game/hud/hud.cpp", "#include \"ui/view.h\"",
         "is ambiguous: it names engine/src/ui/view.h and game/ui/view.h"},
        {"engine/src/ui/view.cpp", "#include \"view.h\"", ""},
        {"engine/src/files/pack_io.cpp", "#include \"../../../tests/support/manual_clock.h\"",
         "lies in no folder of the layer table"},
        {"game/floor/cell_grid.cpp", "#include <vector>", ""},

        // The game's layers.
        {"game/floor/cell_grid.cpp", "#include \"cell_grid.h\"", ""},
        {"game/floor/cell_grid.cpp", "#include \"app/engine.h\"", ""},
        // Found through two include folders, but one file.
        {"game/floor/cell_grid.cpp", "#include \"../engine/src/app/engine.h\"", ""},
        {"game/floor/cell_grid.cpp", "#include \"level/game.h\"",
         "game/floor may not use game/level"},
        {"game/floor/cell_grid.cpp", "#include \"../level/game.h\"",
         "game/floor may not use game/level"},
        {"game/effects/steam.cpp", "#include \"floor/cell_grid.h\"", ""},
        {"game/units/game_unit.cpp", "#include \"frontend/main_menu.h\"",
         "game/units may not use game/frontend"},
        {"game/units/game_unit.cpp", "#include \"../floor/cell_grid.h\"", ""},
        // The unit base lies below the café folders: it may include nothing
        // of the level and no kind at all.
        {"game/units/game_unit.cpp", "#include \"level/game.h\"",
         "game/units may not use game/level"},
        {"game/units/game_unit.cpp", "#include \"level/level_floor.h\"",
         "game/units may not use game/level"},
        {"game/units/game_unit.cpp", "#include \"../level/level_floor.h\"",
         "game/units may not use game/level"},
        {"game/units/game_unit.cpp", "#include \"staff/staff_unit.h\"",
         "game/units may not use game/staff"},
        {"game/level/level_start.cpp", "#include \"staff/staff_unit.h\"", ""},
        {"game/level/level_start.cpp", "#include \"units/game_unit.h\"", ""},
        {"game/level/level_start.cpp", "#include \"frontend/main_menu.h\"", ""},
        {"game/frontend/main_menu.cpp", "#include \"level/game.h\"", ""},
        {"app/main.cpp", "#include \"frontend/main_menu.h\"", ""},
        {"app/main.cpp", "#include \"level/game.h\"", "app may not use game/level"},
    };
    // The whole tree must stand before the first probe, because the verdict depends on which files
    // exist: "ui/view.h" is ambiguous from game/hud only while both engine/src/ui/view.h and
    // game/ui/view.h are there.
    for (const char* file : kProbeTree)
        write(file);
    const std::vector<fs::path> system = systemFolders();
    for (const sProbe& probe : probes)
    {
        SCOPED_TRACE(std::string(probe.file) + ": " + probe.line);
        // The line after the probe gives the one that ends in a backslash something to be joined
        // with: "#include \" runs on into "int probe();" and still names no file.
        write(probe.file, std::string(kPrologue) + probe.line + "\nint probe();\n");
        const std::vector<std::string> faults = Layers::faultsOf(m_root, probe.file, system);
        // Restored before the first assertion, since a failed ASSERT leaves the test at once and
        // later probes may include this file.
        write(probe.file);
        // An empty fault text marks a line that must pass.
        const bool fails = *probe.fault != '\0';
        // Checks both directions: a forbidden line must give a fault, and a permitted one must
        // give none, not even for the prologue. It also guards the faults[0] below, which would be
        // out of range on an empty list.
        ASSERT_EQ(!faults.empty(), fails) << joined(faults);
        if (!fails)
            continue;
        const std::string at = std::string(probe.file) + ":" + std::to_string(kAddedLine) + ":";
        // rfind with position 0 can match only at the start, so this asks whether the fault begins
        // with, for example, "engine/src/files/pack_io.cpp:6:".
        EXPECT_EQ(faults[0].rfind(at, 0), 0u) << faults[0];
        // The fault has to quote the line as it was written, comments and digraphs included, and
        // not a cleaned form of it.
        EXPECT_NE(faults[0].find(probe.line), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(probe.fault), std::string::npos) << faults[0];
    }
}

// The ways to hide a forbidden include from a check that reads lines: each
// is a file under engine/src/files, found by the walk over the whole tree.
TEST_F(FakeTree, AHiddenIncludeIsFoundWithItsFileAndLine)
{
    // One file to write into the tree, with its complete text; no prologue is added here, so the
    // line numbers expected below count from the text's own first line.
    struct sFile
    {
        // Path from the root of the fake tree.
        std::string name;
        std::string text;
    };
    // A small tree and the faults it must give. Unlike a probe, a case may need several files and
    // may expect several faults.
    struct sCase
    {
        // Shown by SCOPED_TRACE when the case fails.
        std::string what;
        std::vector<sFile> files;
        // Where a fault must start ("file:line:") and what it must say; none
        // at all when empty.
        std::vector<std::pair<std::string, std::string>> faults;
    };
    const std::string files = "engine/src/files/";
    // Most cases hide the same forbidden step, from engine/src/files up to engine/src/app, so that
    // they differ in the spelling and not in the rule broken.
    const std::string engine_top = "engine/src/files may not use engine/src/app";
    std::vector<sCase> cases = {
        {"a macro that names the file",
         {{files + "pack_io.cpp",
           "#pragma once\n#define KORVANE_TOP \"app/engine.h\"\n"
           "#include KORVANE_TOP\n"}},
         {{files + "pack_io.cpp:3:", "an include must name its file"}}},
        {"a platform header that no row names",
         {{files + "pack_io.cpp",
           "#include <EGL/egl.h>\n#include <GLES2/gl2.h>\n"
           "#include <KHR/khrplatform.h>\n#include <xcb/xcb.h>\n"
           "#include <ogg/ogg.h>\n"}},
         {{files + "pack_io.cpp:1:", "<EGL/egl.h>"},
          {files + "pack_io.cpp:2:", "<GLES2/gl2.h>"},
          {files + "pack_io.cpp:3:", "<KHR/khrplatform.h>"},
          {files + "pack_io.cpp:4:", "<xcb/xcb.h>"},
          {files + "pack_io.cpp:5:", "<ogg/ogg.h>"}}},
        {"a directive split by a backslash",
         {{files + "pack_io.cpp", "// x\n#inc\\\nlude \\\n\"app/engine.h\"\n"}},
         {{files + "pack_io.cpp:2:", engine_top}}},
        {"a directive after a comment over two lines",
         {{files + "pack_io.cpp", "/* one\n two */ #include \"app/engine.h\"\n"}},
         {{files + "pack_io.cpp:2:", engine_top}}},
        {"a directive after a string that looks like a comment's start",
         {{files + "pack_io.cpp", "const char* s = \"/*\";\n#include \"app/engine.h\"\n// */\n"}},
         {{files + "pack_io.cpp:2:", engine_top}}},
        {"a directive after a number with digit separators and a character",
         {{files + "pack_io.cpp", "int n = 1'000 + '\\'';\n%:import \"app/engine.h\"\n"}},
         {{files + "pack_io.cpp:2:", engine_top}}},
        {"a file of another kind, included",
         {{files + "pack_io.cpp", "#include \"pack_io.def\"\n"},
          {files + "pack_io.def", "#include \"app/engine.h\"\n"}},
         {{files + "pack_io.cpp:1:", "no source file the check reads"}}},
    };
    // Text that only looks like an include.
    cases.push_back(
        {"an include line inside a raw string",
         {{files + "pack_io.cpp", "const char* s = R\"x(\n#include \"app/engine.h\"\n)x\";\n"}},
         {}});
    // The include in a part of a source, of each kind the check reads.
    for (const char* extension : {".inl", ".ipp", ".h", ".hpp", ".cc", ".c", ".cpp"})
    {
        const std::string part = "pack_io_part" + std::string(extension);
        cases.push_back({std::string("a part in ") + extension,
                         {{files + "pack_io.cpp", "#include \"" + part + "\"\n"},
                          {files + part, "// A part of pack_io.cpp.\n#include \"app/engine.h\"\n"}},
                         {{files + part + ":2:", engine_top}}});
    }
    const std::vector<fs::path> system = systemFolders();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The walk below covers everything under the root, so a file left by the case before, such
        // as a part with a forbidden include, would add its faults to this one.
        fs::remove_all(m_root);
        // The target has to exist again after the clearing. Without it "app/engine.h" would open
        // nothing, and the fault would be about a missing file instead of the forbidden folder.
        write("engine/src/app/engine.h");
        for (const sFile& file : c.files)
            write(file.name, file.text);
        std::vector<std::string> faults;
        // Uses the walk instead of naming the files, so a case also fails when the file that holds
        // the include is not found at all.
        for (const std::string& file : Layers::sourceFiles(m_root))
        {
            for (std::string& fault : Layers::faultsOf(m_root, file, system))
                faults.push_back(std::move(fault));
        }
        // Here a single fault of whatever kind is a failure. Cases that do expect faults are
        // looser: further faults beside the expected ones are let through.
        if (c.faults.empty())
        {
            EXPECT_TRUE(faults.empty()) << joined(faults);
        }
        for (const auto& expected : c.faults)
        {
            const std::string& at = expected.first;
            const std::string& says = expected.second;
            // The order of the faults does not matter, but one and the same fault must have both
            // the position and the text; a right position in one and the right words in another do
            // not count.
            const bool found = std::any_of(
                faults.begin(), faults.end(),
                [&](const std::string& _fault)
                { return _fault.rfind(at, 0) == 0 && _fault.find(says) != std::string::npos; });
            EXPECT_TRUE(found) << at << " " << says << joined(faults);
        }
    }
}

// Covers files that belong to no row, where the fault lies in the file's place and not in its
// includes. Two messages are told apart: a file directly in a folder that merely holds other
// folders, such as engine/src, and a file in a folder of its own that the table does not name,
// such as game/kitchen.
TEST_F(FakeTree, AFileOutsideTheRowsIsAFault)
{
    struct sCase
    {
        const char* file;
        // Part of the fault's text; the last case leaves out the file name that the others begin
        // with.
        const char* fault;
    };
    const sCase cases[] = {
        {"engine/stray.cpp", "engine/stray.cpp: lies in no folder of the layer table"},
        {"engine/src/stray.h", "engine/src/stray.h: lies in no folder of the layer table"},
        {"engine/platform/stray.cpp",
         "engine/platform/stray.cpp: lies in no folder of the layer table"},
        {"game/stray.cpp", "game/stray.cpp: lies in no folder of the layer table"},
        {"game/kitchen/oven.cpp",
         "game/kitchen/oven.cpp: its folder game/kitchen has no row in the layer table"},
        {"engine/platform/crash/report.cpp",
         "its folder engine/platform/crash has no row in the layer table"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        // The standard header is one that the probes above accept, so the expected fault has to
        // come from where the file lies.
        write(c.file, "#include <vector>\n");
        // Judges the named file alone, so the strays of earlier cases may stay in the tree.
        const std::vector<std::string> faults = Layers::faultsOf(m_root, c.file, systemFolders());
        // Needed before faults[0] is read; a failure here also ends the test, and the remaining
        // cases are not tried.
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

// Builds a tree of empty folders straight from the table and then departs from it by at most one
// folder, added or left out. No files are needed, as folderFaults is expected to go by the folders
// alone.
TEST_F(FakeTree, AFolderWithoutARowOrARowWithoutAFolderIsAFault)
{
    struct sCase
    {
        const char* added;    // a folder written besides the rows'
        const char* removed;  // a row's folder left out
        const char* fault;    // empty when the tree matches the table
    };
    // The first case changes nothing and must give no fault. It shows that the faults of the
    // others come from the one folder they change, and that parents such as engine/src, made along
    // the way, are not taken for folders without a row.
    const sCase cases[] = {
        {"", "", ""},
        {"game/kitchen", "", "game/kitchen: a folder of the tree without a row"},
        {"engine/src/logic", "", "engine/src/logic: a folder of the tree without a row"},
        {"engine/platform/crash", "", "engine/platform/crash: a folder of the tree without a row"},
        {"", "game/awards", "game/awards: a row of the layer table without a folder"},
        {"", "engine/base", "engine/base: a row of the layer table without a folder"},
        {"", "app", "app: a row of the layer table without a folder"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string("added ") + c.added + ", removed " + c.removed);
        // Starts from nothing, or the folder added by one case would still be there in the next
        // and give a second fault.
        fs::remove_all(m_root);
        // Taken from the table itself, so a new row needs no change here. A row named in a case's
        // removed field has to exist, though, or nothing is left out and the case finds no fault.
        for (const std::string& folder : Layers::rowFolders())
        {
            // An empty removed equals no row, so in those cases each row gets its folder.
            if (folder != c.removed)
                fs::create_directories(m_root / folder);
        }
        if (*c.added)
            fs::create_directories(m_root / c.added);
        const std::vector<std::string> faults = Layers::folderFaults(m_root);
        if (!*c.fault)
        {
            EXPECT_TRUE(faults.empty()) << joined(faults);
            continue;
        }
        ASSERT_FALSE(faults.empty());
        // Just the first fault is looked at, which is enough because a case makes a single change
        // to a matching tree.
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

}  // namespace
