// The sound catalogue: the game's own file holds every id the game plays and
// every sound a view state names, each decodes, and the two renditions of a
// tune are of one length; the file's errors; a UTF-16 copy made by iconv
// loads the same catalogue; the one-shot sounds and their silence timers.

#include <filesystem>
#include <functional>
#include <regex>

#include "game_music_world.h"
#include "support/test_paths.h"

using namespace GameMusicTest;

namespace
{

// The ids the game's code plays by name.
const char* const kNamedIds[] = {
    "fanfare_bonus", "end_of_level_good", "end_of_level_bad", "end_of_the_day", "musicbox_2",
    "musicbox_3", "musicbox_4", "upgrade_buy", "new_day", "new_star", "balance_task_complete",
    "icemachine_filling", "unit_add_flurries", "unit_add_sirup", "unit_add_cream", "add_unit",
    "prepare_coffee", "ready_coffee", "throw_in_trash", "take_unit", "put_unit",
    "courier_vehicle_arrived", "courier_basicle_arrived", "btn_click", "btn_hover", "show_dialog",
    "hide_dialog", "ok_sound", "cashier_money", "phone_ring", "click_empty_unit",
    "client_vip_enters", "barista_say_hello_man1", "barista_say_hello_man2", "what_you_want_man",
    "take_order_man", "mistake_order_man", "clients_chatting_man1", "clients_chatting_man2",
    "personell_drag_man", "barista_say_hello_woman1", "barista_say_hello_woman2",
    "what_you_want_woman", "take_order_woman", "mistake_order_woman", "clients_chatting_woman1",
    "clients_chatting_woman2", "personell_drag_woman"};
// Said by a client in each of its five voices.
const char* const kClientPhrases[] = {
    "client_say_hello_",       "client_make_order_",    "client_another_order_",
    "client_thanks_",          "client_want_order_",    "client_order_declined_",
    "click_client_",           "client_order_accept_frustrated_", "client_leaving_mood_bad_"};
const char* const kVoices[] = {"woman1", "woman2", "man1", "man2", "man3"};

const char* const kTwoTakes =
    "<GameSounds><Sounds>"
    "<s id=\"take_unit\" path=\"Sounds/tone.wav\"/>"
    "<s id=\"take_unit\" path=\"Sounds/tone.wav\"/>"
    "</Sounds></GameSounds>";
const char* const kTakeAndHifi =
    "<GameSounds><Sounds><s id=\"take_unit\" path=\"Sounds/tone.wav\"/></Sounds>"
    "<GameMusic><Hifi><m id=\"take_unit\" path=\"Sounds/hifi_0.ogg\"/></Hifi></GameMusic>"
    "</GameSounds>";
const char* const kMusicOnly =
    "<GameSounds><GameMusic>"
    "<Radio><m id=\"radio_0\" path=\"Sounds/radio_0.ogg\"/></Radio>"
    "<Hifi><m id=\"hifi_0\" path=\"Sounds/hifi_0.ogg\"/></Hifi>"
    "</GameMusic></GameSounds>";
const char* const kSoundsOnly =
    "<GameSounds><Sounds><s id=\"take_unit\" path=\"Sounds/tone.wav\"/></Sounds></GameSounds>";
// Ids with blanks around them; iconv makes the UTF-16 copy.
const char* const kPadded =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<GameSounds><Sounds>"
    "<s id=\"  take_unit \" path=\"Sounds/tone.wav\"/>"
    "<s id=\"\tput_unit\" path=\"Sounds/tone.wav\"/>"
    "</Sounds><GameMusic>"
    "<Radio><m id=\" radio_0  \" path=\"Sounds/radio_0.ogg\"/></Radio>"
    "<Hifi><m id=\"hifi_0 \" path=\"Sounds/hifi_0.ogg\"/></Hifi>"
    "</GameMusic></GameSounds>\n";

class Catalogue : public GameMusicWorld
{
protected:
    std::vector<std::pair<std::string, std::string>> extraDocuments() const override
    {
        return {{"TwoTakes.xml", kTwoTakes},   {"TakeAndHifi.xml", kTakeAndHifi},
                {"MusicOnly.xml", kMusicOnly}, {"SoundsOnly.xml", kSoundsOnly},
                {"Padded.xml", kPadded}};
    }

    void beforeStart() override
    {
        GameMusicWorld::beforeStart();
        const std::filesystem::path padded = world.dataPath("Padded.xml");
        const std::string utf16 = (padded.parent_path() / "Padded16.xml").string();
        ASSERT_EQ(run("sed 's/UTF-8/UTF-16/' " + padded.string() +
                      " | iconv -f UTF-8 -t UTF-16 -o " + utf16),
                  0);
    }

