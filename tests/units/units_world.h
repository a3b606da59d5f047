#pragma once
// A data folder with "Units/Units.xml" and a text table, the file and resource
// managers over it, and the registry built from it, as the first level object
// builds it. The profile store and the game mode start empty and Timed; the
// tutorial has a manager of the test's own, switched off.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text_table.h"
#include "level/cafe_unit_kinds.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"
#include "services_world.h"
#include "support/test_paths.h"
#include "tutorial/tutorial_manager.h"
#include "units/units_config.h"

namespace UnitsTest
{

// The translations the fixtures' keys take.
const char* const kStrings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n"
    "  <s><text>IDS_UNIT_BENCH</text><translation>Bench</translation></s>\n"
    "  <s><text>IDS_UNIT_BENCH_PAINTED</text><translation>Painted bench</translation></s>\n"
    "  <s><text>IDS_UNIT_CAFE_TABLE</text><translation>Café table</translation></s>\n"
    "  <s><text>IDS_UNIT_GENERAL_FURNITURE</text><translation>Furniture</translation></s>\n"
    "  <s><text>IDS_UNIT_BARISTA</text><translation>Barista</translation></s>\n"
    "  <s><text>IDS_UNIT_LATTE</text><translation>Latte</translation></s>\n"
    "  <s><text>IDS_UNIT_DRUMMER</text><translation>Drummer</translation></s>\n"
    "</Strings>\n";

inline std::string fixture(const std::string& _name)
{
    return cTestFolder::readAll(TestSupport::fixtures() + "/units/" + _name);
}

class UnitsWorld : public ::testing::Test
{
protected:
    UnitsWorld()
    {
        Engine::cProfile::clearProperties();
        setTimedModeForProfile(true);
    }
    ~UnitsWorld() override
    {
        delete getTutorialManager();
        m_config.reset();
        m_strings.reset();
        m_world.stop();
        Engine::cProfile::clearProperties();
    }

    // The services over a data folder whose Units.xml holds these bytes.
    void start(const std::string& _units_bytes)
    {
        m_world.writeData("sys/strings.xml", kStrings);
        m_world.writeData("Units/Units.xml", _units_bytes);
        // A tutorial without tips, switched off: the tests switch on what
        // they need of it.
        m_world.writeData("Tutorial/Tutorial.xml", R"(<Tutorial Visible="1" Enable="1"/>)");
        m_world.start();
        m_strings = std::make_unique<Engine::cStringManager>();
        (new cTutorialManager())->setEnabled(false);
    }
    cUnitsConfig& registry()
    {
        if (!m_config)
        {
            registerCafeUnitKinds();
            m_config = std::make_unique<cUnitsConfig>();
        }
        return *m_config;
    }

    cServicesWorld m_world;
    std::unique_ptr<Engine::cStringManager> m_strings;
    std::unique_ptr<cUnitsConfig> m_config;
};

}  // namespace UnitsTest
