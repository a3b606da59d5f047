#pragma once
// What the widget suites share: the control world with the game's built
// pictures, sounds and font copied into its data folder (rendered from
// data/UI/*.svg by rsvg-convert, synthesised by the sound maker and baked by
// the font baker at build time), a layout written by the test, and steps in
// which the mouse moves, the primary button goes down or up, or a key is
// pressed and released.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "files/xml.h"
#include "support/test_paths.h"

namespace ui_test
{

inline std::string readBuilt(const std::string& _name)
{
    std::ifstream in(TestSupport::dataOut() + "/" + _name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WidgetWorld : public ControlWorld
{
protected:
    // The layout "widgets.xml" that loadLayout reads: its root's children.
    virtual std::string layout() const { return ""; }
    // Built data files the suite needs, copied in before the services start.
    virtual std::vector<std::string> builtFiles() const { return {}; }

    void beforeStart() override
    {
        for (const std::string& name : builtFiles())
            world.writeData(name, readBuilt(name));
        world.writeData("widgets.xml", "<?xml version=\"1.0\"?><L>" + layout() + "</L>");
    }
    void SetUp() override
    {
        ControlWorld::SetUp();
        // Far from every widget.
        cursor = Vector2(790.0f, 590.0f);
    }
    void TearDown() override
    {
        if (m_layout)
            m_layout->release();
        m_layout = nullptr;
        ControlWorld::TearDown();
    }

    iXML* element(const char* _name)
    {
        if (!m_layout)
            m_layout = world.resources->getXML("widgets.xml");
        iXML* node = nullptr;
        EXPECT_TRUE(m_layout->get(_name, node)) << _name;
        return node;
    }

    // One step in which the mouse moved to _where.
    void moveTo(const Vector2& _where)
    {
        cursor = _where;
        m_script->moveMouse(1, 1);
        step();
    }
    void press()
    {
        m_script->pressButton(0);
        step();
    }
    void release()
    {
        m_script->releaseButton(0);
        step();
    }
    void click()
    {
        press();
        release();
    }
    // A key pressed and released in one step.
    void stroke(std::uint8_t _scan_code)
    {
        m_script->strokeKey(_scan_code);
        step();
    }

    iXML* m_layout = nullptr;
};

}  // namespace ui_test
