// Documents loaded by file name through the file manager, the resource
// manager's document cache, includes of other files and the binary form
// written by name. Every test builds a data folder in a temporary folder and
// points XDG_DATA_HOME at another one, so the writable folder is its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/log.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "files/xml_copy_forecast.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "xml_test_support.h"

using namespace Engine;
using namespace xml_test;
namespace fs = std::filesystem;

namespace
{

const char* const kAppDirectory = "korvane_xml_test";

std::string firstLine(const std::string& _text)
{
    return _text.substr(0, _text.find('\n'));
}

class XmlFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korvane-xml-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The refused files' errors are logged: into this test's folder, not
        // the working folder of the build.
        cLog::setFolder(m_root.string());
        ::setenv("XDG_DATA_HOME", (m_root / "xdg").c_str(), 1);
        writeData("sys/constants.xml", std::string("<constants><game app_directory=\"") +
                                           kAppDirectory + "\"/></constants>");
    }

    void TearDown() override
    {
        m_resources.reset();
        m_files.reset();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // The file manager indexes what lies on the disk when it starts.
    void start(Bool _with_resources = true)
    {
        m_files = std::make_unique<cFileManager>(m_context, fromUTF8(m_root.string() + "/"), "pack",
                                                 nullptr);
        if (_with_resources)
            m_resources = std::make_unique<cResourceManager>();
    }

    static void writeFile(const fs::path& _path, const std::string& _bytes)
    {
        fs::create_directories(_path.parent_path());
        std::ofstream(_path, std::ios::binary) << _bytes;
    }
    void writeData(const std::string& _name, const std::string& _bytes)
    {
        writeFile(m_root / "Data" / _name, _bytes);
    }
    fs::path commonPath(const std::string& _name) const
    {
        return m_root / "xdg" / kAppDirectory / _name;
    }
    void writeCommon(const std::string& _name, const std::string& _bytes)
    {
        writeFile(commonPath(_name), _bytes);
    }
    static std::string readFile(const fs::path& _path)
    {
        std::ifstream in(_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_root;
    sContext m_context;
    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
};

}  // namespace

TEST_F(XmlFiles, LoadsByNameInAnyLetterCase)
{
    writeData("UI/Menu.xml", "<menu title=\"Main\"><button/></menu>");
    start();
    cXML doc("ui/MENU.xml");
    EXPECT_EQ(attr(doc, u"title"), u"Main");
    EXPECT_EQ(doc.getNodeCount("button"), 1u);
}

TEST_F(XmlFiles, ParseErrorNamesTheFileAndKeepsADataFolderFile)
{
    writeData("ui/bad.xml", "<a>\n  <b>\n  </c>\n</a>");
    start();
    std::string thrown = errorOf([] { cXML doc("UI/bad.xml"); });
    EXPECT_EQ(thrown,
              "mismatched tag line 3 char 4 filename: UI/bad.xml\n"
              "cXML::cXML(const String &_filename)");
    EXPECT_TRUE(fs::exists(m_root / "Data/ui/bad.xml"));
}

TEST_F(XmlFiles, EmptyFileFailsSayingItIsEmpty)
{
    writeData("empty.xml", "");
    start();
    std::string thrown = errorOf([] { cXML doc("empty.xml"); });
    EXPECT_EQ(firstLine(thrown), "The file is empty. filename: empty.xml");
}

TEST_F(XmlFiles, MissingNameRaisesTheFileManagersMessage)
{
    start();
    std::string thrown = errorOf([] { cXML doc("nowhere.xml"); });
    EXPECT_EQ(firstLine(thrown), "File \"nowhere.xml\" not found.");
    EXPECT_NE(thrown.find("\ncXML::cXML(const String &_filename)"), std::string::npos);
}

TEST_F(XmlFiles, DamagedWritableCopyIsKeptAsideAndTheDataCopyRead)
{
    writeData("sys/settings.xml", "<settings><sound volume=\"5\"/></settings>");
    // Damaged mid-write: the elements before the damage must not survive into
    // the document read from the data folder.
    const std::string damaged = "<settings broken=\"1\"><stale/><sound volume=\"9\"";
    writeCommon("sys/settings.xml", damaged);
    // An older damaged copy gives way to the newer one.
    writeCommon("sys/settings.xml.damaged", "older");
    start();
    ASSERT_TRUE(m_files->isCommonExist("sys/settings.xml"));

    cXML doc("sys/settings.xml");
    EXPECT_FALSE(fs::exists(commonPath("sys/settings.xml")));
    EXPECT_EQ(readFile(commonPath("sys/settings.xml.damaged")), damaged);
    EXPECT_EQ(attr(*child(doc, "sound"), u"volume"), u"5");
    EXPECT_EQ(doc.getChildCount(), 1u);
    EXPECT_EQ(doc.getAttributeCount(), 0u);
    EXPECT_FALSE(m_files->isCommonExist("sys/settings.xml"));
    EXPECT_TRUE(m_files->isCommonExist("sys/settings.xml.damaged"));
}

// With no copy under the damaged one the parse error is the answer (not a
// missing file), and the bytes stay: renamed aside, or under their own name
// when the rename is refused (here a folder holds the name it would take).
TEST_F(XmlFiles, DamagedWritableCopyWithoutOtherCopy)
{
    const std::string damaged = "<profile>\n<oops></profile>";
    writeCommon("profiles/p1.xml", damaged);
    writeCommon("profiles/p2.xml", damaged);
    fs::create_directories(commonPath("profiles/p2.xml.damaged"));
    start();

    EXPECT_EQ(firstLine(errorOf([] { cXML doc("profiles/p1.xml"); })),
              "mismatched tag line 2 char 8 filename: profiles/p1.xml");
    EXPECT_FALSE(fs::exists(commonPath("profiles/p1.xml")));
    EXPECT_EQ(readFile(commonPath("profiles/p1.xml.damaged")), damaged);
    EXPECT_FALSE(m_files->isExist("profiles/p1.xml"));

    EXPECT_EQ(firstLine(errorOf([] { cXML doc("profiles/p2.xml"); })),
              "mismatched tag line 2 char 8 filename: profiles/p2.xml");
    EXPECT_EQ(readFile(commonPath("profiles/p2.xml")), damaged);
    EXPECT_TRUE(m_files->isCommonExist("profiles/p2.xml"));
}

TEST_F(XmlFiles, BinaryWrittenByNameIsReadBackByName)
{
    writeData("ui/layout.xml",
              "<layout w=\"800\"><item k=\"2\">b</item><item k=\"1\">a</item><back/></layout>");
    start();
    cXML text("ui/layout.xml");
    ASSERT_TRUE(text.writeBinary("cache/layout.bin"));
    const fs::path written = commonPath("cache/layout.bin");
    ASSERT_TRUE(fs::exists(written));

    std::ifstream in(written, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], '>');

    cXML binary("cache/layout.bin");
    EXPECT_EQ(attr(binary, u"w"), u"800");
    TAG_LIST items;
    binary.get("item", items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ((*items[0])[u"k"], u"2");
    EXPECT_EQ(items[1]->getValueWString(), u"a");
}

TEST_F(XmlFiles, CacheHandsOutOneDocumentPerPath)
{
    writeData("UI/Menu.xml", "<menu/>");
    start();
    iXML* first = m_resources->getXML("UI/Menu.xml");
    iXML* second = m_resources->getXML("ui/menu.xml");
    ASSERT_EQ(first, second);
    cXML* doc = dynamic_cast<cXML*>(first);
    EXPECT_EQ(doc->getRefCount(), 2);
    EXPECT_EQ(doc->getName(), "ui/menu.xml");
    // Users release after reading; the document stays cached and counted.
    first->release();
    second->release();
    EXPECT_EQ(m_resources->getXML("UI/MENU.XML"), first);
    EXPECT_EQ(doc->getRefCount(), 3);
}

TEST_F(XmlFiles, FailedLoadCachesNothing)
{
    start();
    std::string thrown = errorOf([&] { m_resources->getXML("later.xml"); });
    EXPECT_EQ(thrown,
              "File \"later.xml\" not found.\n"
              "cFileManager::open\n"
              "cXML::cXML(const String &_filename)\n"
              "iXML * cResourceManager::getXML(const String &path)");
    // A file created afterwards through the file manager is found next time.
    std::unique_ptr<iFile> file(m_files->create("later.xml", true));
    const std::string text = "<later/>";
    file->write(text.data(), ULong(text.size()));
    file.reset();
    EXPECT_NE(m_resources->getXML("later.xml"), nullptr);
}

TEST_F(XmlFiles, ForgettingAPathLoadsItAnewAndKeepsTheOldObject)
{
    writeData("profiles.xml", "<profiles count=\"1\"/>");
    start();
    iXML* old_doc = m_resources->getXML("profiles.xml");
    cXML* old_xml = dynamic_cast<cXML*>(old_doc);

    m_resources->releaseResource(String("not/cached.xml"));
    m_resources->releaseResource(String("profiles.xml"));
    EXPECT_EQ(errorOf([&] { old_xml->getName(); }),
              "Unknown resource.\n"
              "const String & cResourceManager::getResourceName(iResourceCPtr const _resource) "
              "const");

    writeData("profiles.xml", "<profiles count=\"2\"/>");
    iXML* new_doc = m_resources->getXML("profiles.xml");
    EXPECT_NE(new_doc, old_doc);
    EXPECT_EQ((*new_doc)[u"count"], u"2");
    // The old document is still readable by whoever held it.
    EXPECT_EQ((*old_doc)[u"count"], u"1");
    // Both go with the manager (the leak check of the test run sees to it).
}

TEST_F(XmlFiles, DeletingACachedDocumentUnregistersIt)
{
    writeData("a.xml", "<a/>");
    start();
    iXML* doc = m_resources->getXML("a.xml");
    delete doc;
    // A new object: the deleted one was taken out of the cache, and the
    // manager's destruction will not free it twice.
    iXML* again = m_resources->getXML("a.xml");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(dynamic_cast<cXML*>(again)->getRefCount(), 1);
}

TEST_F(XmlFiles, IncludeOfAnotherFile)
{
    writeData("ui/base.xml",
              "<base><T><O k=\"o\" Text=\"old\"><Item k=\"1\">one</Item><Item k=\"2\"/>"
              "<Label/></O></T></base>");
    writeData("ui/screen.xml",
              "<screen><P copy=\"ui/base.xml|T/O\" Text=\"new\"><Item k=\"9\"/></P></screen>");
    start();
    // Already cached: the include takes that document and counts one more use.
    iXML* base = m_resources->getXML("ui/base.xml");
    iXML* screen = m_resources->getXML("ui/screen.xml");
    EXPECT_EQ(dynamic_cast<cXML*>(base)->getRefCount(), 2);

    cXML* p = child(*screen, "P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(attr(*p, u"Text"), u"new");
    EXPECT_EQ(attr(*p, u"k"), u"o");
    TAG_LIST items;
    p->get("Item", items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ((*items[0])[u"k"], u"9");
    EXPECT_EQ(items[0]->getValueWString(), u"");
    EXPECT_EQ((*items[1])[u"k"], u"2");
    EXPECT_EQ(p->getNodeCount("Label"), 1u);
}

// A copy from another file holds its own names and attribute texts: it stays
// whole after the document it was copied from is freed, its attributes read
// only then for the first time.
TEST_F(XmlFiles, CopyFromAnotherFileOutlivesThatDocument)
{
    writeData("ui/base.xml",
              "<base><T><Button pos=\"0,0\" picture=\"ui/normal.png\">"
              "<Text font=\"main.fnt\"/></Button></T></base>");
    writeData("ui/screen.xml", "<screen><B copy=\"ui/base.xml|T/Button\" name=\"b\"/></screen>");
    start();
    iXML* screen = m_resources->getXML("ui/screen.xml");
    delete m_resources->getXML("ui/base.xml");

    cXML* b = child(*screen, "B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(attr(*b, u"picture"), u"ui/normal.png");
    EXPECT_EQ(attr(*b, u"name"), u"b");
    iXML* text = nullptr;
    String name;
    ASSERT_TRUE(b->get(0u, text, &name));
    EXPECT_EQ(name, "Text");
    EXPECT_EQ((*text)[u"font"], u"main.fnt");
}

TEST_F(XmlFiles, CopyOnTheRootFillsTheDocument)
{
    writeData("units/common.xml", "<c><Unit speed=\"1\"><Anim n=\"a\"/><Anim n=\"b\"/></Unit></c>");
    writeData("units/waiter.xml",
              "<waiter copy=\"units/common.xml|Unit\" name=\"w\"><Anim n=\"A\"/></waiter>");
    start();
    cXML doc("units/waiter.xml");
    EXPECT_EQ(attr(doc, u"speed"), u"1");
    EXPECT_EQ(attr(doc, u"name"), u"w");
    TAG_LIST anims;
    doc.get("Anim", anims);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ((*anims[0])[u"n"], u"A");
    EXPECT_EQ((*anims[1])[u"n"], u"b");
}

TEST_F(XmlFiles, IncludeThatCannotLoadFailsTheIncludingDocument)
{
    writeData("ui/broken.xml", "<b><x></b>");
    writeData("ui/uses_missing.xml", "<s><P copy=\"ui/missing.xml|T\"/></s>");
    writeData("ui/uses_broken.xml", "<s><P copy=\"ui/broken.xml|x\"/></s>");
    start();

    std::string missing = errorOf([&] { m_resources->getXML("ui/uses_missing.xml"); });
    EXPECT_EQ(firstLine(missing), "File \"ui/missing.xml\" not found.");
    // The error passed out of the parse of the including document, through
    // the callback, with no file name of that document added.
    EXPECT_NE(missing.find("\nvoid cXML::onStartElement("), std::string::npos) << missing;
    EXPECT_EQ(missing.find("filename: ui/uses_missing.xml"), std::string::npos) << missing;

    std::string broken = errorOf([&] { m_resources->getXML("ui/uses_broken.xml"); });
    EXPECT_EQ(firstLine(broken), "mismatched tag line 1 char 8 filename: ui/broken.xml");

    // Neither is cached: after a repair the next request loads.
    writeData("ui/broken.xml", "<b><x k=\"fixed\"/></b>");
    m_files.reset();
    m_resources.reset();
    start();
    iXML* doc = m_resources->getXML("ui/uses_broken.xml");
    EXPECT_EQ(attr(*child(*doc, "P"), u"k"), u"fixed");
}

TEST_F(XmlFiles, CircularIncludeIsAnErrorNotAnEndlessLoad)
{
    writeData("a.xml", "<a><X copy=\"b.xml|Y\"/></a>");
    writeData("b.xml", "<b><Y copy=\"a.xml|X\"/></b>");
    writeData("self.xml", "<s><Z copy=\"self.xml|Z\"/></s>");
    start();
    EXPECT_EQ(firstLine(errorOf([&] { m_resources->getXML("a.xml"); })),
              "Circular include of \"a.xml\".");
    EXPECT_EQ(firstLine(errorOf([&] { m_resources->getXML("self.xml"); })),
              "Circular include of \"self.xml\".");
    // The cycle left nothing half-registered.
    writeData("b.xml", "<b><Y k=\"1\"/></b>");
    EXPECT_EQ(attr(*child(*m_resources->getXML("a.xml"), "X"), u"k"), u"1");
}

namespace
{

// Level 0 is one element; each level after it holds two copies of the level
// below, so level n copies 2^n elements: under 2 kB of text for 40 levels.
std::string doublingCopies(int _levels)
{
    std::string text = "<r><L0 k=\"leaf\"/>";
    for (int level = 1; level <= _levels; ++level)
    {
        const std::string below = "L" + std::to_string(level - 1);
        text += "<L" + std::to_string(level) + "><a copy=\"" + below + "\"/><b copy=\"" + below +
                "\"/></L" + std::to_string(level) + ">";
    }
    return text + "</r>";
}

}  // namespace

// Copies and includes together make at most a million nodes in one document
// (or 64 per parsed element, when that is more): past it the load fails with
// the file's name, before any copy is built. Carried in the writable folder,
// such a file is a damaged copy: kept aside, and the data folder's own file
// read instead.
TEST_F(XmlFiles, CopiesThatDoubleAtEveryLevelStopAtTheNodeBudget)
{
    const std::string hostile = doublingCopies(40);
    ASSERT_LT(hostile.size(), 2048u);
    writeData("ui/doubling.xml", hostile);
    // Within the budget the same pattern loads whole: 2^15 - 1 copies of "a".
    writeData("ui/fifteen.xml", doublingCopies(15));
    writeData("sys/settings.xml", "<settings><sound volume=\"5\"/></settings>");
    writeCommon("sys/settings.xml", hostile);
    start();

    EXPECT_EQ(firstLine(errorOf([] { cXML doc("ui/doubling.xml"); })),
              "XML copies make more than 1000000 nodes. filename: ui/doubling.xml");

    cXML fifteen("ui/fifteen.xml");
    TAG_LIST copies;
    EXPECT_EQ(child(fifteen, "L15")->getAll("a", copies), (1u << 15) - 1u);

    cXML settings("sys/settings.xml");
    EXPECT_FALSE(fs::exists(commonPath("sys/settings.xml")));
    EXPECT_EQ(readFile(commonPath("sys/settings.xml.damaged")), hostile);
    EXPECT_EQ(attr(*child(settings, "sound"), u"volume"), u"5");
}

namespace
{

std::size_t countBelow(cXML& _node)
{
    std::size_t count = 0;
    TAG_MAP::iterator entry = _node.getFirst();
    for (UInt i = 0; i < _node.getChildCount(); ++i, ++entry)
        count += 1 + countBelow(*entry->second);
    return count;
}

}  // namespace

// The forecast of the copies sizes includes of other files, overlaid and
// copied again, as the parse builds them, and counts them into the budget:
// 123 includes of a level of 8,190 nodes make 1,007,370 and are refused
// before the first is built.
TEST_F(XmlFiles, IncludesOfOtherFilesCountAsTheParseBuildsThem)
{
    writeData("ui/other.xml", "<o><T><A><B/><B/></A><C><D/></C></T></o>");
    const std::string overlays =
        "<s><P copy=\"ui/other.xml|T\"><A><B remove=\"\"/><E/></A></P>"
        "<Q copy=\"P\"><C remove=\"\"/></Q><R copy=\"ui/other.xml|T/A\"/></s>";
    writeData("ui/overlays.xml", overlays);
    writeData("ui/base.xml", doublingCopies(12));
    std::string includes = "<s>";
    for (int i = 0; i < 123; ++i)
        includes += "<c copy=\"ui/base.xml|L12\"/>";
    writeData("ui/includes.xml", includes + "</s>");
    start();

    const sCopyForecast forecast = forecastCopies(overlays.data(), int(overlays.size()));
    EXPECT_TRUE(forecast.complete);
    cXML* loaded = dynamic_cast<cXML*>(m_resources->getXML("ui/overlays.xml"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(forecast.nodes, countBelow(*loaded));

    EXPECT_EQ(firstLine(errorOf([] { cXML doc("ui/includes.xml"); })),
              "XML copies make more than 1000000 nodes. filename: ui/includes.xml");
}
