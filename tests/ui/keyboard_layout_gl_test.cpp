// The keyboard layout's language as the X server of a test of its own (Xvfb)
// tells it: the test writes the rules names that a layout switcher writes
// onto the root window ("_XKB_RULES_NAMES": rules, model, layouts, variants,
// options, each ended by a zero byte) and asks with the system's source.

#include <string>

#include "../gfx/gl_test_support.h"
#include "platform/input/keyboard_layout.h"

// After the test headers: Xlib's macros (None, Bool) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{

class KeyboardLayoutX : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        s_display = new GfxTest::cVirtualDisplay;
        ASSERT_TRUE(s_display->start(error)) << error;
    }
    static void TearDownTestSuite()
    {
        delete s_display;
        s_display = nullptr;
    }

    void SetUp() override
    {
        Platform::setKeyboardLanguageSource(nullptr);
        m_x = XOpenDisplay(nullptr);
        ASSERT_NE(m_x, nullptr);
    }
    void TearDown() override
    {
        if (m_x)
            XCloseDisplay(m_x);
    }

    void writeRules(const std::string& _layouts)
    {
        const std::string names =
            std::string("evdev") + '\0' + "pc105" + '\0' + _layouts + '\0' + '\0' + '\0';
        const Atom atom = XInternAtom(m_x, "_XKB_RULES_NAMES", False);
        XChangeProperty(m_x, DefaultRootWindow(m_x), atom, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(names.data()), int(names.size()));
        XSync(m_x, False);
    }

    static GfxTest::cVirtualDisplay* s_display;
    Display* m_x = nullptr;
};

GfxTest::cVirtualDisplay* KeyboardLayoutX::s_display = nullptr;

TEST_F(KeyboardLayoutX, TheActiveGroupsLayoutNamesTheLanguage)
{
    // The server's keyboard has one group: the first layout is the active one.
    const std::pair<const char*, std::uint16_t> rows[] = {
        {"il", Platform::LANGUAGE_HEBREW},
        {"il(phonetic),us", Platform::LANGUAGE_HEBREW},
        {"us,il", 0},
        {"", 0},
    };
    for (const auto& [layouts, language] : rows)
    {
        SCOPED_TRACE(layouts);
        writeRules(layouts);
        EXPECT_EQ(Platform::getKeyboardLanguage(), language);
    }
}

TEST_F(KeyboardLayoutX, NoServerKnowsNoLanguage)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    ::setenv("DISPLAY", ":999", 1);
    EXPECT_EQ(Platform::getKeyboardLanguage(), 0);
    ::setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
