// The resource cache: keys, counts, types, forgetting, deleting and the
// device-reset protocol, on real texture files (ImageMagick-made fixtures of
// tests/fixtures/image, see make_fixtures.sh there) and the Null device.

#include <set>

#include "files/xml.h"
#include "graphics/shader.h"
#include "graphics/texture.h"
#include "graphics_world.h"
#include "resources/resource_creators.h"
#include "sound/sound.h"

namespace GraphicsTest
{

namespace
{

// Checks how the resource cache hands out, counts, forgets and deletes its objects. gtest builds
// the fixture anew for each test, so SetUp gives each one a fresh world with two images and an XML
// document in place before the world starts. The tests ask the manager for a resource by path,
// then compare pointers, reference counts and the set of cached keys. A request takes one
// reference and release() gives one back, but an object with no references stays cached until a
// clearing call removes it. Failures are thrown, and errorOf turns them into text that opens with
// the cause and, for the manager's requests, ends with the function that was called.
class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.writeData("Pictures/Cup.png", fixture("image", "png_rgba8.png"));
        world.writeData("Pictures/saucer.tga", fixture("image", "tga_32_top.tga"));
        world.writeData("ui/menu.xml", "<menu/>");
        world.start();
    }

    // Goes through world.resources on each call, so it must not be used once a test has reset that
    // pointer.
    cResourceManager& manager() { return *world.resources; }

    // The cache keys, without the documents of the constants and settings.
    std::set<String> cachedNames()
    {
        std::set<String> names;
        manager().collectResources(names);
        std::set<String> own;
        for (const String& name : names)
        {
            // With position 0, rfind can match only at the very start, so this is a prefix test:
            // "sys/a" is dropped, while "ui/sys/a" would be kept.
            if (name.rfind("sys/", 0) != 0)
                own.insert(name);
        }
        return own;
    }

    cGraphicsWorld world;
};

}  // namespace

TEST_F(ResourceManagerTest, KeysAreLowercasedPathsAndNothingElse)
{
    iResourcePtr upper = manager().getTexture("Pictures/Cup.png");
    iResourcePtr lower = manager().getTexture("pictures/cup.png");
    EXPECT_EQ(upper, lower);
    // Both requests returned the same object and each took its own reference, hence 2.
    EXPECT_EQ(upper->getRefCount(), 2);
    EXPECT_EQ(upper->getName(), "pictures/cup.png");

    // The file manager finds the same file, but the cache key differs.
    iResourcePtr slashed = manager().getTexture("Pictures\\Cup.png");
    // Only the letter case is normalised, not the separator, so the backslash spelling gets a
    // second object with a count of its own.
    EXPECT_NE(slashed, upper);
    EXPECT_EQ(slashed->getRefCount(), 1);
    EXPECT_EQ(slashed->getName(), "pictures\\cup.png");
}

TEST_F(ResourceManagerTest, AnotherTypeOfACachedPathIsRefused)
{
    iResourcePtr texture = manager().getTexture("Pictures/Cup.png");
    // The mixed-case path reaches the texture cached under "pictures/cup.png", so the request
    // fails on the type and not on a missing file.
    const std::string font_error = errorOf([&] { manager().getFont("pictures/CUP.png"); });
    EXPECT_EQ(font_error,
              "Wrong resource type.\n"
              "iResourcePtr cResourceManager::getFont(const String &_path)");
    EXPECT_NE(errorOf([&] { manager().getSound("pictures/cup.png"); }).find("Wrong resource type."),
              std::string::npos);
    EXPECT_NE(errorOf([&] { manager().getXML("pictures/cup.png"); }).find("Wrong resource type."),
              std::string::npos);
    iXML* document = manager().getXML("ui/menu.xml");
    EXPECT_NE(errorOf([&] { manager().getTexture("UI/Menu.xml"); }).find("Wrong resource type."),
              std::string::npos);
    // The count lives in the concrete class, hence the cast. It is still 1 after the refused
    // getTexture, and so is the texture's after three refusals: a request that fails on the type
    // takes no reference.
    EXPECT_EQ(static_cast<cXML*>(document)->getRefCount(), 1);
    EXPECT_EQ(texture->getRefCount(), 1);
}

TEST_F(ResourceManagerTest, AnUnusedResourceStaysCachedAndIsNotReadAgain)
{
    iResourcePtr texture = manager().getTexture("Pictures/Cup.png");
    // The count goes from 1 to 0 and release() reports that with true. The object is not deleted,
    // so the pointer may still be read below.
    EXPECT_TRUE(texture->release());
    EXPECT_EQ(texture->getRefCount(), 0);
    EXPECT_FALSE(texture->isUsed());
    // With the file gone from the disk a load would fail: the cached object
    // comes back without a read.
    world.removeData("Pictures/Cup.png");
    EXPECT_EQ(manager().getTexture("PICTURES/CUP.PNG"), texture);
    EXPECT_EQ(texture->getRefCount(), 1);
}

