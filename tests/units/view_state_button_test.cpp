// The layers of a unit's picture, loaded from the hand-written unit file
// tests/fixtures/units/view_states.xml: their depths and offsets, the
// selection and sections, the effects of a "Pyro" child, the glow that only
// the view state switches, and what they tell the test unit of the mouse.

#include <algorithm>

#include "ui/pyro_effect.h"
#include "view_states_world.h"

using namespace UnitsTest;

namespace
{

class ViewStateButtons : public ViewStatesWorld
{
};

std::vector<cPyroEffect*> effectsOf(cViewStateButton* _layer)
{
    std::vector<cPyroEffect*> effects;
    for (cView* child : _layer->getChildren())
        if (auto* effect = dynamic_cast<cPyroEffect*>(child))
            effects.push_back(effect);
    return effects;
}

TEST_F(ViewStateButtons, DepthAndPositionOffsetsFallBackToTheLayersOwn)
{
    struct sCase
    {
        const char* layer;
        Float deep_offset;
        Float static_deep;
        Vector2 pos_offset;
        // Where the layer stands on a unit at (300, 200), depth 10, and on
        // one at (500, 400), depth 40.
        Float deep_on_first;
        Float deep_on_second;
        Vector2 place_on_first;
    };
    const sCase cases[] = {
        {"DeepOnly", 5.0f, 0.0f, Vector2(0.0f, 0.0f), 15.0f, 45.0f, Vector2(300.0f, 200.0f)},
        {"StaticDeep", 0.0f, 2.0f, Vector2(0.0f, 0.0f), 2.0f, 2.0f, Vector2(300.0f, 200.0f)},
        {"PositionOnly", 1.0f, 0.0f, Vector2(10.0f, 20.0f), 11.0f, 41.0f, Vector2(310.0f, 220.0f)},
        {"BothOffsets", 3.0f, 0.0f, Vector2(-4.0f, 6.0f), 13.0f, 43.0f, Vector2(296.0f, 206.0f)},
    };
    cTestUnit* first = makeUnit(Vector2(300.0f, 200.0f), 10.0f);
    cTestUnit* second = makeUnit(Vector2(500.0f, 400.0f), 40.0f);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.layer);
        cViewStateButton* layer = loadLayer(c.layer);
        EXPECT_FLOAT_EQ(layer->getDeepOffset(), c.deep_offset);
        EXPECT_FLOAT_EQ(layer->getStaticDeep(), c.static_deep);
        EXPECT_EQ(layer->getPosOffset(), c.pos_offset);
        EXPECT_FALSE(layer->getAutoStatePicture());
        EXPECT_FALSE(layer->isVisible());

        // An outside selection is placed the same way, past its own setters.
        layer->setOutsideSelection(true);
        layer->setPositionAndDeepOfOutsideSelection(first);
        EXPECT_FLOAT_EQ(layer->getDeep(), c.deep_on_first);
        EXPECT_EQ(layer->getPosition(), c.place_on_first);
        layer->setPositionAndDeepOfOutsideSelection(second);
        EXPECT_FLOAT_EQ(layer->getDeep(), c.deep_on_second);
        // ... and its own setters leave it where it is.
        const Vector2 kept = layer->getPosition();
        layer->setPosition(Vector2(1.0f, 1.0f));
        layer->setDeep(99.0f);
        EXPECT_EQ(layer->getPosition(), kept);
        EXPECT_FLOAT_EQ(layer->getDeep(), c.deep_on_second);
        delete layer;
    }
    // A unit that takes no depth from its place adds only its fixed depth.
    first->setDeepFromPosition(false);
    first->setFixedDeep(0.5f);
    EXPECT_FLOAT_EQ(cViewStateButton::layerDeep(0.0f, 5.0f, first), 5.5f);
    delete first;
    delete second;
}

