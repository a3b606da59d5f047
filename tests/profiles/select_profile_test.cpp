// The profile selection screen on the game's layout (data/UI/SelectUser.xml)
// as the main menu opens it (exit button hidden, layout loaded) or as the
// start-up opens it (exit button shown): the buttons the typed name offers,
// the note a refused character shows, the limit of 15 names, picking from
// the list, Escape, and deleting a player through the yes/no question.
// Without a text table the captions are the layout's keys.

#include "profile_world.h"
#include "screen_world.h"
#include "ui/letter.h"

using namespace ProfileTest;

namespace
{

const std::u16string kOkText = u"IDS_OK";
const std::u16string kNewText = u"IDS_PROFILE_CREATE";

// Item i of the list's window of seven rows.
Vector2 row(int _i)
{
    return Vector2(590.0f, 203.0f + 44.0f * Float(_i));
}

class SelectProfileScreen : public ScreenWorld
{
protected:
    cSelectProfile* open(Bool _hide_exit = true)
    {
        auto* screen = openLikeCreator(new cSelectProfile(_hide_exit, true));
        screen->setUserCancelCallback(&userCancel);
        return screen;
    }
    cSelectProfile* screen() const { return cSelectProfile::instance(); }

    // What the screen offers, as a player sees it.
    std::string offer() const
    {
        const cSelectProfile* s = screen();
        const auto state = [](const char* _name, const cView* _view)
        {
            if (!_view->isAbsoluteVisible())
                return std::string();
            return std::string(" ") + _name + (_view->isAbsoluteEnabled() ? "" : "(off)");
        };
        const std::u16string& ok_label = s->getOkButton()->getText();
        const std::string ok = ok_label == kOkText    ? "ok"
                               : ok_label == kNewText ? "new"
                                                      : toUTF8(ok_label);
        return "[" + toUTF8(s->getNameBox()->getText()) + "]" +
               state(ok.c_str(), s->getOkButton()) + state("delete", s->getDeleteButton()) +
               state("cancel", s->getCancelButton()) + state("exit", s->getExitButton());
    }
    void eraseName()
    {
        const std::size_t length = screen()->getNameBox()->getText().size();
        type(std::u16string(length, u'\b'));
    }
    cYesNo* question() const
    {
        cYesNo* found = nullptr;
        for (cView* view : UI::allViews())
            if (auto* widget = dynamic_cast<cYesNo*>(view); widget && widget->isAbsoluteVisible())
                found = widget;
        return found;
    }
    void deleteNamed(const std::u16string& _name, std::uint8_t _answer)
    {
        eraseName();
        type(_name);
        clickAt(centreOf(screen()->getDeleteButton()));
        ASSERT_NE(question(), nullptr);
        EXPECT_FALSE(screen()->isAbsoluteVisible());
        showFrame();
        stroke(_answer);
        settle();
    }
    void typeNewNameWith(int _players);
};

TEST_F(SelectProfileScreen, OpensWithThePlayersAndTheCurrentNameSelected)
{
    makePlayers({u"Bob", u"Anna"});
    cSelectProfile* s = open();
    EXPECT_EQ(itemsOf(s->getUserList()), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(offer(), "[Anna] ok delete");
    EXPECT_EQ(s->getOkText(), kOkText);
    EXPECT_EQ(s->getNewText(), kNewText);
    EXPECT_EQ(s->getConfirmText(), u"IDS_PROFILE_DELETE_QUESTION");
    EXPECT_EQ(GraphicsTest::errorOf([] { new cSelectProfile(true, false); }),
              "C string: Object already exist.");
}

// As the game opens the selection screen when a new player is confirmed.
void openSelectionAfterNewPlayer()
{
    auto* screen = new cSelectProfile(false, true);
    screen->hide();
    screen->showTransparently();
    screen->enable();
}

// The first player's name typed and confirmed on the new-profile screen: the
// selection screen that follows fills the name in while both screens fade.
TEST_F(SelectProfileScreen, TheCaretStandsAfterTheNameOfANewPlayer)
{
    cNewProfile* first = openLikeCreator(new cNewProfile());
    first->setUserOkCallback(&openSelectionAfterNewPlayer);
    type(u"Anna");
    stroke(kEnter);
    settle();
    ASSERT_NE(screen(), nullptr);
    cTextBox* box = screen()->getNameBox();
    ASSERT_EQ(box->getText(), u"Anna");
    const Float width = box->getWidth();
    ASSERT_GT(width, 0.0f);
    const Float caret_x = box->getCaret()->getPosition().x;
    EXPECT_FLOAT_EQ(caret_x, box->getPosition().x + width / 2.0f + box->getCaretWidth() / 2.0f);
    // Every glyph of the name ends before the caret's middle.
    for (const iGraphics::sSprite& glyph : box->getSprites())
        EXPECT_LT(glyph.corners[iGraphics::sSprite::TOP_RIGHT].position.x, caret_x);
}

// Keys typed faster than a step: the step's second Enter finds the screen
// closed and chooses nothing more.
TEST_F(SelectProfileScreen, TwoEntersOfOneStepChooseThePlayerOnce)
{
    makePlayers({u"Anna"});
    open();
    m_script->strokeKey(kEnter);
    stroke(kEnter);
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"ok"});
    EXPECT_EQ(currentName(), "Anna");
    settle();
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(SelectProfileScreen, TheTypedNameChoosesTheButtons)
{
    makePlayers({u"Bob", u"Anna"});
    open();
    struct sStep
    {
        std::u16string typed;
        const char* offer;
    };
    const sStep steps[] = {
        {u"x", "[Annax] new cancel"},
        {u"\b", "[Anna] ok delete"},
        {u" _\u00E9\u00A0", "[Anna] ok delete"},
        {u"\b\b\b\b", "[] new(off) cancel"},
        {u"anna", "[anna] new cancel"},
        {u"\b\b\b\bBob", "[Bob] ok delete"},
    };
    for (const sStep& s : steps)
    {
        SCOPED_TRACE(toUTF8(s.typed));
        type(s.typed);
        EXPECT_EQ(offer(), s.offer);
    }
    EXPECT_EQ(currentName(), "Anna") << "typing chooses nobody";
}

TEST_F(SelectProfileScreen, ARefusedCharacterShowsWhichOnesANameTakesUntilTheNextVisit)
{
    makePlayers({u"Anna"});
    open();
    cTextLine* note = screen()->getNameCharsText();
    EXPECT_EQ(note->getText(), u"IDS_PROFILE_NAME_CHARS") << "the text table's key";
    eraseName();
    type(u"Mia");
    EXPECT_FALSE(note->isAbsoluteVisible());
    type(u" Rose");
    EXPECT_EQ(offer(), "[MiaRose] new cancel");
    EXPECT_TRUE(note->isAbsoluteVisible()) << "the space was refused";
    type(u"\b\b");
    EXPECT_TRUE(note->isAbsoluteVisible()) << "it stays while the screen is open";

    // Shown again, as the main menu's change of player shows it.
    screen()->disable();
    screen()->hide();
    screen()->show();
    screen()->enable();
    EXPECT_FALSE(note->isAbsoluteVisible());
}

// With 15 players a new name is refused by the disabled OK button and by
// Enter alike, and a listed name is still chosen; with 14 it is registered.
void SelectProfileScreen::typeNewNameWith(int _players)
{
    // P10 ... P(9 + _players), P10 made last and so current.
    for (int i = _players - 1; i >= 0; --i)
        makePlayers({toWString("P" + std::to_string(10 + i)).c_str()});
    open();
    ASSERT_EQ(screen()->getUserList()->getItemCount(), UInt(_players));
    type(u"New");
    stroke(kEnter);
    if (_players >= 15)
    {
        EXPECT_EQ(offer(), "[P10New] ok(off) cancel");
        EXPECT_EQ(currentName(), "P10");
        EXPECT_TRUE(screenCalls().empty());
        ASSERT_NE(screen(), nullptr);
        EXPECT_TRUE(screen()->isAbsoluteEnabled());
        type(u"\b\b\b");
        stroke(kEnter);
        EXPECT_EQ(currentName(), "P10");
    }
    else
    {
        EXPECT_EQ(currentName(), "P10New");
    }
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"ok"});
    settle();
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(SelectProfileScreen, FifteenNamesLeaveNoRoomForANewOne)
{
    typeNewNameWith(15);
}