    // The error text the catalogue of that file fails with; "" for none.
    std::string loadError(const std::string& _name)
    {
        iXML* doc = world.resources->getXML(_name);
        const std::string error = GraphicsTest::errorOf([&] { cGameSounds sounds(doc); });
        doc->release();
        return error.substr(0, error.find('\n'));
    }
};

class OneShots : public GameMusicWorld
{
protected:
    bool realSound() const override { return false; }

    void SetUp() override
    {
        GameMusicWorld::SetUp();
        makeSoundsFrom("TwoSounds.xml");
        startSounds();
    }

    std::vector<std::pair<std::string, std::string>> extraDocuments() const override
    {
        return {{"TwoSounds.xml", "<GameSounds><Sounds>"
                                  "<s id=\"take_unit\" path=\"Sounds/take_unit.ogg\"/>"
                                  "<s id=\"put_unit\" path=\"Sounds/put_unit.ogg\"/>"
                                  "</Sounds></GameSounds>"}};
    }

    size_t played() const { return m_sounds->played.size(); }
};

}  // namespace

// Every id the game plays and every sound of a view state is in the game's
// file and decodes; Hifi i and Radio i are of one length.
TEST_F(Catalogue, TheGamesFileHoldsEverySoundAndTheRenditionsMatch)
{
    std::vector<std::string> ids(std::begin(kNamedIds), std::end(kNamedIds));
    for (const char* phrase : kClientPhrases)
        for (const char* voice : kVoices)
            ids.push_back(std::string(phrase) + voice);
    const std::regex state_sound("SoundId=\"([^\"]+)\"");
    for (const auto& entry :
         std::filesystem::directory_iterator(TestSupport::dataSource() + "/Units"))
    {
        const std::string text = readBytes(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), state_sound), end; it != end; ++it)
            ids.push_back((*it)[1]);
    }
    try
    {
        sounds = std::make_unique<cGameSounds>();
    }
    catch (const String& _trail)
    {
        FAIL() << _trail;
    }
    for (const std::string& id : ids)
    {
        SCOPED_TRACE(id);
        std::unique_ptr<cChannel> channel;
        ASSERT_EQ(GraphicsTest::errorOf([&] { channel.reset(sounds->play(id)); }), "");
        ASSERT_NE(channel, nullptr);
        EXPECT_GT(channel->getLength(), 0) << "does not decode";
    }
    ASSERT_EQ(sounds->getHifiMusics().size(), 3u);
    ASSERT_EQ(sounds->getRadioMusics().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        std::unique_ptr<cChannel> hifi(sounds->playMusic(sounds->getHifiMusics()[i], true));
        std::unique_ptr<cChannel> radio(sounds->playMusic(sounds->getRadioMusics()[i], true));
        ASSERT_NE(hifi, nullptr);
        ASSERT_NE(radio, nullptr);
        EXPECT_NEAR(hifi->getLength(), 40000, 500);
        EXPECT_NEAR(hifi->getLength(), radio->getLength(), 1);
    }
}

TEST_F(Catalogue, AFileWithAnIdTwiceFailsNamingItsList)
{
    struct sRow
    {
        const char* file;
        const char* error;
    };
    const sRow rows[] = {
        {"TwoTakes.xml", "cGameSounds::loadXML(): duplicated sound id: take_unit"},
        {"TakeAndHifi.xml", "cGameSounds::loadMusics(): duplicated sound id: take_unit"},
        {"MusicOnly.xml", ""},
        {"SoundsOnly.xml", ""},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(loadError(row.file), row.error);
    }
}

// Without "Sounds" the catalogue holds the music only; without "GameMusic"
// both lists are empty.
TEST_F(Catalogue, EitherPartOfTheFileMayBeMissing)
{
    makeSoundsFrom("MusicOnly.xml");
    EXPECT_EQ(sounds->getHifiMusics(), cGameSounds::GAME_MUSICS{"hifi_0"});
    EXPECT_EQ(sounds->getRadioMusics(), cGameSounds::GAME_MUSICS{"radio_0"});
    EXPECT_NE(GraphicsTest::errorOf([&] { sounds->getSound("take_unit"); }), "");
    makeSoundsFrom("SoundsOnly.xml");
    EXPECT_TRUE(sounds->getHifiMusics().empty());
    EXPECT_TRUE(sounds->getRadioMusics().empty());
    EXPECT_NE(sounds->getSound("take_unit"), nullptr);
}

