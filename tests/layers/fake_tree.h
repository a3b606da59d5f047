#pragma once
// A tree of files written by a test in a folder of its own, removed when the
// test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_folder.h"

class cFakeTreeTest : public ::testing::Test
{
protected:
    void write(const std::string& _file, const std::string& _text = "")
    {
        std::filesystem::create_directories((m_root / _file).parent_path());
        std::ofstream(m_root / _file) << _text;
    }

    const cTestFolder m_folder;
    const std::filesystem::path m_root = m_folder.path();
};