TEST_F(ViewStateButtons, ASectionWithoutAnIdFailsToLoad)
{
    auto* layer = new cViewStateButton(nullptr);
    const std::string error =
        GraphicsTest::errorOf([&] { layer->loadXML(layerXml("SectionWithoutId")); });
    EXPECT_EQ(error.rfind("cViewStateButton::loadXML(). There is no 'Id' for 'is_section'", 0), 0u)
        << error;
    EXPECT_NE(error.find("void cViewStateButton::loadXML(iXML* xml_doc)"), std::string::npos);
    delete layer;

    cViewStateButton* both = loadLayer("SelectionSection");
    EXPECT_TRUE(both->isSelection());
    EXPECT_TRUE(both->isSection());
    delete both;
}

TEST_F(ViewStateButtons, APyroChildRunsEachEffectAndUseOffsetMovesThePositionIntoTheOffset)
{
    cViewStateButton* layer = loadLayer("Steaming");
    const std::vector<cPyroEffect*> effects = effectsOf(layer);
    ASSERT_EQ(effects.size(), 2u);
    // Children by element name: Sparkle before Steam.
    EXPECT_EQ(effects[0]->getPyroFileName(), "Effects/sparkle.pyro");
    EXPECT_EQ(effects[1]->getPyroFileName(), "Effects/steam.pyro");
    for (cPyroEffect* effect : effects)
    {
        EXPECT_TRUE(effect->isRunning());
        EXPECT_NE(effect->getEmitter(), nullptr);
    }
    EXPECT_EQ(effects[0]->getPosition(), Vector2(0.0f, 0.0f));
    const Vector3& offset = effects[0]->getPyroData().offset;
    EXPECT_FLOAT_EQ(offset.x, 3.0f);
    EXPECT_FLOAT_EQ(offset.y, 4.0f);
    delete layer;
}

TEST_F(ViewStateButtons, AlphaReachesOnlyALayerWithAPicture)
{
    cViewStateButton* mesh_only = loadLayer("MeshOnly");
    cViewStateButton* pictured = loadLayer("DeepOnly");
    ASSERT_NE(mesh_only->getMesh(), nullptr);
    mesh_only->setAlpha(0.25f);
    pictured->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(mesh_only->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(pictured->getAlpha(), 0.25f);
    delete mesh_only;
    delete pictured;
}

TEST_F(ViewStateButtons, HoverLeavesALoadedLayersPictureAndTellsTheUnit)
{
    cTestUnit* unit = makeUnit(Vector2(300.0f, 200.0f), 10.0f);
    cViewStateButton* selection = loadLayer("Selection");
    cViewStateButton* section = loadLayer("Section");
    cViewStateButton* plain = loadLayer("Plain");
    cViewStateButton* both = loadLayer("SelectionSection");
    for (cViewStateButton* layer : {selection, section, plain, both})
    {
        layer->setPosition(Vector2(300.0f, 200.0f));
        layer->show();
        layer->setParent(unit);
    }
    moveTo(Vector2(300.0f, 200.0f));
    EXPECT_EQ(selection->getState(), BS_HOVER);
    EXPECT_EQ(selection->getPictureName(), "units/pictures/table_top.png")
        << "the hover texture is not shown";
    for (cViewStateButton* layer : {selection, section, plain, both})
        EXPECT_FALSE(glows(layer));
    std::vector<std::string> calls = unit->takeCalls();
    std::sort(calls.begin(), calls.end());
    // The layer that is both a selection and a section acts as a selection.
    EXPECT_EQ(calls, (std::vector<std::string>{"hovered SELECTION", "hovered SELECTION",
                                               "item_hovered cup"}));
    moveTo(Vector2(700.0f, 500.0f));
    calls = unit->takeCalls();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"item_unhovered cup", "unhovered SELECTION",
                                               "unhovered SELECTION"}));

    // Detached, a layer still reacts as a button but tells nobody.
    section->hide();
    section->setParent(nullptr);
    section->show();
    section->enable();
    moveTo(Vector2(300.0f, 200.0f));
    EXPECT_EQ(section->getState(), BS_HOVER);
    calls = unit->takeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "item_hovered cup"), 0);
    delete section;
    delete unit;
}

