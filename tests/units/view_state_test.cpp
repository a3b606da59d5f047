// The view states of the hand-written unit file
// tests/fixtures/units/view_states.xml shown on the test unit: a table drawn
// through its prototype, a table drawn by its own layers, a client wearing a
// skin; the glow rule, and lending a seat's selection to a client.

#include <cstring>
#include <memory>

#include "view_states_world.h"

using namespace UnitsTest;

namespace
{

// These tests build view states from the fixture XML, show them on a recording unit and check
// which layers end up attached, visible, placed or glowing. A typical test stores states in the
// unit's `states` map and calls showState, which binds the prototype once, if there is one, and
// then applies the wanted state to the unit. The map holds bare pointers, while m_states owns the
// states and m_units lists the units to delete. Checks go to the prototype's layers when one is
// bound, and otherwise to the shown state's own layers.
class ViewStates : public ViewStatesWorld
{
protected:
    void TearDown() override
    {
        // The states give their layers up before the unit they are shown on
        // goes, as the unit base deletes them.
        m_states.clear();
        // By now the units' tables still name states that are already freed. The cTestUnit
        // destructor clears m_view_states before the base destructor runs, so the base finds no
        // stale pointer to delete.
        for (cTestUnit* unit : m_units)
            delete unit;
        m_units.clear();
        // The world goes last, since states and units are made inside it and the base also
        // releases the XML the states were read from.
        ViewStatesWorld::TearDown();
    }

    cViewState* state(const char* _name)
    {
        // Each call parses a new state, so loop cases share no layers. The unique_ptr keeps the
        // address fixed when the vector grows, so pointers returned earlier stay valid until
        // TearDown.
        m_states.push_back(std::make_unique<cViewState>(stateXml(_name)));
        return m_states.back().get();
    }
    cTestUnit* unit(eUnitClass _unit_class = 10)
    {
        // Position (300, 200) and depth 10 are the base of the absolute places and depths expected
        // in the tests below.
        m_units.push_back(makeUnit(Vector2(300.0f, 200.0f), 10.0f, _unit_class));
        return m_units.back();
    }

    std::vector<std::unique_ptr<cViewState>> m_states;
    std::vector<cTestUnit*> m_units;
};

TEST_F(ViewStates, AStateIsCopiedOntoThePrototypeLayersOfTheSameProtoId)
{
    cTestUnit* table = unit();
    cViewState* proto = state("TableProto");
    cViewState* idle = state("TableIdle");
    table->states[US_PROTOTYPE] = proto;
    table->states[US_IDLE] = idle;
    // With both states set, showState first attaches the prototype and then applies the idle
    // state, which is the step that copies onto the prototype's layers.
    table->showState(US_IDLE);

    const VIEW_STATE_BUTTONS& layers = proto->getButtons();
    // An assertion rather than an expectation, because the indexing below would read out of bounds
    // with fewer layers.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(proto->getId(), "idle_sound") << "the unit plays the new state's sound";
    EXPECT_EQ(proto->getSelectionButton(), layers[1]);

    struct sExpected
    {
        bool shown;
        const char* picture;
        Vector2 place;
        Float deep;
    };
    // Places are absolute: the first layer lies (1, 2) from the unit's (300, 200), giving (301,
    // 202), and 4 above its depth of 10, giving 14. The middle layer is the one left without a
    // pair, so it must be hidden and detached.
    const sExpected expected[] = {
        {true, "units/pictures/cup.png", Vector2(301.0f, 202.0f), 14.0f},
        {false, "units/pictures/table_top.png", Vector2(), 0.0f},
        {true, "units/pictures/seat_selection.png", Vector2(305.0f, 206.0f), 17.0f},
    };
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE("prototype layer " + std::to_string(i));
        cViewStateButton* layer = layers[i];
        EXPECT_EQ(layer->isVisible(), expected[i].shown);
        EXPECT_EQ(layer->getParent(), expected[i].shown ? table : nullptr);
        EXPECT_EQ(layer->getPictureName(), expected[i].picture);
        // A detached layer's place and depth in the table are only fillers, so they are not
        // compared.
        if (!expected[i].shown)
            continue;
        EXPECT_EQ(layer->getPosition(), expected[i].place);
        EXPECT_FLOAT_EQ(layer->getDeep(), expected[i].deep);
        // Every button state shows the copied picture.
        EXPECT_EQ(layer->getPictureOfState(BS_HOVER), layer->getPicture());
        EXPECT_EQ(layer->getPictureOfState(BS_DISABLED), layer->getPicture());
    }
    EXPECT_FLOAT_EQ(layers[2]->getAnimLength(), 2.5f);
    EXPECT_FALSE(layers[2]->getAnimLoop());
    // The data layers themselves are never seen.
    for (cViewStateButton* data : idle->getButtons())
    {
        EXPECT_FALSE(data->isVisible());
        EXPECT_EQ(data->getParent(), nullptr);
    }
    // The prototype remains the bound state although the idle state was shown last, since its
    // layers are the ones on screen.
    EXPECT_EQ(table->getCurrentViewState(), proto);
}