// Blanks around an id do not count, in UTF-8 and in a UTF-16 copy with its
// byte order mark.
TEST_F(Catalogue, PaddedIdsLoadTheSameCatalogueInEitherEncoding)
{
    const std::string utf16 = readBytes(world.dataPath("Padded16.xml").string());
    ASSERT_GE(utf16.size(), 2u);
    EXPECT_EQ(utf16.substr(0, 2), std::string("\xFF\xFE"));
    for (const char* file : {"Padded.xml", "Padded16.xml"})
    {
        SCOPED_TRACE(file);
        makeSoundsFrom(file);
        for (const char* id : {"take_unit", "put_unit", "radio_0", "hifi_0"})
            EXPECT_EQ(GraphicsTest::errorOf([&] { sounds->getSound(id); }), "") << id;
        EXPECT_EQ(sounds->getHifiMusics(), cGameSounds::GAME_MUSICS{"hifi_0"});
        EXPECT_EQ(sounds->getRadioMusics(), cGameSounds::GAME_MUSICS{"radio_0"});
    }
}

TEST_F(Catalogue, AnUnknownIdIsNamedAndPlaysNothing)
{
    makeSounds();
    sounds->startMainMenuMusic();
    cChannel* music = sounds->getHifiChannel();
    struct sRow
    {
        const char* call;
        std::function<void()> action;
        const char* error;
    };
    const sRow rows[] = {
        {"playSingle", [&] { sounds->playSingle("x", 1.0f, 0.0f); },
         "cGameSounds::playSingle(): unknown sound id: x"},
        {"playImmediately", [&] { sounds->playImmediately("x", true, 5.0f); },
         "Unknown sound id: x"},
        {"play", [&] { delete sounds->play("x"); }, "Unknown sound id: x"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.call);
        const std::string error = GraphicsTest::errorOf(row.action);
        EXPECT_EQ(error.substr(0, error.find('\n')), row.error);
        EXPECT_FLOAT_EQ(sounds->getSilenceTime("x"), 0.0f);
    }
    // The jingle's silence never began.
    EXPECT_EQ(sounds->getHifiChannel(), music);
    EXPECT_TRUE(sounds->isMusicPlaying());
}

TEST_F(OneShots, ASilencedSoundPlaysOnceUntilItsSilenceEnds)
{
    sounds->playSingle("take_unit", 1.0f, 0.0f);
    sounds->playSingle("take_unit", 1.0f, 0.0f);
    EXPECT_EQ(played(), 1u);
    steps(1.1);
    sounds->playSingle("take_unit", 1.0f, 0.0f);
    EXPECT_EQ(played(), 2u);
}

TEST_F(OneShots, NoSilencePlaysEveryCallAndFreesInOneStep)
{
    for (int i = 0; i < 3; ++i)
        sounds->playSingle("put_unit", 0.0f, 0.0f);
    EXPECT_EQ(played(), 3u);
    step();
    EXPECT_FLOAT_EQ(sounds->getSilenceTime("put_unit"), 0.0f);
    sounds->playSingle("put_unit", 0.0f, 0.0f);
    EXPECT_EQ(played(), 4u);
}

// A step of 0 leaves every running timer; one past the silence frees it
// within that step; a random part adds at most its range.
TEST_F(OneShots, TheTimersFollowTheSteps)
{
    sounds->playSingle("take_unit", 0.5f, 0.0f);
    sounds->playSingle("put_unit", 0.5f, 2.0f);
    const float random = sounds->getSilenceTime("put_unit");
    EXPECT_GE(random, 0.5f);
    EXPECT_LE(random, 2.5f);
    // A timer reset makes the next step one of 0 s.
    m_timer->reset();
    m_logic->process();
    EXPECT_FLOAT_EQ(sounds->getSilenceTime("take_unit"), 0.5f);
    EXPECT_FLOAT_EQ(sounds->getSilenceTime("put_unit"), random);
    // Ten-millisecond steps leave a sliver of the half second; the step past
    // it ends the silence at exactly 0.
    steps(0.49);
    EXPECT_GT(sounds->getSilenceTime("take_unit"), 0.0f);
    steps(0.02);
    EXPECT_EQ(sounds->getSilenceTime("take_unit"), 0.0f);
    sounds->playSingle("take_unit", 0.5f, 0.0f);
    EXPECT_EQ(played(), 3u);
}

// Played at once, a silenced sound plays and its timer runs on unchanged.
TEST_F(OneShots, PlayingAtOnceIgnoresTheSilence)
{
    sounds->playSingle("take_unit", 2.0f, 0.0f);
    steps(0.5);
    sounds->playImmediately("take_unit", false, 0.0f);
    EXPECT_EQ(played(), 2u);
    EXPECT_NEAR(sounds->getSilenceTime("take_unit"), 1.5f, 0.001f);
}
