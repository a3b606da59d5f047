// The system message on the game's own layout, UI/SystemMessage.xml, with the
// panel, button sheet, font and sounds as the build renders, bakes and
// synthesises them, under scripted input.

#include "dialogs/system_message.h"
#include "../ui/widget_test_support.h"
#include "ui/button.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"

using namespace ui_test;

namespace
{

const Vector2 kOk(400.0f, 360.0f);

void countCalls(void* _count)
{
    ++*static_cast<int*>(_count);
}

void countClicks(cButtonPrototype* _button)
{
    ++*static_cast<int*>(_button->getUserData());
}

class SystemMessages : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/SystemMessage.xml", "UI/dialog.png",    "UI/button.png",   "Fonts/main.fnt",
                "Fonts/main.png",       "Sounds/click.ogg", "Sounds/hover.ogg"};
    }
    cSystemMessage* open(const char16_t* _text)
    {
        auto* message = new cSystemMessage(nullptr);
        message->show();
        message->enable();
        message->setText(_text);
        m_opened = message->getId();
        return message;
    }
    // Whether the view of that id still exists (the view may be gone).
    static bool alive(ViewId _id) { return UI::allViews().containsId(_id); }
    // The message open() made last.
    ViewId m_opened = 0;
};

TEST_F(SystemMessages, TheGameLayoutLoads)
{
    auto* message = new cSystemMessage(nullptr);
    EXPECT_FALSE(message->isVisible()) << "the creator shows it";
    ASSERT_EQ(message->getBackViews().size(), 1u) << "the panel of \"Background\"";
    auto* panel = dynamic_cast<cPicture*>(*message->getBackViews().begin());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPictureName(), "ui/dialog.png");
    EXPECT_TRUE(message->getOkButton()->isEnabled());
    EXPECT_EQ(message->getOkButton()->getText(), u"IDS_OK") << "no text table here";
    EXPECT_TRUE(message->getMsgText()->getWrapText());
    delete message;
}

TEST_F(SystemMessages, TwoClicksOnOkInOneStepRunTheHandlerOnce)
{
    int calls = 0;
    cSystemMessage* message = open(u"Full screen is on.");
    message->setHandler(&countCalls, &calls);
    cursor = kOk;
    for (int i = 0; i < 2; ++i)
    {
        m_script->pressButton(0);
        m_script->releaseButton(0);
    }
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(alive(m_opened));

    // Pressed twice before it is deleted, by hand.
    calls = 0;
    message = open(u"Again.");
    message->setHandler(&countCalls, &calls);
    cSystemMessage::onOkButton(message->getOkButton());
    cSystemMessage::onOkButton(message->getOkButton());
    EXPECT_EQ(calls, 1);
    step();
    EXPECT_FALSE(alive(m_opened));
}

TEST_F(SystemMessages, WithoutAHandlerOkHidesTheMessageAndItGoesAtTheEndOfTheStep)
{
    cSystemMessage* message = open(u"The game is disabled.");
    cSystemMessage::onOkButton(message->getOkButton());
    EXPECT_TRUE(alive(m_opened));
    EXPECT_FALSE(message->isAbsoluteVisible());
    EXPECT_FALSE(message->isEnabled());
    EXPECT_TRUE(message->isClosed());
    step();
    EXPECT_FALSE(alive(m_opened));

    // By mouse as well.
    message = open(u"The game is disabled.");
    moveTo(kOk);
    click();
    EXPECT_FALSE(alive(m_opened));
}

// The notice comes over a screen it knows nothing of, such as the main menu,
// whose "Change player" button lies under its OK: neither the click on OK nor
// a press taken before the notice came reaches that button; once the notice
// is gone, the button takes clicks again.
TEST_F(SystemMessages, ItHoldsThePointerSoTheButtonUnderItsOkTakesNoClick)
{
    int clicks = 0;
    auto* under = new cButtonPrototype(nullptr);
    under->setPosition(Vector2(400.0f, 375.0f));
    under->setSize(Vector2(240.0f, 44.0f));
    under->setUserData(&clicks);
    under->setClickCallback(&countClicks);
    under->show();
    under->enable();
    moveTo(kOk);
    click();
    ASSERT_EQ(clicks, 1) << "the button alone takes the click";

    int closed = 0;
    open(u"The game can't save.")->setHandler(&countCalls, &closed);
    moveTo(kOk);
    EXPECT_NE(under->getState(), BS_HOVER);
    click();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(alive(m_opened));
    EXPECT_EQ(clicks, 1) << "the click on OK also pressed the button under it";
    click();
    EXPECT_EQ(clicks, 2) << "the button stays locked out after the notice";

    // Pressed, then the notice comes before the release.
    press();
    open(u"The game can't save.");
    release();
    EXPECT_EQ(clicks, 2) << "a press from before the notice clicked behind it";
    EXPECT_TRUE(alive(m_opened));
    click();
    EXPECT_FALSE(alive(m_opened));
    EXPECT_EQ(clicks, 2);

    // A notice deleted without its OK lets go as well.
    delete open(u"The game can't save.");
    click();
    EXPECT_EQ(clicks, 3);
    delete under;
}

TEST_F(SystemMessages, ALongTextWrapsOntoSeveralLines)
{
    cSystemMessage* message = open(u"Short.");
    EXPECT_EQ(message->getMsgText()->getLines().size(), 1u);
    message->setText(
        u"The full-screen mode changes when the game starts again: save your "
        u"café and come back in a moment.");
    const std::size_t lines = message->getMsgText()->getLines().size();
    EXPECT_GE(lines, 3u);
    for (cTextLine* line : message->getMsgText()->getLines())
        EXPECT_LE(line->getWidth(), 380.0f);
    delete message;
}

}  // namespace
