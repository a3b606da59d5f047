// The typed store: its text in the value files, values read back from files
// written by the profile and by other tools, and the sound volumes the
// profile keeps.

#include <gtest/gtest.h>

#include <limits>

#include "profile_world.h"

using namespace Engine;
using namespace ProfileTest;

namespace
{

const char* const kPropsStart = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Props>";

class ProfilePropertiesTest : public ProfileWorld
{
protected:
    // Anna's profile with an empty store (construction adds "SaveSettings").
    cProfile& annaWithEmptyStore()
    {
        cProfile& anna = open(u"Anna");
        cProfile::clearProperties();
        return anna;
    }
    std::string savedValues()
    {
        m_profile->save();
        return decodeFile(read("00000001.xml"));
    }
};

std::string prop(const std::string& _name, const std::string& _val, const std::string& _type)
{
    return "<prop Name=\"" + _name + "\" Val=\"" + _val + "\" Type=\"" + _type + "\" />";
}

}  // namespace

TEST_F(ProfilePropertiesTest, ValuesAreWrittenOnOneLineGroupedByType)
{
    start();
    annaWithEmptyStore();
    cProfile::setBoolProperty(u"HideSeenTips", true);
    cProfile::setUIntProperty(u"suggestion", 1);
    // A writer replaces, and hands out the stored value.
    cProfile::setUIntProperty(u"suggestion", 3) += 1;
    EXPECT_EQ(savedValues(), std::string(kPropsStart) + prop("suggestion", "4", "UInt") +
                                 prop("HideSeenTips", "1", "Bool") + "</Props>");
    EXPECT_EQ(read("00000001_b.xml"), read("00000001.xml"));
    EXPECT_EQ(read("00000001.xml").substr(0, 2), "\xFF\xFE");

    // A key that was only read is written with its zero value; the same key
    // in two maps gives two elements, in type order.
    cProfile::clearProperties();
    EXPECT_FALSE(cProfile::getBoolProperty(u"X"));
    EXPECT_EQ(cProfile::getIntProperty(u"X"), 0);
    EXPECT_EQ(cProfile::getStringProperty(u"S"), "");
    EXPECT_EQ(savedValues(), std::string(kPropsStart) + prop("X", "0", "Int") +
                                 prop("X", "0", "Bool") + prop("S", "", "String") + "</Props>");

    cProfile::clearProperties();
    EXPECT_EQ(savedValues(), std::string(kPropsStart) + "</Props>");
}

// One value text as a value file holds it, stored through setProperty (as
// loading does) and written back.
TEST_F(ProfilePropertiesTest, ValueTextsParseAndWriteBack)
{
    struct sCase
    {
        const char16_t* type;
        const char16_t* val;
        const char* written;  // the element written back; "" for none
    };
    const sCase cases[] = {
        {u"ULong", u"0x1F", "<prop Name=\"k\" Val=\"31\" Type=\"ULong\" />"},
        {u"ULong", u"4294967295", "<prop Name=\"k\" Val=\"4294967295\" Type=\"ULong\" />"},
        {u"UInt", u"17", "<prop Name=\"k\" Val=\"17\" Type=\"UInt\" />"},
        {u"Int", u"-7", "<prop Name=\"k\" Val=\"-7\" Type=\"Int\" />"},
        {u"Int", u"abc", "<prop Name=\"k\" Val=\"0\" Type=\"Int\" />"},
        {u"Int", u"", "<prop Name=\"k\" Val=\"0\" Type=\"Int\" />"},
        {u"Long", u"-8", "<prop Name=\"k\" Val=\"-8\" Type=\"Long\" />"},
        {u"LongLong", u"-9000000000", "<prop Name=\"k\" Val=\"-9000000000\" Type=\"LongLong\" />"},
        {u"UInt16", u"65535", "<prop Name=\"k\" Val=\"65535\" Type=\"UInt16\" />"},
        {u"UInt16", u"70000", "<prop Name=\"k\" Val=\"0\" Type=\"UInt16\" />"},
        {u"Float", u"0.1", "<prop Name=\"k\" Val=\"0.1\" Type=\"Float\" />"},
        {u"Float", u"3.14159265", "<prop Name=\"k\" Val=\"3.14159\" Type=\"Float\" />"},
        {u"Float", u"100", "<prop Name=\"k\" Val=\"100\" Type=\"Float\" />"},
        {u"Double", u"2.25", "<prop Name=\"k\" Val=\"2.25\" Type=\"Double\" />"},
        {u"Bool", u"1", "<prop Name=\"k\" Val=\"1\" Type=\"Bool\" />"},
        {u"Bool", u"2", "<prop Name=\"k\" Val=\"0\" Type=\"Bool\" />"},
        {u"Vector2", u"1.5 -2", "<prop Name=\"k\" Val=\"1.5 -2\" Type=\"Vector2\" />"},
        {u"Vector2", u"1.5,-2", "<prop Name=\"k\" Val=\"1.5 -2\" Type=\"Vector2\" />"},
        {u"Vector2", u"", "<prop Name=\"k\" Val=\"0 0\" Type=\"Vector2\" />"},
        {u"DXColor", u"0xffff0000", "<prop Name=\"k\" Val=\"0xffff0000\" Type=\"DXColor\" />"},
        // Six digits or fewer are RRGGBB, alpha staying zero.
        {u"DXColor", u"0xff", "<prop Name=\"k\" Val=\"0xff\" Type=\"DXColor\" />"},
        {u"String", u"two words", "<prop Name=\"k\" Val=\"two words\" Type=\"String\" />"},
        {u"String", u"caf\u00e9", "<prop Name=\"k\" Val=\"café\" Type=\"String\" />"},
        {u"WString", u"a&b<\"c'",
         "<prop Name=\"k\" Val=\"a&amp;b&lt;&quot;c&apos;\" Type=\"WString\" />"},
        {u"WString", u"\u2615 \u00e9", "<prop Name=\"k\" Val=\"☕ é\" Type=\"WString\" />"},
        {u"Money", u"12", ""},
        {u"uint", u"12", ""},
    };
    start();
    annaWithEmptyStore();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(toUTF8(WString(c.type)) + " \"" + toUTF8(WString(c.val)) + "\"");
        cProfile::clearProperties();
        cProfile::setProperty(c.type, u"k", c.val);
        EXPECT_EQ(savedValues(), kPropsStart + std::string(c.written) + "</Props>");
    }
}

