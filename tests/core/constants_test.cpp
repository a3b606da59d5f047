/*
 * Checks how named values are read from an XML constants file: each is found by section and
 * attribute name and converted to the type of the caller's variable. A lookup answers whether the
 * key was there, and leaves the variable alone when it was not. The tests write a file into a
 * temporary services world, start that world and only then construct the constants, which read
 * through it. One instance at a time is reachable through getConstants(), so each test must let
 * its own go. The last test runs the same lookups on the game's real file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/error.h"
#include "core/constants.h"
#include "services_world.h"
#include "support/test_paths.h"

using namespace Engine;

namespace
{

// One section of every value form the lookups read.
const char* const kForms =
    "  <forms bool_on=\"1\" bool_off=\"0\" bool_word=\"true\"\n"
    "         rgb=\"FF0000\" argb=\"0x80FF0000\" vector=\"1.5 -2 3\"\n"
    "         float=\"0.25\" int=\"-12\" uint=\"4000000000\" int_px=\"12px\"\n"
    "         wide=\"Caf\xC3\xA9 cr\xC3\xA8me\" narrow=\"Profiles/Saves\"/>\n";

// Gives each test a started world whose constants file contains the forms section, and one live
// cConstants built from it.
class ConstantsTest : public ::testing::Test
{
protected:
    // Declared before the constants so that it outlives them.
    cServicesWorld m_world{kForms};
    std::unique_ptr<cConstants> m_constants;

    void SetUp() override
    {
        // The world has to be running before the constructor below reads the file.
        m_world.start();
        m_constants = std::make_unique<cConstants>("sys/constants.xml");
    }
    // Releases the single instance while the world still exists. As long as one lives,
    // constructing another throws.
    void TearDown() override { m_constants.reset(); }
};

}  // namespace

TEST_F(ConstantsTest, EachTypedLookupReadsItsForm)
{
    iConstants* constants = getConstants();
    // The constructor registers the object, so the global accessor hands back this very instance.
    ASSERT_EQ(constants, m_constants.get());

    Bool flag = false;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"bool_on", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"bool_off", flag));
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"bool_word", flag));
    EXPECT_TRUE(flag);  // no word forms: left as it was

    // Green and alpha start at values the text would change if it wrote them. Six digits set red,
    // green and blue only: green drops from 1 to 0, while alpha keeps its 0.5.
    DXColor colour(0.0f, 1.0f, 0.0f, 0.5f);
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"rgb", colour));
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 0.0f);
    EXPECT_EQ(colour.a, 0.5f);
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"argb", colour));
    // With eight digits the first pair is alpha: 0x80 is 128, which gives 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(colour.a, 128.0f / 255.0f);
    EXPECT_EQ(colour.r, 1.0f);

    Vector3 vector;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"vector", vector));
    EXPECT_EQ(vector, Vector3(1.5f, -2.0f, 3.0f));

    Float real = 0.0f;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"float", real));
    EXPECT_EQ(real, 0.25f);

    Int whole = 0;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"int", whole));
    EXPECT_EQ(whole, -12);
    Long long_value = 0;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"int_px", long_value));
    // Reading stops at the first character that is no digit, so "12px" gives 12.
    EXPECT_EQ(long_value, 12);

    UInt unsigned_value = 0;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"uint", unsigned_value));
    // The value lies above 2147483647, the largest signed 32-bit number, so it survives only if it
    // is read as unsigned.
    EXPECT_EQ(unsigned_value, 4000000000u);
    ULong ulong_value = 0;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"int_px", ulong_value));
    EXPECT_EQ(ulong_value, 12u);

    WString wide;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"wide", wide));
    // The file is UTF-8, where each accented letter takes two bytes; C3 A9 has to arrive as the
    // single unit 00E9.
    EXPECT_EQ(wide, u"Caf\u00e9 cr\u00e8me");
    String narrow;
    EXPECT_TRUE(constants->getPropertyT(u"forms", u"narrow", narrow));
    EXPECT_EQ(narrow, "Profiles/Saves");
}

TEST_F(ConstantsTest, MissingConstantAnswersFalseLeavesTheOutputAndAddsTheKey)
{
    iConstants* constants = getConstants();
    Int count = 5;
    // A failed lookup is not free of effects: it stores the key with an empty value, so asking for
    // the same key again answers true.
    EXPECT_FALSE(constants->getPropertyT(u"lightConfig", u"count", count));
    EXPECT_EQ(count, 5);
    // Now present with an empty value.
    EXPECT_TRUE(constants->getPropertyT(u"lightConfig", u"count", count));
    // Empty text holds no number, so the default survives even though the answer is now true.
    // Callers cannot take true to mean that their variable was written.
    EXPECT_EQ(count, 5);
    WString text = u"keep";
    EXPECT_TRUE(constants->getPropertyT(u"lightConfig", u"count", text));
    // For a string, empty text is a proper value and replaces the default, unlike for the Int
    // above.
    EXPECT_EQ(text, u"");

    // The same in a section that exists, for every output type.
    DXColor colour(0.1f, 0.2f, 0.3f, 0.4f);
    // Each type asks for a key of its own, because a key that has been asked for once counts as
    // present afterwards.
    EXPECT_FALSE(constants->getPropertyT(u"forms", u"absent_colour", colour));
    EXPECT_EQ(colour.r, 0.1f);
    Vector3 vector(1, 2, 3);
    EXPECT_FALSE(constants->getPropertyT(u"forms", u"absent_vector", vector));
    EXPECT_EQ(vector, Vector3(1, 2, 3));
    String narrow = "keep";
    EXPECT_FALSE(constants->getPropertyT(u"forms", u"absent_string", narrow));
    EXPECT_EQ(narrow, "keep");
    Float real = 2.5f;
    EXPECT_FALSE(constants->getPropertyT(u"forms", u"absent_float", real));
    EXPECT_EQ(real, 2.5f);
    Bool flag = true;
    EXPECT_FALSE(constants->getPropertyT(u"forms", u"absent_bool", flag));
    EXPECT_TRUE(flag);
}

TEST_F(ConstantsTest, NamesAreCaseSensitive)
{
    Bool flag = false;
    EXPECT_FALSE(getConstants()->getPropertyT(u"Forms", u"bool_on", flag));
    EXPECT_FALSE(getConstants()->getPropertyT(u"forms", u"Bool_On", flag));
    // The stored value is "1", so a match that ignored case would have turned the flag true.
    EXPECT_FALSE(flag);
}

TEST(ConstantsFile, SameNamedSectionsMergeAndRootAttributesAreNoKeys)
{
    cServicesWorld world;
    // Replaces the world's constants file, so it has to come before start() and the constructor.
    world.writeData("sys/constants.xml",
                    "<constants version=\"3\">\n"
                    "  <game app_directory=\"ServicesTest\" a=\"1\" b=\"1\"/>\n"
                    "  <graphics width=\"800\"/>\n"
                    "  <game b=\"2\" c=\"3\">ignored text<nested d=\"4\"/></game>\n"
                    "</constants>\n");
    world.start();
    cConstants constants("sys/constants.xml");
    Int value = 0;
    EXPECT_TRUE(constants.getPropertyT(u"game", u"a", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(constants.getPropertyT(u"game", u"b", value));
    // Both game sections feed one set of keys. The later b = 2 replaces the earlier 1, while a and
    // c, each given once, are both kept.
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(constants.getPropertyT(u"game", u"c", value));
    EXPECT_EQ(value, 3);
    value = 0;
    EXPECT_FALSE(constants.getPropertyT(u"game", u"d", value));
    // Only the attributes of the root's direct children become keys: the nested element adds
    // nothing to game and forms no section of its own.
    EXPECT_FALSE(constants.getPropertyT(u"nested", u"d", value));
    EXPECT_FALSE(constants.getPropertyT(u"constants", u"version", value));
    EXPECT_EQ(value, 0);
}

TEST(ConstantsFile, MissingFileFailsWithTheTrail)
{
    cServicesWorld world;
    world.start();
    try
    {
        cConstants constants("sys/absent.xml");
        FAIL() << "no error for a missing file";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("sys/absent.xml"), String::npos) << _trail;
        // The trail names the innermost function first: load() failed, then the constructor passed
        // the error on. Renaming either function, or changing the signature of load(), changes
        // this text.
        const String tail =
            "\nvoid cConstants::load(const String &_filename)\ncConstants::cConstants()";
        // Guards the subtraction below: with unsigned sizes a trail shorter than the tail would
        // wrap to a huge offset, and substr() would throw.
        ASSERT_GE(_trail.size(), tail.size());
        EXPECT_EQ(_trail.substr(_trail.size() - tail.size()), tail);
    }
    // No destructor runs for an object whose constructor threw, so the failed construction itself
    // must leave nothing registered.
    EXPECT_EQ(getConstants(), nullptr);
}

TEST(ConstantsFile, SecondInstanceIsRefusedBeforeReading)
{
    cServicesWorld world;
    world.start();
    cConstants first("sys/constants.xml");
    try
    {
        // Would fail on the missing file if it were read.
        cConstants second("sys/absent.xml");
        FAIL() << "a second instance was made";
    }
    catch (const char* _text)
    {
        // The refusal is thrown as plain characters, while a missing file throws a String. The
        // type caught here therefore already tells which check came first.
        EXPECT_STREQ(_text, "Object already exist.");
    }
    // Turning the second one away must not disturb the registration of the first.
    EXPECT_EQ(getConstants(), &first);
}

TEST(ConstantsFile, ShippedConstantsHoldEveryKeyTheEngineReads)
{
    // The game's own data/sys/constants.xml, as the build copies it.
    cServicesWorld world;
    world.writeData("sys/constants.xml",
                    cTestFolder::readAll(TestSupport::dataSource() + "/sys/constants.xml"));
    world.start();
    cConstants constants("sys/constants.xml");

    WString title;
    EXPECT_TRUE(constants.getPropertyT(u"game", u"window_title", title));
    EXPECT_FALSE(title.empty());
    WString app_directory;
    EXPECT_TRUE(constants.getPropertyT(u"game", u"app_directory", app_directory));
    EXPECT_EQ(app_directory, u"KorvaneCafe");

    const char16_t* const bools[][2] = {
        {u"game", u"show_version"},
        {u"game", u"DumpStrings"},
        {u"game", u"RightToLeftEnable"},
        {u"game", u"TTFUsage"},
        {u"game", u"show_tips"},
        {u"game", u"Logo"},
        {u"graphics", u"only_windowed"},
        {u"graphics", u"only_fullscreen"},
        {u"graphics", u"force_windowed"},
        {u"graphics", u"ShowSysCursor"},
        {u"graphics", u"vsync"},
        {u"graphics", u"show_texture_memory"},
        {u"graphics", u"show_memory_usage"},
        {u"graphics", u"shadow_enable"},
        {u"graphics", u"show_triangles"},
        {u"graphics", u"show_fps"},
        {u"graphics", u"show_cursor_pos"},
        {u"graphics", u"use_pick_buffer"},
        {u"graphics", u"show_pick_buffer"},
    };
    for (const auto& key : bools)
    {
        SCOPED_TRACE(toUTF8(WString(key[0]) + u"/" + key[1]));
        // Start from a value no "0"/"1" text can leave: the text must convert.
        Bool on = false;
        Bool off = true;
        EXPECT_TRUE(constants.getPropertyT(key[0], key[1], on));
        EXPECT_TRUE(constants.getPropertyT(key[0], key[1], off));
        // Text "1" makes both true and "0" makes both false. Text that does not convert leaves
        // them at false and true, and they differ.
        EXPECT_EQ(on, off);
    }

    Float min_fps = 0.0f;
    Float max_fps = 0.0f;
    EXPECT_TRUE(constants.getPropertyT(u"Time", u"MinFps", min_fps));
    EXPECT_TRUE(constants.getPropertyT(u"Time", u"MaxFps", max_fps));
    EXPECT_EQ(min_fps, 15.0f);
    EXPECT_EQ(max_fps, 200.0f);

    ULong music = 0;
    ULong sound = 0;
    EXPECT_TRUE(constants.getPropertyT(u"Sound", u"Music", music));
    EXPECT_TRUE(constants.getPropertyT(u"Sound", u"Sound", sound));
    EXPECT_GT(music, 0u);
    EXPECT_GT(sound, 0u);

    Int configs = 0;
    EXPECT_TRUE(constants.getPropertyT(u"lightConfig", u"count", configs));
    // The file's own counts drive the loops, so raising a count without adding the matching
    // sections or keys fails here. For i = 0 and l = 1 the diffuse colour is looked up in section
    // lights0 under light_1_diffuse.
    for (Int i = 0; i < configs; ++i)
    {
        const WString section = u"lights" + toWString(i);
        ULong lights = 0;
        EXPECT_TRUE(constants.getPropertyT(section, u"count", lights));
        DXColor ambient;
        EXPECT_TRUE(constants.getPropertyT(section, u"ambient", ambient));
        for (ULong l = 0; l < lights; ++l)
        {
            const WString prefix = u"light_" + toWString(l) + u"_";
            ULong type = 0;
            EXPECT_TRUE(constants.getPropertyT(section, prefix + u"type", type));
            for (const char16_t* colour : {u"diffuse", u"specular", u"ambient"})
            {
                DXColor value;
                EXPECT_TRUE(constants.getPropertyT(section, prefix + colour, value));
            }
            for (const char16_t* vector : {u"position", u"direction"})
            {
                Vector3 value;
                EXPECT_TRUE(constants.getPropertyT(section, prefix + vector, value));
            }
            for (const char16_t* number : {u"range", u"falloff", u"attenuation0", u"attenuation1",
                                           u"attenuation2", u"theta", u"phi"})
            {
                Float value;
                EXPECT_TRUE(constants.getPropertyT(section, prefix + number, value));
            }
        }
    }

    // For most of the remaining keys the answer alone is checked. It tells that the key exists,
    // not that its text converts, since a lookup also answers true for text it cannot use.
    String profiles;
    EXPECT_TRUE(constants.getPropertyT(u"game", u"profiles", profiles));
    EXPECT_FALSE(profiles.empty());
    Float low_fps = 0.0f;
    EXPECT_TRUE(constants.getPropertyT(u"game", u"low_fps_value", low_fps));
    ULong multisample = 7;
    EXPECT_TRUE(constants.getPropertyT(u"graphics", u"multisample", multisample));
    ULong pick_step = 0;
    EXPECT_TRUE(constants.getPropertyT(u"graphics", u"pick_color_step", pick_step));
    for (const char16_t* key : {u"sys_font_color", u"back_color"})
    {
        DXColor value;
        EXPECT_TRUE(constants.getPropertyT(u"graphics", key, value));
    }
    for (const char16_t* key : {u"pick_buffer_tex_size_mult", u"pick_debug_panel_size_mult"})
    {
        Float value;
        EXPECT_TRUE(constants.getPropertyT(u"graphics", key, value));
    }
    for (const char16_t* key : {u"left_border_texture", u"up_border_texture"})
    {
        String value;
        EXPECT_TRUE(constants.getPropertyT(u"graphics", key, value));
    }
    for (const char16_t* key : {u"left_border_texture_size", u"up_border_texture_size"})
    {
        Vector3 value;
        EXPECT_TRUE(constants.getPropertyT(u"graphics", key, value));
    }
}
