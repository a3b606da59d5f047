// The new-profile screen on the game's layout (data/UI/NewUser.xml) with an
// empty profiles folder: the characters a name takes and the note a refused
// one shows, the OK button's state, and confirming by Enter and by a click.

#include "profile_world.h"
#include "screen_world.h"

using namespace ProfileTest;

namespace
{

class NewProfileScreen : public ScreenWorld
{
public:
    cNewProfile* open() { return openLikeCreator(new cNewProfile()); }
    void pressEnter() { stroke(kEnter); }
    // Keys typed faster than a step: one step reads both Enters.
    void pressEnterTwiceInOneStep()
    {
        m_script->strokeKey(kEnter);
        stroke(kEnter);
    }
    // The button of the screen, or where it stood once the screen went.
    void clickOk() { clickAt(Vector2(400.0f, 420.0f)); }
    void confirmAnna(void (NewProfileScreen::*_confirm)());
};

TEST_F(NewProfileScreen, TheLayoutLoadsAndASecondScreenIsRefused)
{
    cNewProfile* screen = new cNewProfile();
    EXPECT_FALSE(screen->isVisible()) << "its creator shows it";
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_EQ(screen->getOkButton()->getPosition(), Vector2(400.0f, 420.0f));
    EXPECT_FALSE(screen->getOkButton()->isEnabled()) << "the name starts empty";
    EXPECT_EQ(screen->getNameBox()->getPosition(), Vector2(400.0f, 330.0f));
    // The two OK/name children, the note of the name's characters, three
    // background pictures and two texts.
    EXPECT_EQ(screen->getBackViews().size(), 3u);
    EXPECT_EQ(screen->getChildren().size(), 3u + 3u + 2u);
    EXPECT_FALSE(screen->getNameCharsText()->isVisible()) << "until a character is refused";
    EXPECT_EQ(GraphicsTest::errorOf([] { new cNewProfile(); }), "C string: Object already exist.");
    EXPECT_EQ(cNewProfile::instance(), screen);
    delete screen;
    EXPECT_EQ(cNewProfile::instance(), nullptr);
}

TEST_F(NewProfileScreen, OnlyTheNameCharactersEnterAndOkFollowsTheName)
{
    struct sCase
    {
        const char* what;
        std::u16string typed;
        std::u16string name;
        bool ok_enabled;
        // A refused character shows the note of the name's characters.
        bool note;
    };
    const sCase cases[] = {
        {"letters, digits and the hyphen", u"Anna-2", u"Anna-2", true, false},
        {"a space", u"Mia Rose", u"MiaRose", true, true},
        {"an underscore", u"_", u"", false, true},
        {"an accented letter the font has", u"\u00E9", u"", false, true},
        {"the no-break space", u"Ann\u00A0a", u"Anna", true, true},
        {"a letter of another script", u"\u05D0", u"", false, true},
        {"backspace on an empty name", u"\b", u"", false, false},
        {"one letter and backspace", u"x\b", u"", false, false},
        {"one letter", u"x", u"x", true, false},
        {"return and line feed", u"x\r\n", u"x", true, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        cNewProfile* screen = open();
        type(c.typed);
        EXPECT_EQ(screen->getName(), c.name);
        EXPECT_EQ(screen->isNameEmpty(), c.name.empty());
        EXPECT_EQ(screen->getOkButton()->isAbsoluteEnabled(), c.ok_enabled);
        EXPECT_EQ(screen->getNameCharsText()->isAbsoluteVisible(), c.note);
        delete screen;
    }
}

// First start for Anna: the list's two copies, as the store writes them, and
// the creator hears once, also when OK comes again during the fade out.
void NewProfileScreen::confirmAnna(void (NewProfileScreen::*_confirm)())
{
    const std::string list = fileBytes(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Profiles NextID=\"2\" "
        "CurrentUser=\"Anna\" NowPlaying=\"1\" >\n<Profile Name=\"Anna\" ID=\"1\" "
        "/>\n</Profiles>");
    open();
    type(u"Anna");
    (this->*_confirm)();
    (this->*_confirm)();
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"ok"});
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_EQ(profileFile("profiles.xml"), list);
    EXPECT_EQ(profileFile("b_profiles.xml"), list);
    settle();
    EXPECT_EQ(cNewProfile::instance(), nullptr) << "faded out and deleted";
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"ok"});
}

TEST_F(NewProfileScreen, EnterRegistersThePlayerAndCallsBackOnce)
{
    confirmAnna(&NewProfileScreen::pressEnter);
}

TEST_F(NewProfileScreen, TwoEntersOfOneStepRegisterThePlayerAndCallBackOnce)
{
    confirmAnna(&NewProfileScreen::pressEnterTwiceInOneStep);
}

TEST_F(NewProfileScreen, TheOkButtonRegistersThePlayerAndCallsBackOnce)
{
    confirmAnna(&NewProfileScreen::clickOk);
}

TEST_F(NewProfileScreen, AnEmptyNameConfirmsNothingAndNoCallbackIsNeeded)
{
    cNewProfile* screen = open();
    stroke(kEnter);
    type(u"a\b");
    stroke(kEnter);
    EXPECT_EQ(getProfile(), nullptr);
    EXPECT_FALSE(profileFileExists("profiles.xml"));
    EXPECT_TRUE(screen->isAbsoluteEnabled());

    // Without a user-OK callback the screen still registers and fades out.
    screen->setUserOkCallback(nullptr);
    type(u"Bob");
    stroke(kEnter);
    EXPECT_EQ(currentName(), "Bob");
    settle();
    EXPECT_EQ(cNewProfile::instance(), nullptr);
    EXPECT_TRUE(screenCalls().empty());
}

}  // namespace