TEST_F(ViewStates, StatesThePrototypeCannotPairFailWithTheUnitsStateName)
{
    struct sCase
    {
        const char* state;
        eUnitState unit_state;
        const char* error;
    };
    // The quoted names 'idle' and 'work' come from the unit's state. They are neither the
    // fixture's names nor the "test_state_" names that useStates puts in the table.
    const sCase cases[] = {
        {"TableUnpaired", US_IDLE,
         "cViewState::setForUnit(). Mismatch by button ProtoIds in 'idle' state"},
        {"TableFour", US_WORK,
         "cViewState::setForUnit(). Buttons amount in prototype state is less than in 'work' "
         "state"},
        // No layers at all: both checks pass, and every paired layer goes.
        {"TableEmpty", US_IDLE, ""},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        // A new unit for each case, because showState binds the prototype before the shown state
        // can throw. A reused unit would keep the old prototype and skip binding the next one.
        cTestUnit* table = unit();
        cViewState* proto = state("TableProto");
        table->states[US_PROTOTYPE] = proto;
        table->states[c.unit_state] = state(c.state);
        const std::string error = GraphicsTest::errorOf([&] { table->showState(c.unit_state); });
        // Only the start of the message is compared. For the empty expectation this is substr(0,
        // 0) against "", which passes for any text, so the branch below checks separately that no
        // error came.
        EXPECT_EQ(error.substr(0, std::strlen(c.error)), c.error) << error;
        if (!*c.error)
        {
            EXPECT_TRUE(error.empty());
            for (cViewStateButton* layer : proto->getButtons())
                EXPECT_EQ(layer->getParent(), nullptr);
        }
        else
        {
            EXPECT_NE(error.find("void cViewState::setForUnit(cGameUnit* unit, Bool reset_anim)"),
                      std::string::npos);
        }
    }
}

// A constructor that throws gets no destructor call, so the half-loaded state has to drop its own
// layers. It is built as a local because there is never a finished object for m_states to own.
TEST_F(ViewStates, ALayerThatFailsToLoadFailsTheStateAndLeavesNothingBehind)
{
    // The fixture's TearDown finds every view of the half-loaded state gone.
    const std::string error =
        GraphicsTest::errorOf([&] { cViewState broken(stateXml("TableBroken")); });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("cViewStateButton::loadXML(). There is no 'Id' for 'is_section'", 0), 0u)
        << error;
    EXPECT_NE(error.find("cViewState::cViewState(iXML* state_xml)"), std::string::npos);
}

