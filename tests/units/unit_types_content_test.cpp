// The game's own unit data: every type of Units.xml has its type file, each
// list in it keeps one tag (so the file order holds), every state its levels
// name shows a view state with a selection layer, one type is drawn through a
// prototype, and Units/common.xml and ui/unitprogress.xml are complete.

#include "unit_base_world.h"
#include "units/unit_categories.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;

namespace
{

class UnitTypesContent : public UnitBaseWorld
{
protected:
    // The order unit's trash look takes its picture from the game
    // configuration, which reads the game's Game.xml.
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        world.writeData("Game.xml", sourceData("Game.xml"));
        for (const char* name :
             {"Effects/steam.pyro", "Effects/smoke.pyro", "Textures/Particles/puff.png"})
            world.writeData(name, builtData(name));
    }

    // Whether every child of the node has the tag of the first.
    static bool oneTag(iXML* _node)
    {
        String first;
        iXML* child = nullptr;
        if (!_node->get(0, child, &first))
            return true;
        TAG_LIST same;
        return _node->get(first, same) == _node->getNodeCount();
    }

    // A unit id the factory makes a kind of for the type.
    const char16_t* idFor(const WString& _type)
    {
        if (_type == u"player")
            return u"Player";
        // A staff kind's type is named after the unit id it is made for.
        for (const char16_t* staff : {u"BaristaMan", u"BaristaWoman", u"WaiterMan", u"WaiterWoman"})
            if (_type == staff)
                return staff;
        if (_type == u"courier")
            return u"Courier";
        if (_type == u"musician")
            return u"Musician";
        if (_type == u"walls")
            return u"Walls";
        return u"Unit1";
    }
};

TEST_F(UnitTypesContent, EveryTypeShowsEveryStateItsLevelsName)
{
    iXML* units = document("Units/Units.xml");
    iXML* item = nullptr;
    Int with_prototype = 0;
    for (UInt i = 0; units->get(i, item); ++i)
    {
        const WString type_name = (*item)[u"Name"];
        SCOPED_TRACE(toUTF8(type_name));
        const std::string file = "Units/" + type_name.toString() + ".xml";
        iXML* root = world.resources->getXML(file);
        iXML* list = nullptr;
        ASSERT_TRUE(root->get("UpStatesMatrix", list));
        EXPECT_TRUE(oneTag(list));
        ASSERT_TRUE(root->get("ViewStates", list));
        EXPECT_TRUE(oneTag(list));
        root->release();

        const cUnitTypePtr type = m_config->getUnitType(typeId(type_name.c_str()));
        ASSERT_TRUE(type);
        const Int max_level = type->getUpgradesCount() - 1;
        cGameUnitPtr unit = make(idFor(type_name), type_name.c_str(), 0, max_level);
        ASSERT_EQ(Int(unit->getStateNamesTable().size()), type->getUpgradesCount())
            << "a row for every upgrade level";
        with_prototype += unit->findState(US_PROTOTYPE) ? 1 : 0;
        for (Int level = 0; level <= max_level; ++level)
        {
            unit->setUpgradeLevel(level, US_HIDDEN, true);
            std::vector<eUnitState> states;
            unit->getUnitStates(UInt(level), states);
            EXPECT_FALSE(states.empty());
            for (eUnitState state : states)
            {
                if (state == US_PROTOTYPE)
                    continue;
                SCOPED_TRACE(toUTF8(getUnitStateName(state)) + " at level " +
                             std::to_string(level));
                unit->setState(state);
                EXPECT_TRUE(unit->isVisible());
                ASSERT_TRUE(unit->getSelectionButton()) << "every look has a selection layer";
                EXPECT_TRUE(unit->getSelectionButton()->isSelection());
            }
        }
        const Bool character =
            unit->isCategoryOf(kCategoryStaff) || unit->isCategoryOf(kCategoryClient);
        EXPECT_EQ(unit->getGender() != 0, character) << "characters have a voice";
        release(unit);
    }
    EXPECT_GE(with_prototype, 1) << "one type is drawn through a prototype";
}

TEST_F(UnitTypesContent, TheSharedFilesAreComplete)
{
    iXML* common = document("Units/common.xml");
    iXML* masks = nullptr;
    ASSERT_TRUE(common->get("PersSelectionMasks", masks));
    EXPECT_TRUE(oneTag(masks));
    TAG_LIST matrices;
    ASSERT_GT(masks->get("m", matrices), 0u);
    for (iXML* matrix : matrices)
        EXPECT_TRUE(oneTag(matrix));
    iXML* diagnostics = nullptr;
    EXPECT_TRUE(common->get("Diagnostics", diagnostics));
    cGameUnit::loadSelectionMaskSectorMatrixes();

    // Every mask it names is a picture the build rendered.
    for (Int state = 0; state < US_STATES_COUNT; ++state)
    {
        for (const sSelectionMaskSector& sector :
             cGameUnit::getSelectionMaskSectorMatrix(eUnitState(state)))
        {
            if (!sector.mask.empty())
            {
                EXPECT_TRUE(world.files->isExist(sector.mask)) << sector.mask;
            }
        }
    }

    // The bar's layout is found by its lower-case name.
    iXML* bar = document("ui/unitprogress.xml");
    EXPECT_EQ((*bar)[u"ProgressMaxValue"], WString(u"100"));
}

}  // namespace
