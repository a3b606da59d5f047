#pragma once
// What every walking character needs to be made: the game's bubble layout
// (UI/Bubble.xml) with the pictures the build renders for it, the mood's
// flying sign (Units/Moods/Moods.xml) and the product and ingredient icons
// the order bubbles show, and the order-item tooltip's layout and
// backgrounds. A test world writes them into its data folder
// before its services start.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "support/test_paths.h"

namespace UnitBaseTest
{

inline std::string bubbleFileBytes(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

template <class tWorld>
void writeBubbles(tWorld& _world)
{
    namespace fs = std::filesystem;
    const fs::path source(TestSupport::dataSource());
    const fs::path built(TestSupport::dataOut());
    for (const char* name : {"UI/Bubble.xml", "Units/Moods/Moods.xml", "UI/Tooltip.xml",
                             "UI/TipProductIngreds.xml"})
        _world.writeData(name, bubbleFileBytes(source / name));
    for (const char* folder : {"UI/Bubbles", "Units/Moods", "Units/Icons", "UI/Tooltip"})
        for (const auto& entry : fs::recursive_directory_iterator(built / folder))
            if (entry.path().extension() == ".png")
                _world.writeData(std::string(folder) + "/" +
                                     fs::relative(entry.path(), built / folder).generic_string(),
                                 bubbleFileBytes(entry.path()));
}

}  // namespace UnitBaseTest
