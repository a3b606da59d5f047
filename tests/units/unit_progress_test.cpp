// The progress bar and the diagnostics text a unit places over itself (the
// game's ui/unitprogress.xml and the "Diagnostics" of Units/common.xml), and
// the game's named sounds over a catalogue typed by hand
// (tests/fixtures/units/game_sounds.xml, over a WAV made by sox).

#include "units/unit_progress.h"
#include "clients/bubble_aggregator.h"
#include "effects/game_sounds.h"
#include "graphics_world.h"
#include "ui/multiline_text.h"
#include "unit_base_world.h"

using namespace UnitBaseTest;

namespace
{

// Bars and diagnostics texts are child views of the unit, so the tests check both the unit's own
// pointer to them and the children. progressBars counts the bars among the children, which
// getProgressBar cannot tell, since it gives at most one. A bar taken off is counted only after
// cScavenger::freeAll, so that views waiting to be freed do not show up.
class UnitProgress : public UnitBaseWorld
{
protected:
    static Int progressBars(cGameUnit& _unit)
    {
        Int count = 0;
        _unit.forEachChild([&](cView* _child)
                           { count += dynamic_cast<cUnitProgress*>(_child) ? 1 : 0; });
        return count;
    }
};

TEST_F(UnitProgress, ABarOverTheUnitShowsTheValueAndFollowsIt)
{
    cGameUnitPtr machine = make(u"EspressoMachine", u"EspressoMachine");
    machine->setPosition(Vector2(200.0f, 100.0f));
    // Read before any bar exists, to be added to the layout's depth in each row below.
    const Float unit_deep = machine->getDeep();

    struct sRow
    {
        Bool inverse;
        Float value;
        Float stored;
    };
    // An inverse bar stores 100 minus the value, so 30 becomes 70 and 0 becomes 100. The result
    // stays within 0 to 100: 150 gives 100 on a plain bar, and 0 on an inverse one, where 100 -
    // 150 would be -50.
    const sRow rows[] = {
        {true, 30.0f, 70.0f}, {false, 30.0f, 30.0f}, {false, 150.0f, 100.0f},
        {true, 150.0f, 0.0f}, {true, 0.0f, 100.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.inverse) + " " + std::to_string(row.value));
        machine->progressOn(row.inverse);
        cUnitProgress* bar = machine->getProgressBar();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->getParent(), machine.get());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->getMaxValue(), 100.0f);
        // The offset is (0, -70): 100 - 70 = 30 here, and 120 - 70 = 50 after the move further
        // down.
        EXPECT_EQ(bar->getPosition(), Vector2(200.0f, 30.0f))
            << "the unit's place + progress_offset";
        EXPECT_EQ(bar->getDeep(), 40.0f + unit_deep) << "the layout's depth + the unit's";
        machine->setProgressValue(row.value);
        EXPECT_EQ(bar->getCurrentValue(), row.stored);
        machine->progressOff();
        // The unit forgets its bar at once, while the child count is taken after the scavenger has
        // run.
        EXPECT_EQ(machine->getProgressBar(), nullptr);
        cScavenger::freeAll();
        EXPECT_EQ(progressBars(*machine), 0);
    }

    // The value is set before the move, to show that moving the unit shifts the bar and leaves the
    // stored 70 alone.
    machine->progressOn(true);
    machine->setProgressValue(30.0f);
    machine->setPosition(Vector2(250.0f, 120.0f));
    EXPECT_EQ(machine->getProgressBar()->getPosition(), Vector2(250.0f, 50.0f))
        << "it follows the unit";
    EXPECT_EQ(machine->getProgressBar()->getCurrentValue(), 70.0f);
    release(machine);
}