TEST_F(SelectProfileScreen, FourteenNamesTakeOneMore)
{
    typeNewNameWith(14);
}

TEST_F(SelectProfileScreen, EscapeLeavesOnlyThroughAShownExitButton)
{
    makePlayers({u"Bob", u"Anna"});
    open(true);
    stroke(kEscape);
    EXPECT_NE(screen(), nullptr);
    EXPECT_TRUE(screenCalls().empty());
    delete screen();

    open(false);
    EXPECT_EQ(offer(), "[Anna] ok delete exit");
    type(u"x");
    stroke(kEscape);
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"cancel"});
    EXPECT_EQ(currentName(), "Anna") << "leaving chooses nobody";
    settle();
    EXPECT_EQ(screen(), nullptr);
}

// Anna is current; a click on Bob makes Bob current at once, Anna's profile
// saved first, and Cancel after a new name keeps Bob.
TEST_F(SelectProfileScreen, AClickOnTheListChoosesThatPlayerAtOnce)
{
    makePlayers({u"Bob", u"Anna"});
    cProfile::setUIntProperty(u"suggestion", 4);
    open();
    clickAt(row(1));
    EXPECT_EQ(currentName(), "Bob");
    EXPECT_EQ(offer(), "[Bob] ok delete");
    EXPECT_NE(ProfileTest::decodeFile(profileFile("00000002.xml")).find("suggestion"),
              std::string::npos)
        << "Anna (ID 2) was saved";
    type(u"x");
    clickAt(centreOf(screen()->getCancelButton()));
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"cancel"});
    EXPECT_EQ(currentName(), "Bob");
}

