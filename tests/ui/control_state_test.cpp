// A control's state: the references it holds on the real resource manager's
// resources through copying, assigning, loading and destruction; comparison;
// and the cross-fade rules when a control switches its mesh animation. The
// models are the asset fixtures of tests/fixtures/assets (made by Python's
// struct module, see make_fixtures.sh there): quad_skinned.mesh has two
// bones, quad_skinned_3.mesh three, triangle_pn.mesh none, small.anim and
// three_roots.anim three tracks each. The picture is
// tests/fixtures/ui/page_512x256.png (ImageMagick).

#include <map>

#include "control_test_support.h"
#include "graphics/animation.h"
#include "graphics/mesh.h"

using namespace ui_test;

namespace
{

class ControlState : public ControlWorld
{
protected:
    void beforeStart() override
    {
        for (const char* name : {"quad_skinned.mesh", "quad_skinned_3.mesh", "triangle_pn.mesh",
                                 "small.anim", "three_roots.anim"})
            writeFixture("assets", name, std::string("models/") + name);
        writeFixture("ui", "page_512x256.png", "ui/picture.png");
        world.writeData("layout.xml",
                        "<?xml version=\"1.0\"?><L>"
                        "<All Picture=\"ui/picture.png\" Mesh=\"models/quad_skinned.mesh\" "
                        "Animation=\"models/small.anim\" anim_length=\"3\"/>"
                        "<None/>"
                        "<Grid anim_columns=\"2\" anim_rows=\"2\" frames_count=\"12\"/>"
                        "</L>");
    }
    void SetUp() override
    {
        ControlWorld::SetUp();
        picture = world.resources->getTexture("ui/picture.png");
        skinned = world.resources->getMesh("models/quad_skinned.mesh");
        flat = world.resources->getMesh("models/triangle_pn.mesh");
        animation = world.resources->getAnimation("models/small.anim");
    }
    void TearDown() override
    {
        for (iResourcePtr resource : {picture, skinned, flat, animation})
            resource->release();
        ControlWorld::TearDown();
    }
    std::map<std::string, Int> counts() const
    {
        return {{"picture", picture->getRefCount()},
                {"skinned", skinned->getRefCount()},
                {"flat", flat->getRefCount()},
                {"animation", animation->getRefCount()}};
    }
    iXML* element(iXML* _root, const char* _name)
    {
        iXML* node = nullptr;
        EXPECT_TRUE(_root->get(_name, node));
        return node;
    }

    iResourcePtr picture = nullptr;
    iResourcePtr skinned = nullptr;
    iResourcePtr flat = nullptr;
    iResourcePtr animation = nullptr;
};

TEST_F(ControlState, ReferencesComeBackAfterCopiesAssignmentsAndDestruction)
{
    const auto before = counts();
    {
        cState state;
        state.setPicture(picture);
        state.setMesh(skinned);
        state.setAnimation(animation);
        EXPECT_EQ(picture->getRefCount(), before.at("picture") + 1);
        {
            cState copy(state);
            EXPECT_EQ(animation->getRefCount(), before.at("animation") + 2);
            cState other;
            other.setMesh(flat);
            other = copy;
            other = state;
            EXPECT_FALSE(other != state);
            EXPECT_EQ(flat->getRefCount(), before.at("flat"));
        }
        EXPECT_EQ(skinned->getRefCount(), before.at("skinned") + 1);

        auto* control = new cControl(nullptr);
        *static_cast<cState*>(control) = state;
        cControl copy(*control);
        delete control;
    }
    EXPECT_EQ(counts(), before);
}

TEST_F(ControlState, LoadingHoldsExactlyWhatTheNodeNames)
{
    const auto before = counts();
    iXML* root = world.resources->getXML("layout.xml");
    {
        cControl control(nullptr);
        control.setMesh(flat);
        control.loadXML(element(root, "All"));
        EXPECT_EQ(control.getPicture(), picture);
        EXPECT_EQ(control.getMesh(), skinned);
        EXPECT_EQ(control.getAnimation(), animation);
        EXPECT_EQ(control.getAnimLength(), 3.0f);
        EXPECT_EQ(flat->getRefCount(), before.at("flat"));
        EXPECT_EQ(animation->getRefCount(), before.at("animation") + 1);
        // Loading again takes no second reference.
        control.loadXML(element(root, "All"));
        EXPECT_EQ(picture->getRefCount(), before.at("picture") + 1);
        // A node without resources clears them.
        control.loadXML(element(root, "None"));
        EXPECT_EQ(control.getPicture(), nullptr);
        EXPECT_EQ(control.getMesh(), nullptr);
        EXPECT_EQ(control.getAnimation(), nullptr);
        EXPECT_EQ(counts(), before);
        control.loadXML(element(root, "All"));
    }
    root->release();
    EXPECT_EQ(counts(), before);
}

// Loading caps the frame count at the grid; the setters store what they are
// given (the breaking effect cuts a picture into cells and sets all four).
TEST_F(ControlState, TheGridSettersStoreWhatLoadingWouldCap)
{
    iXML* root = world.resources->getXML("layout.xml");
    cState loaded;
    loaded.loadXML(element(root, "Grid"));
    root->release();
    EXPECT_EQ(loaded.getFramesCount(), 4u);

    cState set;
    cState& same = set.setAnimColumns(2).setAnimRows(2).setFramesCount(12).setLength(0.75f);
    EXPECT_EQ(&same, &set);
    EXPECT_EQ(set.getAnimColumns(), 2u);
    EXPECT_EQ(set.getAnimRows(), 2u);
    EXPECT_EQ(set.getFramesCount(), 12u);
    EXPECT_EQ(set.getAnimLength(), 0.75f);
}

// A state whose atlas region the test can move.
class cRegionState : public cState
{
public:
    void moveRegion()
    {
        m_atlas_item.index = 3;
        m_atlas_item.pos = Vector2(8.0f, 8.0f);
    }
};

TEST_F(ControlState, ComparisonIgnoresTheAtlasRegion)
{
    cState a;
    cRegionState b;
    a.setPicture(picture);
    b.setPicture(picture);
    EXPECT_FALSE(a != b);
    b.moveRegion();
    EXPECT_FALSE(a != b);
    // Assignment copies the region all the same.
    a = b;
    EXPECT_EQ(a.getAtlasItem().index, 3);
    b.getAnimLoop() = false;
    EXPECT_TRUE(a != b);
}

// A mesh control switching its animation while cross-fading is on.
TEST_F(ControlState, CrossFadeStartsOnlyWhereThePoseCanBeBlended)
{
    struct sCase
    {
        const char* name;
        bool skinned_mesh;
        bool shown;
    };
    // The skinned quad has two bones and the animation three tracks, so no
    // fade starts; a mesh without bones switches at once, without reading a
    // bone list it does not have.
    const sCase cases[] = {
        {"hidden control", true, false},
        {"bone count differs from the track count", true, true},
        {"mesh without bones", false, true},
    };
    const Int held = animation->getRefCount();
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        auto* control = new cControl(nullptr);
        control->setMesh(row.skinned_mesh ? skinned : flat);
        control->setAnimation(animation);
        control->setIsAniblend(true);
        if (row.shown)
            control->show();
        control->getUnit();
        // Switching to an animation again goes the whole way of a switch.
        control->setAnimation(animation);
        EXPECT_EQ(control->getAnimation(), animation);
        EXPECT_EQ(control->getAniblendTimer(), 0.0f);
        EXPECT_EQ(control->getUnit().blendWeight, 0.0f);
        delete control;
    }
    EXPECT_EQ(animation->getRefCount(), held);
}