// The reader takes no "inf" or "nan": an infinity is written as the largest
// finite value of its sign and NaN as 0, texts that read back as written.
TEST_F(ProfilePropertiesTest, NumbersOutsideTheFiniteRangeAreWrittenAsTextsThatReadBack)
{
    start();
    annaWithEmptyStore();
    cProfile::setFloatProperty(u"f", std::numeric_limits<Float>::infinity());
    cProfile::setDoubleProperty(u"d", -std::numeric_limits<Double>::infinity());
    cProfile::setVector2Property(u"v", Vector2(std::numeric_limits<Float>::quiet_NaN(),
                                               -std::numeric_limits<Float>::infinity()));
    const std::string first = savedValues();
    EXPECT_EQ(first, std::string(kPropsStart) + prop("f", "3.40282e+38", "Float") +
                         prop("d", "-1.79769e+308", "Double") +
                         prop("v", "0 -3.40282e+38", "Vector2") + "</Props>");
    close();
    restart();
    open(u"Anna");
    cProfile::clearProperties();
    cProfile::setProperty(u"Float", u"f", u"3.40282e+38");
    cProfile::setProperty(u"Double", u"d", u"-1.79769e+308");
    cProfile::setProperty(u"Vector2", u"v", u"0 -3.40282e+38");
    EXPECT_EQ(savedValues(), first);
}

// Values of every kind survive a close and a new run unchanged: the second
// file is the first byte for byte, and the readers give the values back.
TEST_F(ProfilePropertiesTest, ValuesReadBackAfterARestart)
{
    const String utf8_name = toUTF8(WString(u"J\u00fcrgen \u2615"));
    start();
    open(u"Anna");
    cProfile::setProperty(u"WString", u"note<&>", u"a&b<\"c'");
    cProfile::setStringProperty(u"motto", "two words");
    cProfile::setStringProperty(u"name", utf8_name);
    cProfile::setULongProperty(u"award_first", 31);
    cProfile::setIntProperty(u"T_GlobaleScore", -42);
    cProfile::setFloatProperty(u"speed", 0.5f);
    cProfile::setVector2Property(u"pos", Vector2(1.5f, -2.0f));
    cProfile::setDXColorProperty(u"tint", DXColor(1.0f, 0.0f, 0.0f, 1.0f));
    cProfile::setBoolProperty(u"HideSeenTips", true);
    close();
    const std::string first = read("00000001.xml");
    EXPECT_NE(
        decodeFile(first).find(prop("note&lt;&amp;&gt;", "a&amp;b&lt;&quot;c&apos;", "WString")),
        std::string::npos);

    restart();
    cProfile& anna = open(u"Anna");
    EXPECT_EQ(cProfile::getStringProperty(u"motto"), "two words");
    EXPECT_EQ(cProfile::getStringProperty(u"name"), utf8_name);
    EXPECT_EQ(cProfile::getULongProperty(u"award_first"), 31u);
    EXPECT_EQ(cProfile::getIntProperty(u"T_GlobaleScore"), -42);
    EXPECT_TRUE(cProfile::getBoolProperty(u"HideSeenTips"));
    anna.save();
    EXPECT_EQ(decodeFile(read("00000001.xml")), decodeFile(first));
}