TEST_F(UnitProgress, ASecondBarReplacesTheFirstAndNoBarMeansNothingToDo)
{
    // A device: products have a thermometer of their own.
    cGameUnitPtr machine = make(u"Machine1", u"EspressoMachine");
    // Without a bar both calls must pass quietly, and neither may create one.
    machine->setProgressValue(50.0f);
    machine->progressOff();
    EXPECT_EQ(machine->getProgressBar(), nullptr);

    machine->progressOn(false);
    cUnitProgress* first = machine->getProgressBar();
    machine->progressOn(true);
    cUnitProgress* second = machine->getProgressBar();
    // The addresses are compared before the scavenger runs, and the first bar is not read through
    // its pointer once it has been replaced.
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->isInverse());
    cScavenger::freeAll();
    EXPECT_EQ(progressBars(*machine), 1) << "the first bar is gone, not left over the unit";
    release(machine);
}

TEST_F(UnitProgress, TheDiagnosticsTextIsMadeOnceAndKeepsItsPlace)
{
    cGameUnitPtr player = make(u"Player", u"player");
    // Placed at once (a character's setPosition only sets where it walks).
    player->setDstPosition(Vector2(100.0f, 300.0f));
    // Switching the display on does not create the text; the first setDiagnostics does, and the
    // text then appears because the flag is already set.
    player->showDiagnostics(true);
    EXPECT_EQ(player->getDiagnosticsText(), nullptr) << "nothing to show before a text";

    player->setDiagnostics(u"P=1.5");
    cMultilineText* text = player->getDiagnosticsText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getParent(), player.get());
    EXPECT_TRUE(text->isVisible());
    // The unit's place + the layout's position + diagnostics_offset.
    EXPECT_EQ(text->getPosition(), Vector2(100.0f, 184.0f));
    EXPECT_GE(text->getDeep(), player->getDeep()) << "drawn over the unit";
    EXPECT_EQ(text->getText(), WString(u"P=1.5"));

    player->setDiagnostics(u"P=2");
    // The same text object takes the new words. Its place is checked again because adding the
    // offset a second time would move it up from 184.
    EXPECT_EQ(player->getDiagnosticsText(), text);
    EXPECT_EQ(text->getPosition(), Vector2(100.0f, 184.0f));
    EXPECT_EQ(text->getText(), WString(u"P=2"));
    player->showDiagnostics(false);
    // Hiding keeps the object, so the next showDiagnostics(true) needs no new text.
    EXPECT_FALSE(text->isVisible());
    player->showDiagnostics(true);
    EXPECT_TRUE(text->isVisible());
    player->setDstPosition(Vector2(120.0f, 300.0f));
    // The text follows the unit sideways by 20, with the height 116 above the unit's 300
    // unchanged.
    EXPECT_EQ(text->getPosition(), Vector2(120.0f, 184.0f));

    // The state icon goes to a client's bubbles, over its place; the staff
    // side has none.
    player->updateBabble("UI/coin.png", u"tip");
    ASSERT_TRUE(player->getBubbleAggregator());
    // The player does have an aggregator, so the call reaches it, yet no state icon comes up.
    EXPECT_FALSE(player->getBubbleAggregator()->isStateIconShown());
    cGameUnitPtr guest = make(u"Guest", u"student");
    guest->setDstPosition(Vector2(140.0f, 300.0f));
    // Hidden only while on screen.
    guest->show();
    guest->updateBabble("UI/coin.png", u"tip");
    EXPECT_TRUE(guest->getBubbleAggregator()->isStateIconShown());
    EXPECT_EQ(guest->getBubbleAggregator()->getStateIconPosition(),
              guest->getPosition() + guest->getStateBabbleOffset());
    // An empty icon name is the way to take the state icon off again.
    guest->updateBabble("", u"");
    EXPECT_FALSE(guest->getBubbleAggregator()->isStateIconShown());
    release(guest);
    // A unit that does not walk has no bubbles: nothing happens.
    cGameUnitPtr chair = make(u"Chair1", u"chair");
    chair->updateBabble("icon", u"tip");
    EXPECT_EQ(chair->getBubbleAggregator(), nullptr);
    release(chair);
    release(player);
}

// Adds nothing to the world and only gives the sound cases a suite name of their own. They count
// the entries of m_sounds->played to tell whether a call was really heard.
class GameSounds : public UnitBaseWorld
{
};

