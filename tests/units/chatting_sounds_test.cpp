// The game's own sound catalogue (data/GameSounds.xml) over the sounds the
// sound maker synthesises at build time: each character of the game chats in
// the voice of its type file's gender, and every sound a state of a type file
// names is in the catalogue.

#include <filesystem>
#include <string>

#include "effects/game_sounds.h"
#include "files/xml.h"
#include "graphics_world.h"
#include "support/test_paths.h"
#include "unit_base_world.h"
#include "units/character_unit.h"

using namespace UnitBaseTest;

namespace
{

class ChattingSounds : public UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        world.writeData("GameSounds.xml", sourceData("GameSounds.xml"));
        for (const std::string& name : builtSounds())
            world.writeData(name, builtData(name));
    }
};

TEST_F(ChattingSounds, EachCharacterChatsInTheVoiceOfItsGender)
{
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    struct sRow
    {
        const char16_t* id;
        const char16_t* type;
        const char* sound;  // resources are named in lower case
    };
    const sRow rows[] = {
        {u"BaristaWoman", u"BaristaWoman", "sounds/chatting_woman1.ogg"},  // gender 1
        {u"Student1", u"student", "sounds/chatting_woman2.ogg"},           // gender 2
        {u"Player", u"player", "sounds/chatting_man1.ogg"},                // gender 3
        {u"Courier", u"courier", "sounds/chatting_man2.ogg"},              // gender 4
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.type).toString());
        cGameUnitPtr unit = make(row.id, row.type);
        auto* character = dynamic_cast<cCharacterUnit*>(unit.get());
        ASSERT_NE(character, nullptr);
        m_sounds->played.clear();
        EXPECT_EQ(character->sayBabbleHello(), 1.0f);
        ASSERT_EQ(m_sounds->played.size(), 1u);
        EXPECT_EQ(m_sounds->played[0], row.sound);
        release(unit);
    }
    sounds.reset();
}

TEST_F(ChattingSounds, EverySoundAStateNamesIsInTheCatalogue)
{
    auto sounds = std::make_unique<cGameSounds>();
    Int named = 0;
    const std::filesystem::path units(TestSupport::dataSource() + "/Units");
    for (const auto& entry : std::filesystem::directory_iterator(units))
    {
        if (entry.path().extension() != ".xml")
            continue;
        iXML* type_file = document(("Units/" + entry.path().filename().string()).c_str());
        iXML* states = nullptr;
        if (!type_file->get("ViewStates", states))
            continue;
        iXML* state = nullptr;
        for (UInt i = 0; states->get(i, state); ++i)
        {
            const String id = (*state)[u"SoundId"].toString();
            if (id.empty())
                continue;
            SCOPED_TRACE(entry.path().filename().string() + ": " + id);
            ++named;
            EXPECT_NE(sounds->getSound(id), nullptr);
        }
    }
    EXPECT_GE(named, 3) << "the coffee machine's two work states and the cake box's";
    sounds.reset();
}

}  // namespace
