/*
 * Takes the settings store through its life over real files: defaults are read from the data
 * folder, changed in memory, saved to the writable folder and read from there by the next run.
 * Tests ship their defaults first, then start the services and the store, and compare the saved
 * file byte for byte or search it for single attributes. Destroying the store saves it, so it has
 * to go before the services it writes through. Further tests cover damaged files, failing writes
 * and the limit of one store at a time.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "base/error.h"
#include "base/log.h"
#include "core/settings.h"
#include "platform/system/quit.h"
#include "services_world.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

using namespace Engine;

namespace
{

// The root element follows this directly, without a line break, so the expected texts append
// <main> to it as it stands.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

// The bytes save() writes for a file text: the signature FF FE, then UTF-16LE.
std::string savedBytes(const std::string& _text)
{
    // utf16le() adds no signature of its own, so it is put in front here.
    return "\xFF\xFE" + utf16le(_text);
}

// The data folder ships the given defaults; the writable folder is empty.
class SettingsTest : public ::testing::Test
{
protected:
    // As a fixture member it outlives the local variables of a test body, so a store still alive
    // at the end of a test can save while the services exist.
    cServicesWorld m_world;

    // Call this before startSettings(), which loads the file. The body goes inside <main>; an
    // empty one gives a store without sections. The defaults are UTF-8 although saved files are
    // UTF-16, so loading has to cope with both.
    void shipDefaults(const std::string& _body)
    {
        m_world.writeData("sys/settings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main>" +
                                                  _body + "</main>\n");
    }
    // The services come first because the store finds its file through them. A pointer is returned
    // so that a test can choose the moment of destruction, and with it the final save.
    std::unique_ptr<cSettings> startSettings()
    {
        m_world.start();
        return std::make_unique<cSettings>("sys/settings.xml");
    }
    // Shut down and start again, as a new run of the program.
    std::unique_ptr<cSettings> restart(std::unique_ptr<cSettings> _settings)
    {
        // The order matters: the destructor saves, so it must run before stop() takes the file
        // manager away. The files stay on disk, since the folder belongs to the world and not to
        // the services.
        _settings.reset();
        m_world.stop();
        return startSettings();
    }
};

}  // namespace

TEST_F(SettingsTest, SoundOnlyStoreIsSavedAsOneLineOfUtf16)
{
    shipDefaults("<Sound Music=\"100\"/>");
    auto settings = startSettings();
    // Adds a second key beside the shipped one; the saved element must hold both, sorted by name.
    settings->setPropertyT(u"Sound", u"Sound", ULong(80));
    settings->save();
    EXPECT_EQ(m_world.readCommon("sys/settings.xml"),
              savedBytes(std::string(kDeclaration) +
                         "<main><Sound Music=\"100\" Sound=\"80\" /></main>"));
}

TEST_F(SettingsTest, FileIsWrittenOnlyBySaveAndAtDestruction)
{
    shipDefaults("<graphics fullscreen=\"0\"/>");
    auto settings = startSettings();
    Bool fullscreen = true;
    settings->getPropertyT(u"graphics", u"fullscreen", fullscreen);
    // Asking for a missing key also changes the store: the key is added with an empty text, which
    // the save below writes out.
    settings->getPropertyT(u"graphics", u"absent", fullscreen);
    settings->setPropertyT(u"graphics", u"fullscreen", true);
    // Two lookups and a changed value have reached only the table in memory so far.
    EXPECT_FALSE(m_world.commonExists("sys/settings.xml"));

    settings->save();
    const std::string saved = m_world.readCommon("sys/settings.xml");
    EXPECT_NE(saved.find(utf16le("fullscreen=\"1\"")), std::string::npos);
    // The key asked for and not found is written with an empty value.
    EXPECT_NE(saved.find(utf16le("absent=\"\"")), std::string::npos);

    settings->setPropertyT(u"graphics", u"fullscreen", false);
    // The change made after save() must not show on disk until the store is destroyed.
    EXPECT_EQ(m_world.readCommon("sys/settings.xml"), saved);
    settings.reset();
    EXPECT_NE(m_world.readCommon("sys/settings.xml").find(utf16le("fullscreen=\"0\"")),
              std::string::npos);
}

TEST_F(SettingsTest, FirstRunReadsTheDataCopyAndLaterRunsTheWrittenOne)
{
    shipDefaults("<graphics width=\"800\" height=\"600\"/>");
    auto settings = startSettings();
    Int width = 0;
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"width", width));
    EXPECT_EQ(width, 800);
    settings->setPropertyT(u"graphics", u"width", Int(1024));
    settings = restart(std::move(settings));

    // Cleared so that a lookup that leaves its output alone cannot pass with the old 800.
    width = 0;
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"width", width));
    EXPECT_EQ(width, 1024);
    // The first run never touched the height; it is here because a save writes the whole table and
    // not just the changed keys.
    Int height = 0;
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"height", height));
    EXPECT_EQ(height, 600);
    // The data folder's defaults are untouched.
    EXPECT_NE(cTestFolder::readAll(m_world.dataPath("sys/settings.xml")).find("width=\"800\""),
              std::string::npos);
}

TEST_F(SettingsTest, MissingTutorialKeyComesBackPresentButEmptyNextRun)
{
    shipDefaults("<Tutorial/>");
    auto settings = startSettings();
    Bool done = false;
    // The miss answers false and leaves done alone, but adds tut_7 with an empty text.
    EXPECT_FALSE(settings->getPropertyT(u"Tutorial", u"tut_7", done));
    settings->save();
    EXPECT_NE(m_world.readCommon("sys/settings.xml").find(utf16le("<Tutorial tut_7=\"\" />")),
              std::string::npos);
    settings = restart(std::move(settings));
    // The answer is now true because the key exists, yet its empty text leaves done at false.
    // Callers must therefore judge by the value and not by the answer.
    EXPECT_TRUE(settings->getPropertyT(u"Tutorial", u"tut_7", done));
    EXPECT_FALSE(done);
}

TEST_F(SettingsTest, DamagedWritableCopyFallsBackToTheDataCopy)
{
    shipDefaults("<Sound Music=\"40\"/>");
    // A copy cut off in the middle of a write by an older version.
    const std::string damaged = "\xFF\xFE" + utf16le("<main><Sound Mus");
    // The text breaks off inside an attribute name, so it cannot be parsed. It must be in place
    // before the start, when the store is loaded.
    m_world.writeCommon("sys/settings.xml", damaged);
    auto settings = startSettings();
    ULong music = 0;
    EXPECT_TRUE(settings->getPropertyT(u"Sound", u"Music", music));
    // 40 can come only from the data folder, as the damaged copy holds no value at all.
    EXPECT_EQ(music, 40u);
    // Kept aside, not deleted.
    EXPECT_EQ(m_world.readCommon("sys/settings.xml.damaged"), damaged);
    settings.reset();
    // Written anew, whole, at shut-down.
    EXPECT_EQ(m_world.readCommon("sys/settings.xml"),
              savedBytes(std::string(kDeclaration) + "<main><Sound Music=\"40\" /></main>"));
}

TEST_F(SettingsTest, SettersStoreTextsThatReadBack)
{
    shipDefaults("");
    auto settings = startSettings();
    settings->setPropertyT(u"New", u"flag", true);  // creates the section
    settings->setPropertyT(u"graphics", u"width", Int(1024));
    // Setting a key again replaces its text, so the file below has a single width, 800.
    settings->setPropertyT(u"graphics", u"width", Int(800));
    settings->setPropertyT(u"graphics", u"scale", 0.1f);
    // Texts keep six significant digits: 1234567 is stored as 1.23457e+06 and reads back as
    // 1234570.
    settings->setPropertyT(u"graphics", u"big", 1234567.0f);
    settings->setPropertyT(u"graphics", u"white", DXColor(1, 1, 1, 1));
    settings->setPropertyT(u"graphics", u"clear_blue", DXColor(0, 0, 1, 0));
    settings->setPropertyT(u"graphics", u"offset", Vector3(1.5f, -2.0f, 0.25f));
    settings->setPropertyT(u"game", u"wide", WString(u"Caf\u00e9"));
    settings->setPropertyT(u"game", u"narrow", String("Saves/One"));
    settings->setPropertyT(u"game", u"literal", u"text");
    settings->setPropertyT(u"game", u"negative", Int(-5));
    settings->save();
    // Sections and keys are written in code unit order and not in the order they were set, which
    // puts New, with its capital letter, before game and graphics.
    EXPECT_EQ(m_world.readCommon("sys/settings.xml"),
              savedBytes(std::string(kDeclaration) +
                         "<main><New flag=\"1\" />"
                         "<game literal=\"text\" narrow=\"Saves/One\" negative=\"-5\" "
                         "wide=\"Caf\xC3\xA9\" />"
                         "<graphics big=\"1.23457e+06\" clear_blue=\"0x000000ff\" "
                         "offset=\"1.5 -2 0.25\" scale=\"0.1\" white=\"0xffffffff\" "
                         "width=\"800\" /></main>"));

    settings = restart(std::move(settings));
    Bool flag = false;
    EXPECT_TRUE(settings->getPropertyT(u"New", u"flag", flag));
    EXPECT_TRUE(flag);
    Float scale = 0.0f;
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"scale", scale));
    EXPECT_EQ(scale, 0.1f);
    Float big = 0.0f;
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"big", big));
    EXPECT_EQ(big, 1234570.0f);
    DXColor white;
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"white", white));
    EXPECT_EQ(DWORD(white), 0xFFFFFFFFu);
    // Starts opaque on purpose: if the stored text were read as RRGGBB, the old alpha would
    // survive and the result would be 0xFF0000FF.
    DXColor clear_blue(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"clear_blue", clear_blue));
    EXPECT_EQ(DWORD(clear_blue), 0x000000FFu);
    Vector3 offset;
    EXPECT_TRUE(settings->getPropertyT(u"graphics", u"offset", offset));
    EXPECT_EQ(offset, Vector3(1.5f, -2.0f, 0.25f));
    WString wide;
    EXPECT_TRUE(settings->getPropertyT(u"game", u"wide", wide));
    EXPECT_EQ(wide, u"Caf\u00e9");
}

TEST_F(SettingsTest, SpecialCharactersInValuesSurviveTheRoundTrip)
{
    shipDefaults("");
    auto settings = startSettings();
    // The ampersand, the quotes and the angle brackets all have a meaning in XML, so they must be
    // escaped on writing and restored on reading.
    const WString name = u"Tom & \"Jerry\" <2>";
    settings->setPropertyT(u"game", u"player", name);
    // Goes through the file; a lookup in the same run would only test the table.
    settings = restart(std::move(settings));
    WString read_back;
    EXPECT_TRUE(settings->getPropertyT(u"game", u"player", read_back));
    EXPECT_EQ(read_back, name);
}

TEST_F(SettingsTest, EmptyStoreIsSavedAsAnEmptyMainElement)
{
    shipDefaults("");
    auto settings = startSettings();
    settings->save();
    EXPECT_EQ(m_world.readCommon("sys/settings.xml"),
              savedBytes(std::string(kDeclaration) + "<main></main>"));
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndCarriesTheTrail)
{
    shipDefaults("<Sound Music=\"100\"/>");
    auto settings = startSettings();
    // Makes the good file that the failing save below must not harm.
    settings->save();
    const std::string old_file = m_world.readCommon("sys/settings.xml");

    settings->setPropertyT(u"Sound", u"Sound", ULong(80));
    String trail;
    {
        // The limit lasts for this block only, because the save after it has to succeed.
        cFileSizeLimit limit;
        try
        {
            settings->save();
        }
        catch (const String& _trail)
        {
            trail = _trail;
        }
    }

    // The error travels as a text to which each function adds its name on the way up, innermost
    // first. Whatever stands before these two lines is left open.
    const String tail = "\nwriteWStringAsXml\nvoid cSettings::save()";
    // Stops the test if save() did not throw, since the trail is then empty. Without it the
    // unsigned subtraction below would wrap around and substr() would throw.
    ASSERT_GE(trail.size(), tail.size()) << trail;
    EXPECT_EQ(trail.substr(trail.size() - tail.size()), tail);
    EXPECT_EQ(m_world.readCommon("sys/settings.xml"), old_file);

    // The table is unchanged: the next save writes the new value.
    settings->save();
    EXPECT_NE(m_world.readCommon("sys/settings.xml").find(utf16le("Sound=\"80\"")),
              std::string::npos);
}

TEST_F(SettingsTest, FailedSaveAtShutDownTellsThePlayerAndIsOnlyLogged)
{
    // The save fails because a folder stands where the file should go. The
    // writer tells the player once that the game cannot save; the trail goes
    // to the log "error"; no error report, so the program ends as it would.
    shipDefaults("<Sound Music=\"100\"/>");
    // Writing a file below sys/settings.xml creates a folder of that very name, which blocks the
    // save.
    m_world.writeCommon("sys/settings.xml/blocker", "x");
    // Sends error.log into this world's own folder, so the check below reads only what this test
    // logged.
    cLog::setFolder(m_world.folder().file(""));
    auto settings = startSettings();
    settings.reset();
    cLog::setFolder(".");

    const std::string folder = m_world.commonPath("");
    const std::string box = m_world.boxes();
    // rfind() with position 0 matches only at the start of the text. The folder path ends in a
    // slash that the message leaves out, hence the shortened substr().
    EXPECT_EQ(box.rfind("[Warning]\nThe game cannot save in the folder \"" +
                            folder.substr(0, folder.size() - 1) + "\".",
                        0),
              0u)
        << box;
    EXPECT_EQ(box.find("[Error]"), std::string::npos) << box;
    EXPECT_FALSE(Platform::isQuitPosted());
    const std::string log = cTestFolder::readAll(m_world.folder().file("error.log"));
    // The destructor adds its own name as the last line and keeps the error to itself; an
    // exception leaving a destructor would normally end the program.
    EXPECT_NE(log.find("\nwriteWStringAsXml\nvoid cSettings::save()\ncSettings::~cSettings()"),
              std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::is_directory(m_world.commonPath("sys/settings.xml")));
}

TEST_F(SettingsTest, SecondInstanceIsRefused)
{
    shipDefaults("");
    auto settings = startSettings();
    try
    {
        cSettings second("sys/settings.xml");
        FAIL() << "a second instance was made";
    }
    catch (const char* _text)
    {
        // The refusal is thrown as a plain C string, unlike the String that a failed save throws.
        EXPECT_STREQ(_text, "Object already exist.");
    }
    // The failed construction must leave the registered instance as it was.
    EXPECT_EQ(getSettings(), settings.get());
}

TEST(SettingsShipped, DefaultsOfTheGame)
{
    // The game's own data/sys/settings.xml, as the build copies it.
    cServicesWorld world;
    world.writeData("sys/settings.xml",
                    cTestFolder::readAll(TestSupport::dataSource() + "/sys/settings.xml"));
    world.start();
    {
        cSettings settings("sys/settings.xml");
        // The start values here and below differ from the expected ones, so a lookup that finds no
        // value fails the test.
        Bool fullscreen = true;
        EXPECT_TRUE(settings.getPropertyT(u"graphics", u"fullscreen", fullscreen));
        EXPECT_FALSE(fullscreen);
        Int width = 0;
        Int height = 0;
        EXPECT_TRUE(settings.getPropertyT(u"graphics", u"width", width));
        EXPECT_TRUE(settings.getPropertyT(u"graphics", u"height", height));
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        UInt sprites = 0;
        EXPECT_TRUE(settings.getPropertyT(u"graphics", u"reserve_sprite_count", sprites));
        EXPECT_EQ(sprites, 1024u);
        UInt music = 0;
        UInt sound = 0;
        EXPECT_TRUE(settings.getPropertyT(u"Sound", u"Music", music));
        EXPECT_TRUE(settings.getPropertyT(u"Sound", u"Sound", sound));
        EXPECT_EQ(music, 100u);
        EXPECT_EQ(sound, 100u);
    }
}
