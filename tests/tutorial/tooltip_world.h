#pragma once
// The tooltips' world: the tips' level world (the demo level when a fixture
// asks for it) with the game's own tooltip layouts, their backdrops and the
// test bubbles of the fixtures folder, and frames of a chosen real length.

#include <fstream>
#include <sstream>
#include <string>

#include "core/timer.h"
#include "files/xml.h"
#include "level_world_for_tips.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "support/test_paths.h"
#include "tutorial/order_item_tip.h"
#include "tutorial/tool_tip.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/unit_tip.h"

namespace TipsTest
{

inline std::string tutorialFixture(const std::string& _name)
{
    std::ifstream in(TestSupport::fixtures() + "/tutorial/" + _name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TooltipWorld : public TipsWorld
{
protected:
    void beforeStart() override
    {
        TipsWorld::beforeStart();
        for (const char* layout :
             {"UI/Tooltip.xml", "UI/TipProduce.xml", "UI/TipProductIngreds.xml",
              "UI/UpgradesRibbon/UpgradeButtonBonus.xml"})
            world.writeData(layout, UnitBaseTest::sourceData(layout));
        for (const char* picture :
             {"text_back0", "text_back1", "text_back2", "double_text_back", "unit_tip_back",
              "upgrade_tip_back", "lug", "txt_only_back", "order_tip_back", "full_recipe_back1",
              "full_recipe_back2", "full_recipe_back3"})
        {
            const std::string name = std::string("UI/Tooltip/") + picture + ".png";
            world.writeData(name, UnitBaseTest::builtData(name));
        }
        for (const char* fixture : {"bubble_utf8.xml", "bubble_utf16.xml"})
            world.writeData(std::string("Test/") + fixture, tutorialFixture(fixture));
        for (const auto& [name, bytes] : m_bubbles)
            world.writeData(name, bytes);
    }

    // A bubble made from a layout of the data folder, or from the element of
    // that name under its root; the test deletes it.
    template <class T = cToolTip>
    T* bubbleFrom(const char* _path, const char* _element = nullptr)
    {
        Engine::cHeldResource<Engine::iXML> document(Engine::getResourceManager()->getXML(_path));
        Engine::iXML* node = document.get();
        if (_element && !node->get(_element, node))
            return nullptr;
        T* tip = new T(nullptr);
        tip->loadXML(node);
        tip->enable();
        return tip;
    }

    // One frame of _seconds of real time.
    void frameOf(Engine::Float _seconds)
    {
        Engine::getTimer()->setMinFps(2.0f);
        m_clock.advance(std::lround(_seconds * 1000.0f));
        try
        {
            m_logic->process();
        }
        catch (const Engine::String& _trail)
        {
            // The engine's error text, which the test runner cannot print.
            ADD_FAILURE() << _trail;
            throw;
        }
    }

    // Layout files of a fixture, written before the services start.
    std::map<std::string, std::string> m_bubbles;
};

}  // namespace TipsTest