TEST_F(GameSounds, ASingleSoundPlaysOncePerSilenceAndAnUnknownIdFails)
{
    // Constructing the catalogue is what makes getGameSounds return it, and destroying it clears
    // that again, so each test owns its catalogue and resets it itself.
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    ASSERT_EQ(getGameSounds(), sounds.get());

    sounds->playSingle("take_unit", 1.0f, 0.0f);
    // The first call starts a silence of 1 second for this id, and the second falls inside it and
    // is dropped.
    sounds->playSingle("take_unit", 1.0f, 0.0f);
    EXPECT_EQ(m_sounds->played.size(), 1u) << "the id padded with blanks is the same sound";
    EXPECT_EQ(sounds->getSilenceTime("take_unit"), 1.0f);
    // A second of steps of 0.01 s, and one more for the rounding of the sum.
    for (Int i = 0; i < 101; ++i)
        step();
    // The steps add up to 1.01 s against a silence of 1 s; the remainder is exactly 0, so it does
    // not run below zero.
    EXPECT_EQ(sounds->getSilenceTime("take_unit"), 0.0f);
    // The silence has a fixed part of 0.5 and a varying part of up to 2.0, so only the range from
    // 0.5 to below 2.5 can be checked. The value drawn is kept to compare after the next call.
    sounds->playSingle("take_unit", 0.5f, 2.0f);
    EXPECT_EQ(m_sounds->played.size(), 2u);
    const Float silence = sounds->getSilenceTime("take_unit");
    EXPECT_GE(silence, 0.5f);
    EXPECT_LT(silence, 2.5f);

    // Playing at once ignores the silence and leaves it as it was.
    sounds->playImmediately("take_unit", false, 0.0f);
    EXPECT_EQ(m_sounds->played.size(), 3u);
    EXPECT_EQ(sounds->getSilenceTime("take_unit"), silence);

    // With both times 0 it plays on every call.
    sounds->playSingle("ok_sound", 0.0f, 0.0f);
    sounds->playSingle("ok_sound", 0.0f, 0.0f);
    // Three sounds before and two more now: a silence of 0 holds nothing back.
    EXPECT_EQ(m_sounds->played.size(), 5u);

    const std::string single =
        GraphicsTest::errorOf([&] { sounds->playSingle("nope", 1.0f, 0.0f); });
    // rfind from position 0 tests that the message starts with this text; whatever follows it is
    // not compared.
    EXPECT_EQ(single.rfind("cGameSounds::playSingle(): unknown sound id: nope", 0), 0u) << single;
    const std::string at_once =
        GraphicsTest::errorOf([&] { sounds->playImmediately("nope", false, 0.0f); });
    EXPECT_EQ(at_once.rfind("Unknown sound id: nope", 0), 0u) << at_once;
    // The two failed calls added no sound.
    EXPECT_EQ(m_sounds->played.size(), 5u);
    sounds->switchToMenuMusic();
    sounds.reset();
}

TEST_F(GameSounds, ASecondCatalogueOrARepeatedIdIsRefused)
{
    auto sounds = std::make_unique<cGameSounds>();
    // The refusal comes from the constructor while the first catalogue is still alive.
    const std::string again = GraphicsTest::errorOf([] { cGameSounds other; });
    EXPECT_NE(again.find("Object already exist."), std::string::npos) << again;
    // The first catalogue must go before the next part, or the new one would fail for already
    // existing and never reach the repeated id.
    sounds.reset();

    const std::string text =
        "<G><Sounds><a id=\"x\" path=\"Sounds/tone.wav\"/><a id=\"x\" path=\"Sounds/tone.wav\"/>"
        "</Sounds></G>";
    cXML twice(text.c_str(), Int(text.size()));
    const std::string error = GraphicsTest::errorOf([&] { cGameSounds repeated(&twice); });
    EXPECT_EQ(error.rfind("cGameSounds::loadXML(): duplicated sound id: x", 0), 0u) << error;
    // When a constructor throws, the destructor of that class does not run, so this checks that
    // the failed catalogue is not left behind as the current one.
    EXPECT_EQ(getGameSounds(), nullptr);
}

}  // namespace