TEST_F(ResourceManagerTest, AFailedLoadCachesNothingAndTheNextRequestTriesAgain)
{
    const std::string error = errorOf([&] { manager().getTexture("Pictures/Later.png"); });
    // The message carries the lowercased path, because the key is made before the file is looked
    // for.
    EXPECT_EQ(linesOf(error).front(), "File \"pictures/later.png\" not found.");
    EXPECT_EQ(linesOf(error).back(),
              "iResourcePtr cResourceManager::getTexture(const String &path)");
    std::set<String> names;
    manager().collectResources(names);
    EXPECT_EQ(names.count("pictures/later.png"), 0u);

    // Written under the lowercased name, the one the failed request looked for.
    std::unique_ptr<iFile> file(world.files->create("pictures/later.png", true));
    const std::string bytes = fixture("image", "png_rgb8.png");
    file->write(bytes.data(), ULong(bytes.size()));
    // The file object is destroyed before the texture is requested, so the load does not meet a
    // file still open for writing.
    file.reset();
    EXPECT_NE(manager().getTexture("Pictures/Later.png"), nullptr);
}

TEST_F(ResourceManagerTest, ClearUselessDeletesOnlyWhatNobodyHolds)
{
    // Three states are set up: the cup texture falls from 1 to 0, the saucer rises from 1 to 2,
    // and the document falls back to 0.
    iResourcePtr unused = manager().getTexture("Pictures/Cup.png");
    iResourcePtr held = manager().getTexture("Pictures/saucer.tga");
    held->addRef();
    unused->release();
    iXML* document = manager().getXML("ui/menu.xml");
    document->release();

    // From here on the pointer in unused dangles and must not be touched. The document had no
    // references either, yet its key remains, so XML documents are spared by this call.
    manager().clearUseless();
    EXPECT_EQ(cachedNames(), (std::set<String>{"pictures/saucer.tga", "ui/menu.xml"}));
    EXPECT_EQ(held->getRefCount(), 2);
    // The same pointer shows that the document was kept and not parsed again. This request also
    // takes a new reference to it.
    EXPECT_EQ(manager().getXML("UI/menu.xml"), document);

    // Two releases, one for the request and one for addRef, bring the saucer from 2 to 0 before
    // clear() runs.
    held->release();
    held->release();
    manager().clear();
    EXPECT_EQ(cachedNames(), (std::set<String>{"ui/menu.xml"}));
}

TEST_F(ResourceManagerTest, ForgettingAPathKeepsTheObjectForItsHolders)
{
    // Forgetting a path that was never cached is allowed and does nothing; a throw here would fail
    // the test.
    manager().releaseResource(String("pictures/none.png"));
    iResourcePtr old_texture = manager().getTexture("Pictures/Cup.png");
    manager().releaseResource(String("pictures/cup.png"));
    // A resource does not know its own name: getName asks the manager, which has just dropped the
    // key.
    EXPECT_EQ(errorOf([&] { old_texture->getName(); }),
              "Unknown resource.\n"
              "const String & cResourceManager::getResourceName(iResourceCPtr const _resource) "
              "const");
    // The holder can still use it; the next request reads the file anew.
    EXPECT_EQ(static_cast<cTexture*>(old_texture)->getImageSize(), Point2(5, 3));
    iResourcePtr new_texture = manager().getTexture("pictures/cup.png");
    // The old object must still be alive for this comparison. Were it deleted first, the new
    // texture could be given the same address and the test would fail by chance.
    EXPECT_NE(new_texture, old_texture);
    // A forgotten resource that its holder deletes leaves nothing behind.
    delete old_texture;
}

TEST_F(ResourceManagerTest, UnloadUselessResourceGivesOneReferenceBack)
{
    // Nothing is cached yet, so false here means an unknown key, while further down it means that
    // references remain.
    EXPECT_FALSE(manager().unloadUselessResource("pictures/cup.png"));
    iResourcePtr texture = manager().getTexture("Pictures/Cup.png");
    texture->addRef();
    // The key is taken as it is given.
    EXPECT_FALSE(manager().unloadUselessResource("Pictures/Cup.png"));
    // The count runs 2, 1, 0 over these two calls, and only the one that reaches 0 returns true.
    // The refused mixed-case key before them took nothing off. Even at 0 the key stays in the
    // cache, as the last check shows.
    EXPECT_FALSE(manager().unloadUselessResource("pictures/cup.png"));
    EXPECT_TRUE(manager().unloadUselessResource("pictures/cup.png"));
    std::set<String> names;
    manager().collectResources(names);
    EXPECT_EQ(names.count("pictures/cup.png"), 1u);
}