TEST_F(ViewStateButtons, OnlyTheForcedStatePictureSwitchesTheGlow)
{
    cViewStateButton* layer = loadLayer("Plain");
    cViewStateButton* not_overlayable = loadLayer("NotOverlayable");
    layer->setStatePictureEx(BS_HOVER);
    not_overlayable->setStatePictureEx(BS_HOVER);
    EXPECT_TRUE(glows(layer));
    EXPECT_FALSE(glows(not_overlayable));
    // The force lasts one call: a plain call afterwards changes nothing.
    layer->setStatePicture(BS_NORMAL);
    EXPECT_TRUE(glows(layer));
    layer->setStatePictureEx(BS_NORMAL);
    EXPECT_FALSE(glows(layer));
    // With automatic state pictures on again, every state shows.
    layer->setAutoStatePicture(true);
    layer->setStatePicture(BS_PRESSED);
    EXPECT_TRUE(glows(layer));
    delete layer;
    delete not_overlayable;
}

TEST_F(ViewStateButtons, OfDeepProcessingLayersPressedInOneStepOnlyTheFirstActs)
{
    cTestUnit* first = makeUnit(Vector2(300.0f, 200.0f), 10.0f);
    cTestUnit* second = makeUnit(Vector2(300.0f, 200.0f), 10.0f);
    cViewStateButton* a = loadLayer("DeepSection");
    cViewStateButton* b = loadLayer("DeepSection");
    cViewStateButton* plain_section = loadLayer("Section");
    a->setParent(first);
    b->setParent(second);
    plain_section->setParent(second);
    for (cViewStateButton* layer : {a, b, plain_section})
        layer->show();

    a->clicked();
    b->clicked();
    // A layer that does not take part in deep processing is not locked out.
    plain_section->clicked();
    EXPECT_TRUE(cViewStateButton::isClickLocked());
    EXPECT_EQ(first->takeCalls(), (std::vector<std::string>{"item_clicked cup"}));
    EXPECT_EQ(second->takeCalls(), (std::vector<std::string>{"item_clicked cup"}));
    EXPECT_NE(b->getState(), BS_PRESSED) << "the locked press changed nothing";

    step();
    EXPECT_FALSE(cViewStateButton::isClickLocked());
    b->clicked();
    EXPECT_EQ(second->takeCalls(), (std::vector<std::string>{"item_clicked cup"}));
    a->clicked();
    EXPECT_TRUE(first->takeCalls().empty());
    step();
    step();
    EXPECT_FALSE(cViewStateButton::isClickLocked());
    delete first;
    delete second;
}

TEST_F(ViewStateButtons, ASectionsReleaseFollowsTheTutorialTarget)
{
    cTestUnit* owner = makeUnit(Vector2(300.0f, 200.0f), 10.0f);
    cGameUnitPtr other(new cTestUnit());
    cViewStateButton* section = loadLayer("Section");
    cViewStateButton* selection = loadLayer("Selection");
    for (cViewStateButton* layer : {section, selection})
    {
        layer->setPosition(Vector2(300.0f, 200.0f));
        layer->setParent(owner);
        layer->show();
    }
    // Released over the layers: the button's own reaction unhovers nothing.
    cursor = Vector2(300.0f, 200.0f);

    // The tutorial points at another unit: the section's release is swallowed,
    // the selection's is not.
    cGameUnit::setTutorTarget(other);
    section->unclicked();
    selection->unclicked();
    EXPECT_EQ(owner->takeCalls(), (std::vector<std::string>{"unclicked SELECTION"}));
    EXPECT_EQ(cGameUnit::getTutorTarget(), other);

    // No target: the unit is told.
    cGameUnit::setTutorTarget(cGameUnitPtr());
    section->unclicked();
    EXPECT_EQ(owner->takeCalls(), (std::vector<std::string>{"item_unclicked cup"}));

    // The target is the owner: with no tip shown (index -1, not 9) the target
    // is cleared, then the unit is told.
    cGameUnitPtr held(owner, [](cGameUnit*) {});
    cGameUnit::setTutorTarget(held);
    section->unclicked();
    EXPECT_EQ(owner->takeCalls(), (std::vector<std::string>{"item_unclicked cup"}));
    EXPECT_FALSE(cGameUnit::getTutorTarget());
    held.reset();
    other.reset();
    delete owner;
}

}  // namespace
