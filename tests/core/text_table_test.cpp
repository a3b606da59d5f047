/*
 * Tests the string manager that maps texts to translations loaded from sys/strings.xml, and the
 * strdubp.xml dump of texts it could not find. A test first calls makeWorld, then writes its data
 * files, then calls start, because the table is read while the manager is constructed. The dump is
 * examined after stop has destroyed the manager. The fixture's TearDown stops whatever a test left
 * running.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/error.h"
#include "core/constants.h"
#include "core/text_table.h"
#include "services_world.h"
#include "support/test_paths.h"

using namespace Engine;

namespace
{

// The services the text table reads, in the engine's order.
class TextTableTest : public ::testing::Test
{
protected:
    std::unique_ptr<cServicesWorld> m_world;
    std::unique_ptr<cConstants> m_constants;
    std::unique_ptr<cStringManager> m_strings;

    // Only prepares the world with the DumpStrings setting and starts nothing, which leaves room
    // to write sys/strings.xml before start().
    void makeWorld(bool _dump_strings)
    {
        m_world = std::make_unique<cServicesWorld>(std::string("  <game DumpStrings=\"") +
                                                   (_dump_strings ? "1" : "0") + "\"/>\n");
    }
    void start()
    {
        // The world comes up first, then the constants, then the strings; stop() takes them down
        // in the reverse order, so a service never outlives one started before it.
        m_world->start();
        m_constants = std::make_unique<cConstants>("sys/constants.xml");
        m_strings = std::make_unique<cStringManager>();
    }
    void stop()
    {
        m_strings.reset();
        m_constants.reset();
        m_world->stop();
    }
    // A test may have called stop() itself, so this can be the second call: resetting an empty
    // pointer does nothing, and m_world->stop() simply runs again. The check covers a test that
    // ended before makeWorld.
    void TearDown() override
    {
        if (m_world)
            stop();
    }
};

}  // namespace

TEST_F(TextTableTest, TranslationsOfAUtf16File)
{
    // strings_utf16.xml was made with: iconv -f UTF-8 -t UTF-16 strings_utf16.source
    // (glibc writes the signature FF FE and little-endian units).
    makeWorld(false);
    m_world->writeData("sys/strings.xml", cTestFolder::readAll(TestSupport::fixtures() +
                                                               "/services/strings_utf16.xml"));
    start();
    cStringManager* strings = getStringManager();
    ASSERT_EQ(strings, m_strings.get());
    EXPECT_EQ(strings->getString(u"IDS_CAFE"), u"Caf\u00e9 cr\u00e8me");
    EXPECT_EQ(strings->getString(u"Tom & Jerry"), u"Tom et Jerry");
    // An entry without translation stores an empty one; of two entries with
    // the same text the later wins.
    EXPECT_EQ(strings->getString(u"IDS_EMPTY"), u"");
    EXPECT_EQ(strings->getString(u"IDS_TWICE"), u"second");
    // Keys are exact.
    EXPECT_EQ(strings->getString(u"ids_cafe"), u"ids_cafe");
}

TEST_F(TextTableTest, MissingTextAnswersItselfThroughOneSharedString)
{
    makeWorld(false);
    start();
    // Held by reference on purpose: a copy would not show the next miss changing the text. Callers
    // that need the answer beyond another lookup must copy it.
    const WString& first = m_strings->getString(u"Hello");
    EXPECT_EQ(first, u"Hello");
    const WString& second = m_strings->getString(u"World");
    EXPECT_EQ(second, u"World");
    // The answer for a miss is overwritten by the next miss.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, u"World");

    const WString empty;
    // An empty text comes back as the caller's own object, not through the shared string, hence
    // the comparison of addresses.
    EXPECT_EQ(&m_strings->getString(empty), &empty);

    stop();
    EXPECT_FALSE(m_world->commonExists("strdubp.xml"));
}

TEST_F(TextTableTest, DumpStringsPrefixesMissingTextsAndWritesTheDump)
{
    makeWorld(true);
    m_world->writeData("sys/strings.xml",
                       "<Strings><s><text>Known</text><translation>Bekannt</translation></s>"
                       "</Strings>");
    start();
    EXPECT_TRUE(m_strings->isDumpStrings());
    EXPECT_EQ(m_strings->getString(u"Hello"), u"!!!!!!!Hello");
    // Asking again must neither add a second prefix nor, as the dump below shows, a second entry.
    EXPECT_EQ(m_strings->getString(u"Hello"), u"!!!!!!!Hello");
    EXPECT_EQ(m_strings->getString(u"Apple & <Pear>"), u"!!!!!!!Apple & <Pear>");
    EXPECT_EQ(m_strings->getString(u"Known"), u"Bekannt");
    // The empty text gets no prefix and is absent from the dump, as is the translated "Known".
    EXPECT_EQ(m_strings->getString(u""), u"");
    EXPECT_EQ(m_strings->getString(u"Hello"), u"!!!!!!!Hello");

    stop();
    // Sorted, once each, keys unescaped; UTF-16LE with no signature.
    EXPECT_EQ(m_world->readCommon("strdubp.xml"),
              utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Strings>"
                      "<s>\n<text>Apple & <Pear></text>\n"
                      "<translation>Apple & <Pear></translation>\n</s>"
                      "<s>\n<text>Hello</text>\n<translation>Hello</translation>\n</s>"
                      "</Strings>"));
}

TEST_F(TextTableTest, DumpReadBackAsTheTableMapsEachTextToItself)
{
    makeWorld(true);
    start();
    m_strings->getString(u"Hello");
    m_strings->getString(u"Good bye");
    stop();

    const std::string dump = m_world->readCommon("strdubp.xml");
    // The dump has no signature, so this also checks that the loader accepts UTF-16LE without one.
    m_world->writeData("sys/strings.xml", dump);
    start();
    // Dumping is still on, so an answer without the "!!!!!!!" prefix proves that the text was
    // found in the table.
    EXPECT_EQ(m_strings->getString(u"Hello"), u"Hello");
    EXPECT_EQ(m_strings->getString(u"Good bye"), u"Good bye");
    m_strings->setDumpStrings(false);
}

TEST_F(TextTableTest, DumpWithNothingMissingHoldsNoEntry)
{
    makeWorld(true);
    start();
    stop();
    // The file is written even when no text was missed, with an empty root element.
    EXPECT_EQ(m_world->readCommon("strdubp.xml"),
              utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Strings></Strings>"));
}

TEST_F(TextTableTest, DamagedTableFailsTheConstruction)
{
    makeWorld(false);
    m_world->writeData("sys/strings.xml", "<Strings><s><text>cut");
    // The services are started by hand instead of through start(), so that the throwing
    // constructor runs inside the try block.
    m_world->start();
    m_constants = std::make_unique<cConstants>("sys/constants.xml");
    try
    {
        cStringManager strings;
        FAIL() << "a damaged table was accepted";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("sys/strings.xml"), String::npos) << _trail;
        // The constructor's own name must be the last line of the error trail, after the part that
        // names the damaged file.
        const String tail = "\ncStringManager::cStringManager()";
        // Must stop the test here: with a shorter trail the unsigned subtraction below would wrap
        // and substr would throw.
        ASSERT_GE(_trail.size(), tail.size());
        EXPECT_EQ(_trail.substr(_trail.size() - tail.size()), tail);
    }
    EXPECT_EQ(getStringManager(), nullptr);
}

TEST_F(TextTableTest, ShippedTableLoads)
{
    // The game's own data/sys/strings.xml, as the build copies it.
    makeWorld(false);
    m_world->writeData("sys/strings.xml",
                       cTestFolder::readAll(TestSupport::dataSource() + "/sys/strings.xml"));
    start();
    EXPECT_EQ(m_strings->getString(u"IDS_YES"), u"Yes");
    EXPECT_EQ(m_strings->getString(u"IDS_NO"), u"No");
}
