// The greeting's voice by the client's gender. The demo has no client type of
// every gender, so the world adds one client type per gender to Units.xml:
// each the student's look with its "gender" attribute changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubbles_world.h"
#include "effects/game_sounds.h"

using namespace Engine;

namespace
{

using ClientTest::Bubbles;

struct sVoice
{
    Int gender;
    const char16_t* type;
    const char* sound;
};

const sVoice kVoices[] = {
    {1, u"voice_1", "client_say_hello_woman1"}, {2, u"voice_2", "client_say_hello_woman2"},
    {3, u"voice_3", "client_say_hello_man1"},   {4, u"voice_4", "client_say_hello_man2"},
    {5, u"voice_5", "client_say_hello_man3"},   {0, u"voice_0", "client_say_hello_man3"},
};

class BubbleVoices : public Bubbles
{
protected:
    void beforeStart() override
    {
        Bubbles::beforeStart();
        const std::string student = UnitBaseTest::sourceData("Units/student.xml");
        const std::string voice = "gender=\"2\"";
        const std::size_t at = student.find(voice);
        ASSERT_NE(at, std::string::npos) << "the student's look names its gender";
        std::string types = OrderTest::kFixtureTypes;
        for (const sVoice& row : kVoices)
        {
            const std::string name = WString(row.type).toString();
            types += "  <Unit Name=\"" + name +
                     "\" Category=\"client\" LocName=\"IDS_UNIT_STUDENT\" "
                     "GeneralizedLocName=\"IDS_UNIT_GENERAL_CLIENT\" Icon=\"icon_student\"/>\n";
            std::string look = student;
            look.replace(at, voice.size(), "gender=\"" + std::to_string(row.gender) + "\"");
            world.writeData("Units/" + name + ".xml", look);
        }
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), types);
        world.writeData("Units/Units.xml", units);
    }

    // A client of the type, seated at a table, kept until the test ends.
    cClientUnitPtr voiced(const sVoice& _row)
    {
        const cClientUnitPtr made = boost::dynamic_pointer_cast<cClientUnit>(
            make((WString(u"greeter_") + _row.type).c_str(), _row.type));
        EXPECT_TRUE(made);
        if (!made)
            return made;
        made->setParent(nullptr);
        m_guests.push_back(made);
        made->setPosition(Vector2(300.0f, 300.0f));
        made->setHotSpotCondition(HSC_Table);
        made->setState(US_IDLE);
        made->cView::disable();
        return made;
    }
};

// Each gender greets in its own voice, once, and the sound then keeps silent
// for 1.5 s and up to 1.0 s more.
TEST_F(BubbleVoices, AGreetingSpeaksInTheVoiceOfTheClientsGender)
{
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    for (const sVoice& row : kVoices)
    {
        SCOPED_TRACE(row.gender);
        const cClientUnitPtr client = voiced(row);
        ASSERT_TRUE(client);
        ASSERT_EQ(client->getGender(), row.gender) << "the type file's gender";
        client->setClientOrder(orderOf({u"Tea"}));
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        // Only the silence of the sound itself may keep it quiet.
        const Float before = sounds->getSilenceTime(row.sound);
        if (before > 0.0f)
            frames(Int(before * 100.0f) + 2, {});
        m_sounds->played.clear();

        bubbles.showOrder(client, false, 300, true);
        EXPECT_EQ(bubbles.getDisplayKind(), cBubble::BT_Hello);
        EXPECT_EQ(m_sounds->played, std::vector<std::string>{std::string("sounds/") + row.sound +
                                                             ".ogg"});
        const Float silence = sounds->getSilenceTime(row.sound);
        EXPECT_GE(silence, 1.5f);
        EXPECT_LE(silence, 2.5f);
        bubbles.hide(true, false, true);
    }
    sounds.reset();
}

}  // namespace
