// Controls read their properties from layout elements loaded by the engine's
// XML reader from real files on disk. tests/fixtures/ui/controls.xml is
// written by hand in UTF-8 (its root carries a non-ASCII title);
// controls_utf16.xml is made from it by make_fixtures.sh in the same folder
// (iconv -f UTF-8 -t UTF-16LE behind the bytes FF FE).

#include <cmath>

#include "control_test_support.h"
#include "files/real_file.h"
#include "files/xml.h"
#include "support/test_paths.h"

using namespace ui_test;

namespace
{

// One run of the whole suite: the layout file to read, the text put into the shadow_enable
// setting, and the suffix of the test names.
struct sLayoutParam
{
    const char* file;
    const char* shadow_enable;
    const char* name;
};

class ControlLayout : public ControlWorld, public ::testing::WithParamInterface<sLayoutParam>
{
protected:
    // Passes the parameter on as an attribute, such as shadow_enable="1", among the world's
    // graphics constants.
    void beforeStart() override
    {
        world.constants_graphics = std::string("shadow_enable=\"") + GetParam().shadow_enable + "\"";
    }
    void SetUp() override
    {
        ControlWorld::SetUp();
        // The file object is local and closes when SetUp returns, while m_layout lives on until
        // TearDown, so the elements must be available without it.
        cRealFile file(
            String(TestSupport::fixtures() + "/" KORVANE_UI_FIXTURE_FOLDER "/") + GetParam().file,
            GENERIC_READ, OPEN_EXISTING);
        m_layout = std::make_unique<cXML>(&file);
        // The accented first letter reads the same from both encodings only if the bytes were
        // decoded properly. A failed ASSERT in SetUp also keeps the test body from running on a
        // bad layout.
        ASSERT_EQ((*m_layout)[u"Title"], u"\u00c9cran d'accueil");
    }
    void TearDown() override
    {
        // The layout goes before the world is torn down, the reverse of the order in SetUp.
        m_layout.reset();
        ControlWorld::TearDown();
    }
    iXML* element(const char* _name)
    {
        iXML* node = nullptr;
        // EXPECT_TRUE does not end the test, so after a failed lookup the caller still gets
        // whatever is in node, which starts as null.
        EXPECT_TRUE(m_layout->get(_name, node)) << _name;
        return node;
    }
    // Wrapped in std::string so that the text is compared and not the addresses of two literals.
    bool shadows() const { return std::string(GetParam().shadow_enable) == "1"; }

    std::unique_ptr<cXML> m_layout;
};

TEST_P(ControlLayout, DepthPositionSizeAndAngle)
{
    cControl control(nullptr);
    // A starting depth other than 0 makes both results telling: 7.5 must come from the element,
    // and the later 0 from loading one without a depth.
    control.setDeep(3.0f);
    control.loadXML(element("Deep"));
    EXPECT_EQ(control.getDeep(), 7.5f);
    EXPECT_EQ(control.getPosition().x, 100.0f);
    EXPECT_EQ(control.getPosition().y, 50.0f);
    EXPECT_EQ(control.getSize().x, 20.0f);
    EXPECT_EQ(control.getSize().y, 10.0f);
    EXPECT_EQ(control.getAngle(), 90.0f) << "angles of flat controls stay in degrees";
    EXPECT_TRUE(control.isChanged());

    // Without "deep" the depth becomes 0 whatever it was.
    control.loadXML(element("Plain"));
    EXPECT_EQ(control.getDeep(), 0.0f);
    EXPECT_TRUE(control.isInDrawSet()) << "Visible=\"1\" shows it";
}

// The starting colours differ from the expected ones, so each channel shows where it came from.
// "TintedOnly" keeps the starting alpha 0.75, while "Tinted" replaces it with 0.25. Channels are
// bytes over 255, which is why green is 128 / 255 and not 0.5.
TEST_P(ControlLayout, ColourAndAlpha)
{
    struct sCase
    {
        const char* element;
        DXColor start;
        DXColor expected;
    };
    const sCase cases[] = {
        {"TintedOnly", DXColor(0, 0, 0, 0.75f), DXColor(1.0f, 128 / 255.0f, 0.0f, 0.75f)},
        {"Tinted", DXColor(0, 0, 0, 0.75f), DXColor(1.0f, 128 / 255.0f, 0.0f, 0.25f)},
        {"Argb", DXColor(1, 1, 1, 1),
         DXColor(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 0x80 / 255.0f)},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.element);
        cControl control(nullptr);
        control.setColor(row.start);
        control.loadXML(element(row.element));
        EXPECT_FLOAT_EQ(control.getColor().r, row.expected.r);
        EXPECT_FLOAT_EQ(control.getColor().g, row.expected.g);
        EXPECT_FLOAT_EQ(control.getColor().b, row.expected.b);
        EXPECT_FLOAT_EQ(control.getAlpha(), row.expected.a);
    }
}

