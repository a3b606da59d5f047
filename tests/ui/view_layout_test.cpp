// Views read their flags from layout elements loaded by the engine's XML
// reader from real files on disk.
//
// tests/fixtures/ui/views.xml is written by hand in UTF-8 (its root carries a
// non-ASCII title); views_utf16.xml is made from it by make_fixtures.sh in the
// same folder: the declaration is changed to name UTF-16, iconv -f UTF-8
// -t UTF-16LE converts it, and the bytes FF FE are put in front.

#include <string>

#include "base/engine_string.h"
#include "files/i_file.h"
#include "files/real_file.h"
#include "files/xml.h"
#include "support/test_paths.h"
#include "ui_test_support.h"

using namespace ui_test;

namespace
{

class ViewLayout : public ViewTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        cRealFile file(
            String(TestSupport::fixtures() + "/" KORVANE_UI_FIXTURE_FOLDER "/") + GetParam(),
            GENERIC_READ, OPEN_EXISTING);
        m_layout = std::make_unique<cXML>(&file);
        // The document really was decoded, not only parsed.
        ASSERT_EQ((*m_layout)[u"Title"], u"\u00c9cran d'accueil");
    }

    iXML* element(const char* _name)
    {
        iXML* node = nullptr;
        EXPECT_TRUE(m_layout->get(_name, node)) << _name;
        return node;
    }

    std::unique_ptr<cXML> m_layout;
};

TEST_P(ViewLayout, ElementWithoutAttributesGivesAHiddenDisabledView)
{
    // Shown and enabled before: the layout switches both off.
    cRecordingView view("v", nullptr);
    view.show();
    view.enable();
    view.loadXML(element("Bare"));
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(view.isEnabled());
    EXPECT_FALSE(inProcessList(&view));
    EXPECT_FALSE(inAbsoluteList(&view));
    EXPECT_EQ(view.getTranparencySpeed(), 3.3f) << "an absent speed keeps the default";
}

TEST_P(ViewLayout, AllFourAttributesPutTheViewInBothLists)
{
    cRecordingView view("v", nullptr);
    view.loadXML(element("Shown"));
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.isEnabled());
    EXPECT_TRUE(view.isAbsoluteEnableActive());
    EXPECT_TRUE(inProcessList(&view));
    EXPECT_TRUE(inAbsoluteList(&view));
    EXPECT_EQ(view.getTranparencySpeed(), 2.0f);
    EXPECT_EQ(view.getTranparency(), 1.0f);
}

TEST_P(ViewLayout, LayoutNeverSwitchesAbsoluteProcessingOff)
{
    cRecordingView view("v", nullptr);
    view.enable();
    view.absoluteEnable();
    view.loadXML(element("ShownOnly"));
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.isEnabled()) << "no Enable attribute disables";
    EXPECT_TRUE(inAbsoluteList(&view));

    // An empty speed is no value: the speed stays.
    view.setTranparencySpeed(5.0f);
    view.loadXML(element("Disabled"));
    EXPECT_EQ(view.getTranparencySpeed(), 5.0f);
    EXPECT_FALSE(inProcessList(&view));
}

INSTANTIATE_TEST_SUITE_P(Encodings, ViewLayout, ::testing::Values("views.xml", "views_utf16.xml"));

}  // namespace
