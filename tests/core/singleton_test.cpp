/*
 * Checks the one-instance slot behind cSingleton: it is null until an object is constructed, gives
 * that object while it lives, and is null again after destruction or a constructor that throws.
 * The first two tests share the slot of cService, so each must destroy its objects before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/singleton.h"

using namespace Engine;

namespace
{

class cService : public cSingleton<cService>
{
public:
    int value = 7;
};

cService* getService() { return cService::instance(); }

// The singleton base is not the first base: the slot must still yield the
// whole object.
struct sOther
{
    virtual ~sOther() = default;
    // With this data in the first base, the cSingleton base starts at a different address from the
    // whole object, so a slot holding the unadjusted base address would fail the comparison.
    int padding[4] = {1, 2, 3, 4};
};
class cSecondBase : public sOther, public cSingleton<cSecondBase>
{
public:
    int value = 11;
};

class cFailing : public cSingleton<cFailing>
{
public:
    cFailing() { throw std::string("construction failed"); }
};

class cSeesItself : public cSingleton<cSeesItself>
{
public:
    // Bases are constructed before this body runs, so the slot is already filled here.
    cSeesItself() { found_in_body = instance() == this; }
    bool found_in_body = false;
};

}  // namespace

TEST(Singleton, CreateDeleteCreateAgain)
{
    EXPECT_EQ(getService(), nullptr);
    auto first = std::make_unique<cService>();
    EXPECT_EQ(getService(), first.get());
    first.reset();
    EXPECT_EQ(getService(), nullptr);
    auto second = std::make_unique<cService>();
    EXPECT_EQ(getService(), second.get());
}

TEST(Singleton, SecondInstanceThrowsAndKeepsTheFirst)
{
    cService first;
    try
    {
        cService second;
        FAIL() << "a second instance was allowed";
    }
    catch (const char* _text)
    {
        EXPECT_STREQ(_text, "Object already exist.");
    }
    EXPECT_EQ(getService(), &first);
}

TEST(Singleton, SlotHoldsTheWholeObjectWhenNotFirstBase)
{
    cSecondBase object;
    ASSERT_EQ(cSecondBase::instance(), &object);
    EXPECT_EQ(cSecondBase::instance()->value, 11);
}

TEST(Singleton, FailedConstructionLeavesTheSlotEmpty)
{
    // The base is complete when the body throws, so unwinding destroys it, and that empties the
    // slot.
    EXPECT_THROW(cFailing(), std::string);
    EXPECT_EQ(cFailing::instance(), nullptr);
}

TEST(Singleton, ConstructorBodyFindsItsOwnInstance)
{
    cSeesItself object;
    EXPECT_TRUE(object.found_in_body);
}