TEST_P(ControlLayout, ShadowBitsSurviveOnlyWithShadows)
{
    cControl control(nullptr);
    control.loadXML(element("Shadows"));
    // 0xC020 is 0xC000 + 0x0020. With shadows off the two upper bits are cleared on loading and
    // the remaining bit is left alone.
    EXPECT_EQ(control.getFlags(), shadows() ? 0xC020u : 0x0020u);
}

// Loading always settles the flow. The constructor's 1 only has the bounce bit and moves nothing;
// an element without the attribute turns it into 2, plain forward, and 5 is backward with bounce.
TEST_P(ControlLayout, AnimationFlow)
{
    cControl made(nullptr);
    EXPECT_EQ(made.getAnimFlow(), 1u) << "made in code";
    made.loadXML(element("Plain"));
    EXPECT_EQ(made.getAnimFlow(), 2u) << "loaded without AnimFlow";
    made.loadXML(element("Flowing"));
    EXPECT_EQ(made.getAnimFlow(), 5u);
}

TEST_P(ControlLayout, MeshAnglesAreReadInDegreesAndKeptInRadians)
{
    const Float half_pi = 90.0f * kDegToRad;
    cControl control(nullptr);
    control.loadXML(element("Turned"));
    EXPECT_FLOAT_EQ(control.getYaw(), half_pi);
    EXPECT_FLOAT_EQ(control.getPitch(), 180.0f * kDegToRad);
    EXPECT_EQ(control.getRoll(), 0.0f);
    EXPECT_EQ(control.getAngle(), 90.0f);

    // A node without the angles keeps the radians: they are not converted
    // again, neither on a second load nor in a copy.
    control.loadXML(element("Plain"));
    // Converting 1.5708 once more would give about 0.0274, so a repeated conversion cannot slip
    // through here. The copy below is checked the same way.
    EXPECT_FLOAT_EQ(control.getYaw(), half_pi);
    cControl copy(control);
    copy.loadXML(element("Plain"));
    EXPECT_FLOAT_EQ(copy.getYaw(), half_pi);
    EXPECT_FLOAT_EQ(copy.getPitch(), 180.0f * kDegToRad);
}

// The frame count is held to columns times rows, so a frame index cannot point outside the
// picture. An element that names no grid leaves a single cell and therefore a single frame.
TEST_P(ControlLayout, FrameCountNeverExceedsTheGrid)
{
    cControl grid(nullptr);
    grid.loadXML(element("Grid"));
    EXPECT_EQ(grid.getFramesCount(), 9u);
    EXPECT_EQ(grid.getAnimLength(), 2.0f);
    EXPECT_FALSE(grid.getAnimLoop());

    cControl no_grid(nullptr);
    no_grid.loadXML(element("NoGrid"));
    EXPECT_EQ(no_grid.getFramesCount(), 1u) << "a 1 x 1 grid holds one frame";
}

TEST_P(ControlLayout, AlphaReferenceKeepsItsLowByte)
{
    cControl control(nullptr);
    // Unlike depth and flow, which fall back to a fixed value when the attribute is absent, the
    // alpha reference keeps what it had. A starting 7 makes that visible.
    control.setAlphaRef(Byte(7));
    control.loadXML(element("Plain"));
    EXPECT_EQ(control.getAlphaRef(), 7) << "absent: unchanged";
    control.loadXML(element("Reference"));
    EXPECT_EQ(control.getAlphaRef(), 0xA0);
}

// Each test runs three times, and the lambda ends its name with Utf8, Utf16 or Utf8Shadows.
// GoogleTest needs these suffixes to be unique and free of spaces and punctuation. Shadows are
// switched on for the UTF-8 file only.
INSTANTIATE_TEST_SUITE_P(Encodings, ControlLayout,
                         ::testing::Values(sLayoutParam{"controls.xml", "0", "Utf8"},
                                           sLayoutParam{"controls_utf16.xml", "0", "Utf16"},
                                           sLayoutParam{"controls.xml", "1", "Utf8Shadows"}),
                         [](const ::testing::TestParamInfo<sLayoutParam>& _info)
                         { return std::string(_info.param.name); });

}  // namespace
