// The source path in error reports reads the same however the build named the
// file: absolute paths are stripped of the build's folder by the compiler, a
// compiler cache's paths relative to the build folder lose their leading
// steps here, and a path still absolute is refused.

#include <gtest/gtest.h>

#include <string>

#include "base/source_path.h"

using Engine::relativeSourcePath;

namespace
{

struct sPathCase
{
    const char* named;
    const char* shown;
};

class SourcePath : public ::testing::TestWithParam<sPathCase>
{
};

TEST_P(SourcePath, ShowsThePathFromTheProjectRoot)
{
    EXPECT_STREQ(relativeSourcePath(GetParam().named), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Namings, SourcePath,
    ::testing::Values(
        // An absolute path the build's own prefix map has already stripped.
        sPathCase{"engine/src/ui/view.cpp", "engine/src/ui/view.cpp"},
        // Relative to a build folder in the project root (Ninja) and deeper
        // (Makefiles compile in each target's folder).
        sPathCase{"../engine/src/ui/view.cpp", "engine/src/ui/view.cpp"},
        sPathCase{"../../../tests/core/error_test.cpp", "tests/core/error_test.cpp"},
        sPathCase{"./engine/base/error.cpp", "engine/base/error.cpp"},
        sPathCase{"./.././engine/base/error.cpp", "engine/base/error.cpp"},
        // A where text: the line follows the path at once.
        sPathCase{"../tests/ui/scavenger_test.cpp35", "tests/ui/scavenger_test.cpp35"},
        // Dots that begin a name, and steps inside the path, are the path's own.
        sPathCase{"..hidden/x.cpp", "..hidden/x.cpp"},
        sPathCase{".hidden/x.cpp", ".hidden/x.cpp"},
        sPathCase{"engine/../engine/x.cpp", "engine/../engine/x.cpp"},
        sPathCase{"x.cpp", "x.cpp"}));

TEST(SourcePathAbsolute, IsRefused)
{
    try
    {
        relativeSourcePath("/work/project/engine/src/ui/view.cpp");
        FAIL() << "an absolute path was shown";
    }
    catch (const char* _text)
    {
        EXPECT_EQ(std::string(_text).rfind("the source path is absolute", 0), 0u) << _text;
    }
}

// This file's own path, whichever way this build named it.
TEST(SourcePathOfThisFile, IsRelativeToTheProjectRoot)
{
    EXPECT_STREQ(KORVANE_SOURCE_PATH, "tests/core/source_path_test.cpp");
}

}  // namespace