TEST_F(ViewStates, AClientsSkinCoversOnlyTheBodyMeshes)
{
    struct sCase
    {
        const char* what;
        eUnitClass unit_class;
        const char* proto_id_1;
        const char* proto_id_2;
    };
    // Classes 2 and 3 take the skin on the first layer and class 10 keeps the state's picture
    // there. The second layer keeps the state's picture in all three cases.
    const sCase cases[] = {
        {"client", 2, "units/pictures/client_skin_berry.png", "units/pictures/table_shadow.png"},
        {"group member", 3, "units/pictures/client_skin_berry.png",
         "units/pictures/table_shadow.png"},
        {"not a client", 10, "units/pictures/table_shadow.png", "units/pictures/table_shadow.png"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        cTestUnit* client = unit(c.unit_class);
        // Index 2 picks the third entry. The other two are both mint, so a wrong index would show
        // as mint and not pass by chance. The skins are set before showState so that they are
        // known when the pictures are copied.
        client->setSkins(
            {"Units/Pictures/client_skin_mint.png", "Units/Pictures/client_skin_mint.png",
             "Units/Pictures/client_skin_berry.png"},
            2);
        cViewState* proto = state("ClientProto");
        client->states[US_PROTOTYPE] = proto;
        client->states[US_IDLE] = state("ClientIdle");
        client->showState(US_IDLE);
        ASSERT_NE(proto->getButtons()[0]->getMesh(), nullptr);
        EXPECT_EQ(proto->getButtons()[0]->getPictureName(), c.proto_id_1);
        EXPECT_EQ(proto->getButtons()[1]->getPictureName(), c.proto_id_2);
    }
}

TEST_F(ViewStates, TheGlowRule)
{
    struct sCall
    {
        const char* item;  // a layer id, or none
        bool glow;
    };
    struct sCase
    {
        const char* rule;
        std::vector<sCall> calls;
        const char* glowing;       // the layers that show their glow afterwards
        const char* glowing_item;  // the state's glowing layer afterwards
    };
    // Glowing the selection lights "shadow" as well, but the state reports only SELECTION as its
    // glowing layer. For "selection, glow a section", the first call lights shadow and SELECTION,
    // then the second puts both out and leaves cup alone. Unglowing a layer that is not the
    // glowing one changes nothing, while unglowing null clears the selection's glow.
    const sCase cases[] = {
        {"none, glow a layer", {{"shadow", true}}, "shadow", "shadow"},
        {"none, glow the selection", {{"SELECTION", true}}, "shadow SELECTION", "SELECTION"},
        {"none, unglow a layer", {{"shadow", false}}, "", ""},
        {"selection, glow the selection",
         {{"SELECTION", true}, {"SELECTION", true}},
         "shadow SELECTION",
         "SELECTION"},
        {"section, glow the selection",
         {{"cup", true}, {"SELECTION", true}},
         "shadow SELECTION",
         "SELECTION"},
        {"layer, glow a section", {{"shadow", true}, {"cup", true}}, "cup", "cup"},
        {"selection, glow a section", {{"SELECTION", true}, {"cup", true}}, "cup", "cup"},
        {"section, unglow it", {{"cup", true}, {"cup", false}}, "", ""},
        {"selection, unglow it", {{"SELECTION", true}, {"SELECTION", false}}, "", ""},
        {"section, unglow another", {{"cup", true}, {"shadow", false}}, "cup", "cup"},
        {"selection, unglow none", {{"SELECTION", true}, {nullptr, false}}, "", ""},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.rule);
        // The state is never shown on a unit, so the rule is tested on the state alone.
        cViewState* table = state("TableProto");
        for (const sCall& call : c.calls)
            table->setGlow(call.item ? table->getStateItemButton(String(call.item)) : nullptr,
                           call.glow);
        // Ids are joined in layer order, so "shadow SELECTION" also depends on shadow coming
        // before SELECTION in the state.
        std::string glowing;
        for (cViewStateButton* layer : table->getButtons())
            if (glows(layer))
                glowing += (glowing.empty() ? "" : " ") + layer->getButtonId();
        EXPECT_EQ(glowing, c.glowing);
        EXPECT_EQ(table->getGlowingButton() ? table->getGlowingButton()->getButtonId() : "",
                  c.glowing_item);
        // Hiding the state takes every glow away.
        table->hide();
        for (cViewStateButton* layer : table->getButtons())
            EXPECT_FALSE(glows(layer));
        EXPECT_EQ(table->getGlowingButton(), nullptr);
    }
}