TEST_F(SelectProfileScreen, DeletingTheCurrentPlayerMakesTheNextOneCurrent)
{
    makePlayers({u"Bob", u"Anna"});
    getProfile()->save();
    ASSERT_TRUE(profileFileExists("00000002.xml"));
    open();
    deleteNamed(u"Anna", kEnter);
    EXPECT_EQ(currentName(), "Bob");
    EXPECT_EQ(itemsOf(screen()->getUserList()), std::vector<std::string>{"Bob"});
    EXPECT_EQ(offer(), "[Bob] ok delete");
    EXPECT_FALSE(screen()->getCancelButton()->isEnabled());
    EXPECT_FALSE(profileFileExists("00000002.xml"));
    type(u"x");
    EXPECT_EQ(offer(), "[Bobx] new cancel(off)");
    stroke(kEscape);
    EXPECT_NE(screen(), nullptr) << "the exit button is hidden";
}

TEST_F(SelectProfileScreen, TheAnswerNoChangesNothing)
{
    makePlayers({u"Bob", u"Anna"});
    open();
    deleteNamed(u"Bob", kEscape);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(itemsOf(screen()->getUserList()), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_EQ(offer(), "[Anna] ok delete") << "the current name is back";
}

// Bob is current; Carl typed and deleted: Anna, the first name, is current.
TEST_F(SelectProfileScreen, DeletingAnotherPlayerMakesTheFirstNameCurrent)
{
    makePlayers({u"Anna", u"Carl", u"Bob"});
    open();
    deleteNamed(u"Carl", kEnter);
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_EQ(itemsOf(screen()->getUserList()), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(offer(), "[Anna] ok delete");
}

TEST_F(SelectProfileScreen, AfterTheLastPlayerOnlyANewNameLeaves)
{
    makePlayers({u"Anna"});
    open();
    deleteNamed(u"Anna", kEnter);
    EXPECT_EQ(getProfile(), nullptr);
    EXPECT_TRUE(itemsOf(screen()->getUserList()).empty());
    // OK keeps its last state: with an empty name it does nothing.
    EXPECT_EQ(offer(), "[] ok cancel(off)");
    clickAt(centreOf(screen()->getCancelButton()));
    cSelectProfile::onCancelForced(nullptr);
    EXPECT_NE(screen(), nullptr);
    type(u"Zoe");
    clickAt(centreOf(screen()->getOkButton()));
    EXPECT_EQ(currentName(), "Zoe");
    EXPECT_EQ(screenCalls(), std::vector<std::string>{"ok"});
    settle();
    EXPECT_EQ(screen(), nullptr);
}

}  // namespace