TEST_F(ResourceManagerTest, ResourcesByExtension)
{
    world.addFile("Pictures/LOUD.PNG", fixture("image", "png_rgba8.png"));
    world.addFile("notes.txt", "text");
    world.addFile("README", "text");
    const struct
    {
        const char* path;
        // The key expected in the cache afterwards, or null where the extension has no resource
        // type and the call must leave the cache alone.
        const char* key;
    } cases[] = {
        {"Pictures/LOUD.PNG", "pictures/loud.png"},
        {"ui/menu.xml", "ui/menu.xml"},
        {"notes.txt", nullptr},
        {"README", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        // The manager is shared by all the cases, so keys of earlier ones are still present. A
        // snapshot per case tells whether this call added anything.
        std::set<String> before;
        manager().collectResources(before);
        manager().getResourceByExtension(c.path);
        std::set<String> after;
        manager().collectResources(after);
        if (c.key)
        {
            EXPECT_EQ(after.count(c.key), 1u);
        }
        else
        {
            EXPECT_EQ(after, before);
        }
    }

    const struct
    {
        const char* ext;
        eResourceType type;
    } types[] = {
        {"dds", RT_TEXTURE},    {"jng", RT_TEXTURE}, {"png", RT_TEXTURE}, {"jpg", RT_TEXTURE},
        {"tga", RT_TEXTURE},    {"bmp", RT_TEXTURE}, {"xml", RT_XML},     {"fnt", RT_FONT},
        {"vsh", RT_SHADER},     {"ogg", RT_SOUND},   {"wav", RT_SOUND},   {"mesh", RT_MESH},
        {"anim", RT_ANIMATION}, {"PNG", RT_NONE},    {"jpeg", RT_NONE},   {"", RT_NONE}};
    // The lookup itself is case-sensitive: "PNG" gives RT_NONE. LOUD.PNG loads above all the same,
    // so getResourceByExtension lowercases the path before it asks for the type.
    for (const auto& t : types)
        EXPECT_EQ(cResourceManager::getTypeByExtension(t.ext), t.type) << t.ext;
}

TEST_F(ResourceManagerTest, RefreshReadsEveryTextureFromItsFileAgain)
{
    cTexture* texture = static_cast<cTexture*>(manager().getTexture("Pictures/Cup.png"));
    EXPECT_EQ(texture->getImageSize(), Point2(5, 3));
    // The same name now holds another picture.
    world.writeData("Pictures/Cup.png", fixture("image", "jpeg_baseline.jpg"));
    // The object is kept and refilled, so pointers held elsewhere stay valid while the size goes
    // from 5 x 3 to 16 x 16. JPEG bytes under a .png name load as well, so the format is not taken
    // from the extension.
    manager().refresh();
    EXPECT_EQ(texture->getImageSize(), Point2(16, 16));
    EXPECT_NE(texture->getTexture(), nullptr);

    world.removeData("Pictures/Cup.png");
    // An error in one texture's update leaves refresh() as an exception, with both functions named
    // in the trace.
    const std::string error = errorOf([&] { manager().refresh(); });
    EXPECT_NE(error.find("void cTexture::update()"), std::string::npos) << error;
    EXPECT_EQ(linesOf(error).back(), "void cResourceManager::refresh()");
}

TEST_F(ResourceManagerTest, AResetRoundTripRebuildsTexturesAndShaders)
{
    world.addFile("shaders/blank.vsh", fixture("graphics", "blank.vsh"));
    cTexture* texture = static_cast<cTexture*>(manager().getTexture("Pictures/Cup.png"));
    cShader* shader = static_cast<cShader*>(manager().getShader("Shaders/Blank.vsh"));
    ASSERT_NE(shader->getShader(), 0u);
    // A document has no device object, so its presence checks that both reset steps get past such
    // a resource.
    manager().getXML("ui/menu.xml");

    // The device objects are given up here but the resources live on, so the same texture and
    // shader pointers are checked before and after restoreGraphics().
    manager().preResetGraphics();
    EXPECT_EQ(texture->getTexture(), nullptr);
    EXPECT_EQ(shader->getShader(), 0u);
    manager().restoreGraphics();
    EXPECT_NE(texture->getTexture(), nullptr);
    EXPECT_NE(shader->getShader(), 0u);
    EXPECT_EQ(texture->getImageSize(), Point2(5, 3));
}

TEST_F(ResourceManagerTest, SoundsWithoutASoundManagerAreSilentAndDeletedTogether)
{
    world.addFile("Sounds/click.ogg", fixture("sound", "loop_mono.ogg"));
    world.addFile("Sounds/chime.wav", fixture("sound", "tone_mono16.wav"));
    cSound* click = static_cast<cSound*>(manager().getSound("Sounds/Click.ogg"));
    cSound* chime = static_cast<cSound*>(manager().getSound("sounds/chime.wav"));
    EXPECT_EQ(click->getSoundId(), 0);
    EXPECT_EQ(chime->getType(), RT_SOUND);
    // A resource of another type, there to show that the call below leaves it cached.
    manager().getTexture("Pictures/Cup.png");

    // Both sounds still have a reference from their request and are deleted regardless, so click
    // and chime dangle afterwards.
    manager().deleteAllSoundResource();
    EXPECT_EQ(cachedNames(), (std::set<String>{"pictures/cup.png"}));
}

// The manager makes graphics and sound resources only through the creators
// their areas register: a registered one is asked once per key, and a type
// with none fails clearly and caches nothing.
TEST_F(ResourceManagerTest, NewResourcesComeFromTheCreatorRegisteredForTheirType)
{
    // Being static, the counter can be used by the lambda without a capture. It also keeps its
    // value if the test is repeated in one process, hence the reset on the next line.
    static int s_made = 0;
    s_made = 0;
    world.addFile("Sounds/click.ogg", fixture("sound", "loop_mono.ogg"));
    registerResourceCreator(RT_SOUND,
                            [](const String& _key) -> iResourcePtr
                            {
                                ++s_made;
                                return new cSound(_key);
                            });
    iResourcePtr first = manager().getSound("Sounds/Click.ogg");
    iResourcePtr again = manager().getSound("sounds/click.ogg");
    EXPECT_EQ(first, again);
    EXPECT_EQ(s_made, 1);

    registerResourceCreator(RT_SOUND, nullptr);
    // This test never adds Sounds/chime.wav, so the message shows that the missing creator is
    // noticed before the file is missed.
    EXPECT_EQ(errorOf([&] { manager().getSound("Sounds/chime.wav"); }),
              "No creator is registered for the resource type.\n"
              "iResourcePtr cResourceManager::getSound(const String &_path)");
    EXPECT_EQ(cachedNames(), (std::set<String>{"sounds/click.ogg"}));
    // Cached resources are still handed out without a creator.
    EXPECT_EQ(manager().getSound("sounds/click.ogg"), first);
    // Creators are registered through a free function and not on this manager, so the usual ones
    // are put back for the tests that follow.
    registerSoundResources();
}

TEST_F(ResourceManagerTest, DestroyingTheManagerDeletesResourcesStillHeld)
{
    iResourcePtr texture = manager().getTexture("Pictures/Cup.png");
    texture->addRef();
    manager().getXML("ui/menu.xml");
    // Forgetting drops the key, but the manager goes on tracking the object. The texture has two
    // references at this point.
    manager().releaseResource(String("pictures/cup.png"));
    // The graphics object holds nothing of the cache here; the manager goes
    // and takes the forgotten texture and the document with it (the leak
    // check of the test run sees to that).
    world.graphics.reset();
    world.resources.reset();
    EXPECT_EQ(getResourceManager(), nullptr);
}

TEST_F(ResourceManagerTest, AResourceDeletedAfterTheManagerDoesNotCallBack)
{
    // The objects built on top of the cache go first and the manager last, the order to keep when
    // taking a world apart by hand.
    world.graphics.reset();
    world.settings.reset();
    world.constants.reset();
    world.resources.reset();
    // A resource of its own, made while no manager exists.
    cTexture* orphan = new cTexture(static_cast<Platform::iGfxTexture*>(nullptr));
    EXPECT_EQ(errorOf([&] { orphan->getName(); }), "C string: Unknown resource.");
    // The destructor has to cope with there being no manager to report to.
    delete orphan;
}

TEST_F(ResourceManagerTest, ASecondManagerIsRefused)
{
    EXPECT_EQ(errorOf([] { cResourceManager second; }), "C string: Object already exist.");
    // The refused object never finished construction, so C++ does not run its destructor, and the
    // registered manager is still the first one.
    EXPECT_EQ(getResourceManager(), world.resources.get());
}

}  // namespace GraphicsTest