// Every byte of a String value comes back, the bytes XML cannot hold among
// them (written as U+E000 plus the byte); tab, line feed and carriage return
// in keys and texts come back as they were; in a WString the characters XML
// cannot hold are left out with a line in the error log. Nothing else is
// lost, and the files stay readable.
TEST_F(ProfilePropertiesTest, TextsKeepTheirBlanksAndStringValuesEveryByte)
{
    const String bytes(
        std::string("a\x01"
                    "b\tc\nd\re\0f\x1F\x7F\xC3\xA9 end",
                    19));
    start();
    open(u"Anna");
    cProfile::setStringProperty(u"bytes", bytes);
    cProfile::setStringProperty(u"line\tkey\n", "x");
    cProfile::setProperty(u"WString", u"text", u"one\ttwo\r\nthree");
    cProfile::setProperty(u"WString", u"odd",
                          u"a\u0001b\xDC00"
                          u"c");
    cProfile::setIntProperty(u"T_GlobaleScore", -42);
    const std::size_t log_before = errorLog().size();
    close();
    const std::string written = decodeFile(read("00000001.xml"));
    EXPECT_NE(written.find(prop(
                  "bytes", "a\uE001b&#9;c&#10;d&#13;e\uE000f\uE01F\x7F\u00C3\u00A9 end", "String")),
              std::string::npos);
    EXPECT_NE(written.find(prop("line&#9;key&#10;", "x", "String")), std::string::npos);
    EXPECT_NE(written.find(prop("odd", "abc", "WString")), std::string::npos);
    EXPECT_NE(errorLog().find("left out of the value of \"odd\"", log_before), std::string::npos);
    EXPECT_EQ(read("00000001_b.xml"), read("00000001.xml"));

    restart();
    open(u"Anna");
    EXPECT_EQ(cProfile::getStringProperty(u"bytes"), bytes);
    EXPECT_EQ(cProfile::getStringProperty(u"line\tkey\n"), "x");
    EXPECT_EQ(cProfile::getIntProperty(u"T_GlobaleScore"), -42);
    close();
    EXPECT_EQ(decodeFile(read("00000001.xml")), written);
}

// A value file another tool wrote (UTF-16 by iconv, CR LF, attributes in
// another order, entities, an unknown type) loads whole.
TEST_F(ProfilePropertiesTest, ValueFilesWrittenByOtherToolsLoad)
{
    plant("profiles.xml", fixture("list_utf16_crlf.xml"));
    plant("00000003.xml", fixture("props_utf16_crlf.xml"));
    start();
    cProfile& bob = open(u"Bob & Co");
    EXPECT_EQ(cProfile::getULongProperty(u"award_first"), 31u);
    EXPECT_EQ(cProfile::getStringProperty(u"motto"), "two words");
    EXPECT_EQ(cProfile::getIntProperty(u"T_GlobaleScore"), -42);
    bob.save();
    EXPECT_EQ(decodeFile(read("00000003.xml")),
              std::string(kPropsStart) + prop("T_GlobaleScore", "-42", "Int") +
                  prop("MusicVolume", "5000", "UInt") + prop("SoundVolume", "70", "UInt") +
                  prop("award_first", "31", "ULong") + prop("tint", "0xff", "DXColor") +
                  prop("SaveSettings", "1", "Bool") + prop("pos", "1.5 -2", "Vector2") +
                  prop("motto", "two words", "String") +
                  prop("note", "a&amp;b&lt;&quot;c&apos;", "WString") + "</Props>");
    EXPECT_EQ(read("00000003_b.xml"), read("00000003.xml"));
}

// The volumes follow the player from the first clean close; before that the
// constants' defaults apply; a value out of range is limited to 100.
TEST_F(ProfilePropertiesTest, SoundVolumesFollowThePlayer)
{
    start();
    open(u"Anna");
    EXPECT_EQ(m_sound->music, 40u);
    EXPECT_EQ(m_sound->sound, 60u);
    m_sound->music = 30;
    m_sound->sound = 70;
    close();
    m_sound->music = m_sound->sound = 100;

    open(u"Anna");
    EXPECT_EQ(m_sound->music, 30u);
    EXPECT_EQ(m_sound->sound, 70u);
    EXPECT_TRUE(cProfile::getBoolProperty(u"SaveSettings"));
    close();

    open(u"Bob");
    EXPECT_EQ(m_sound->music, 40u);
    EXPECT_EQ(m_sound->sound, 60u);
    close();

    stop();
    plant("profiles.xml", fixture("list_utf16_crlf.xml"));
    plant("00000003.xml", fixture("props_utf16_crlf.xml"));
    start();
    open(u"Bob & Co");
    EXPECT_EQ(m_sound->music, 100u);
    EXPECT_EQ(m_sound->sound, 70u);
}

class ProfileWithoutVolumesTest : public ProfileWorld
{
protected:
    ProfileWithoutVolumesTest()
        : ProfileWorld("<game profiles=\"Profiles\"/>\n<Sound Music=\"5000\"/>\n")
    {
    }
};

// Without the constants' volumes a new player gets 50; a constant out of range
// is limited like a stored value.
TEST_F(ProfileWithoutVolumesTest, ANewPlayerGetsTheDefaults)
{
    start();
    open(u"Anna");
    EXPECT_EQ(m_sound->music, 100u);
    EXPECT_EQ(m_sound->sound, 50u);
}