// A shown mesh control whose mesh has as many bones as its animations have
// tracks, switched from small.anim to three_roots.anim: the switch starts a
// cross-fade from the old pose, whose weight falls from 1 to 0 over the
// blend time as the logic steps run.
TEST_F(ControlState, ACrossFadeOnAMeshWhoseBonesMatchTheTracksRunsItsBlendTime)
{
    iResourcePtr mesh = world.resources->getMesh("models/quad_skinned_3.mesh");
    iResourcePtr next = world.resources->getAnimation("models/three_roots.anim");
    auto* control = new cControl(nullptr);
    control->setMesh(mesh);
    control->setAnimation(animation);
    control->setIsAniblend(true);
    control->setAnimBlendTime(0.1f);
    control->show();
    control->enable();
    ASSERT_EQ(control->getUnit().mesh->getBones()->size(), 3u);
    // The old animation's pose when the switch comes.
    static_cast<cAnimation*>(animation)->setTime(0.5f, control->getUnit().mesh->getBones(),
                                                 nullptr);
    const std::vector<Matrix4> old_pose = static_cast<cAnimation*>(animation)->getFrames();

    control->setAnimation(next);
    EXPECT_EQ(control->getAnimation(), next);
    EXPECT_FLOAT_EQ(control->getAniblendTimer(), 0.1f);
    EXPECT_EQ(control->getUnit().blendWeight, 1.0f) << "the start shows the old pose alone";
    ASSERT_EQ(control->getUnit().previousPose.size(), 3u);
    for (std::size_t bone = 0; bone < 3; ++bone)
        for (int e = 0; e < 16; ++e)
            EXPECT_FLOAT_EQ(control->getUnit().previousPose[bone].m[e], old_pose[bone].m[e]);

    // Steps of 0.01 s: half-way after 5, over after 10 and staying over.
    std::vector<Float> weights;
    for (int i = 0; i < 12; ++i)
    {
        step();
        weights.push_back(control->getUnit().blendWeight);
    }
    EXPECT_NEAR(weights[0], 0.9f, 1e-4f);
    EXPECT_NEAR(weights[4], 0.5f, 1e-4f) << "the middle";
    for (std::size_t i = 1; i < weights.size(); ++i)
        EXPECT_LE(weights[i], weights[i - 1]) << "step " << i;
    EXPECT_NEAR(weights[9], 0.0f, 1e-4f);
    EXPECT_EQ(weights[11], 0.0f) << "the end: the new animation alone";
    EXPECT_EQ(control->getAniblendTimer(), 0.0f);
    delete control;
    mesh->release();
    next->release();
}

}  // namespace