TEST_F(ViewStates, OwnLayersReplaceThePreviousStatesLayers)
{
    cTestUnit* table = unit();
    cViewState* loose = state("TableLoose");
    cViewState* empty = state("TableEmpty");
    table->states[US_IDLE] = loose;
    table->states[US_IDLE_BIG_ICON] = empty;
    // Without a prototype, showState binds the shown state itself, so its own layers go onto the
    // unit.
    table->showState(US_IDLE);

    const VIEW_STATE_BUTTONS& layers = loose->getButtons();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(loose->getSelectionButton(), layers[1]) << "the later selection layer";
    EXPECT_EQ(loose->getId(), "loose");
    EXPECT_EQ(loose->getUpgradeEffectId(), 2);
    Vector2 effect_place;
    Float effect_deep = 0.0f;
    loose->getUpgradeEffectPlace(effect_place, effect_deep);
    // The effect's place and depth come back relative, not added to the unit's (300, 200) and 10.
    EXPECT_EQ(effect_place, Vector2(0.0f, -30.0f));
    EXPECT_FLOAT_EQ(effect_deep, 0.5f);
    for (cViewStateButton* layer : layers)
        EXPECT_EQ(layer->getParent(), table);
    // This depth is the unit's 10 plus 2, whereas the static 9 below is taken as it stands, even
    // though it is under the unit's own depth.
    EXPECT_FLOAT_EQ(layers[0]->getDeep(), 12.0f);
    EXPECT_FLOAT_EQ(layers[1]->getDeep(), 9.0f) << "static depth";
    EXPECT_EQ(layers[2]->getPosition(), Vector2(308.0f, 190.0f));
    // Two layers share this id: lookup by id gives the first, while getSelectionButton gives the
    // later one.
    EXPECT_EQ(loose->getStateItemButton(String("SELECTION")), layers[0]) << "the first of two";

    // Sub-buttons with an id go inactive; the state follows the unit's yaw.
    loose->setInactiveSubButtons(true);
    EXPECT_TRUE(layers[2]->isInactive());
    loose->setYaw(1.5f);
    EXPECT_FLOAT_EQ(loose->getYaw(), 1.5f);

    // showState does not touch the old state itself, so removing the loose layers is the work of
    // setForUnit on the empty state.
    table->showState(US_IDLE_BIG_ICON);
    for (cViewStateButton* layer : layers)
    {
        EXPECT_FALSE(layer->isVisible());
        EXPECT_EQ(layer->getParent(), nullptr);
    }
    EXPECT_EQ(table->getCurrentViewState(), empty);
    // The 1.5 was set on the loose state only and does not carry over.
    EXPECT_FLOAT_EQ(empty->getYaw(), 0.0f);
}

TEST_F(ViewStates, ALentSelectionIsTakenBackOnceAndLeftToItsOwner)
{
    cTestUnit* client = unit(2);
    cViewState* loose = state("TableLoose");
    client->states[US_IDLE] = loose;
    client->showState(US_IDLE);
    // A copy, not a reference, since lending the seat adds a fourth entry to the state's list.
    const VIEW_STATE_BUTTONS before = loose->getButtons();
    cViewStateButton* own_selection = loose->getSelectionButton();

    auto* seat = new cViewStateButton(nullptr);
    seat->loadXML(child(nullptr, "SeatSelection"));
    seat->hide();
    // The mark that the layer belongs to someone else, set before the state gets hold of it.
    seat->setOutsideSelection(true);

    loose->connectOutsideSelection(seat);
    EXPECT_EQ(loose->getButtons().size(), 4u);
    EXPECT_EQ(loose->getButtons().back(), seat);
    EXPECT_EQ(loose->getSelectionButton(), seat);
    EXPECT_EQ(seat->getParent(), client);
    EXPECT_TRUE(seat->isVisible());
    loose->setGlow(seat, true);
    EXPECT_TRUE(glows(seat));

    // The second pass takes back when nothing is lent, and must not remove one of the state's own
    // layers instead.
    for (int take_back = 1; take_back <= 2; ++take_back)
    {
        SCOPED_TRACE("take back " + std::to_string(take_back));
        loose->connectOutsideSelection(nullptr);
        EXPECT_EQ(loose->getButtons(), before) << "the state's own layers stay";
        EXPECT_EQ(loose->getSelectionButton(), own_selection);
        EXPECT_EQ(loose->getGlowingButton(), nullptr);
        EXPECT_FALSE(glows(seat));
        EXPECT_FALSE(seat->isVisible());
        EXPECT_EQ(seat->getParent(), nullptr);
        for (cViewStateButton* layer : before)
            EXPECT_EQ(layer->getParent(), client);
    }

    // A state that goes while it holds the seat leaves it to its owner.
    loose->connectOutsideSelection(seat);
    // This destroys the state while the seat is still connected and the client still lives. The
    // reads below and the final delete need the seat to have outlived it.
    m_states.clear();
    cScavenger::freeAll();
    EXPECT_EQ(seat->getParent(), nullptr);
    EXPECT_FALSE(seat->isVisible());
    // The test made the seat with new, and neither m_states nor m_units holds it.
    delete seat;
}

}  // namespace
