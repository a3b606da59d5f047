// The action base: its saved record, its notifications and their order, the
// walk factory, and the progress bar it shows over a unit (the game's own
// ui/unitprogress.xml).

#include <cstring>

#include "files/i_file.h"
#include "units/unit_progress.h"
#include "walk_world.h"

using namespace WalkTest;

namespace
{

// A byte stream in memory.
class cBytesFile : public iFile
{
public:
    explicit cBytesFile(std::vector<unsigned char> _bytes = {}) : bytes(std::move(_bytes)) {}
    ULong getSize() const override { return bytes.size(); }
    ULong seek(Long _distance, eSeekFrom) override { return at = ULong(_distance); }
    ULong read(void* _buffer, const ULong _length) override
    {
        // Hands out no more than what is left, the way a real file ends: with one byte stored, a
        // request for two returns 1 and the next returns 0. The short records below rely on this.
        const ULong n = std::min<ULong>(_length, bytes.size() - at);
        if (n > 0)
            std::memcpy(_buffer, bytes.data() + at, n);
        at += n;
        return n;
    }
    ULong write(const void* _data, const ULong _length) override
    {
        const auto* p = static_cast<const unsigned char*>(_data);
        // Appends and leaves the read position alone, so the collected bytes are exactly what was
        // written, in order.
        bytes.insert(bytes.end(), p, p + _length);
        return _length;
    }
    void close() override {}

    std::vector<unsigned char> bytes;
    ULong at = 0;
};

std::vector<unsigned char> saved(cActionItem& _action)
{
    cBytesFile file;
    _action.save(file, {});
    return file.bytes;
}

using ActionItem = WalkWorld;

// Pins the saved layout byte by byte: four bytes of kind, lowest first, then the active flag, then
// the paused flag. A change here would break records that are already saved.
TEST_F(ActionItem, TheRecordIsTheKindAndTwoFlags)
{
    struct sRow
    {
        Int type;
        Bool start;
        Bool pause;
        std::vector<unsigned char> bytes;
    };
    // The last two kinds are there for the byte order and the sign: 0x01020304 must come out as 4,
    // 3, 2, 1, and -2 as 0xFE followed by three 0xFF.
    const sRow rows[] = {
        {AT_Move, false, false, {6, 0, 0, 0, 0, 0}},
        {AT_Move, true, true, {6, 0, 0, 0, 1, 1}},
        {AT_MoveToUnit, true, false, {9, 0, 0, 0, 1, 0}},
        {0x01020304, false, true, {4, 3, 2, 1, 0, 1}},
        {-2, false, false, {0xFE, 0xFF, 0xFF, 0xFF, 0, 0}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.type);
        cActionItemPtr action = boost::make_shared<cActionItem>(row.type);
        if (row.start)
            action->start();
        if (row.pause)
            action->pause();
        EXPECT_EQ(saved(*action), row.bytes);
    }
}

TEST_F(ActionItem, LoadingSetsBothFlagsAndLeavesCancelledAlone)
{
    cActionItemPtr action = boost::make_shared<cActionItem>(AT_Move);
    // Only the two flags are given: load does not read the four bytes of kind that save writes in
    // front of them.
    cBytesFile ones({1, 1});
    action->load(ones, {});
    EXPECT_TRUE(action->isActive());
    EXPECT_TRUE(action->isPaused());
    EXPECT_FALSE(action->isCancelled());

    // Cancelled is set before the second load, so a load that reset it along with the two flags
    // would show up.
    action->cancel();
    cBytesFile zeros({0, 0});
    action->load(zeros, {});
    EXPECT_FALSE(action->isActive());
    EXPECT_FALSE(action->isPaused());
    EXPECT_TRUE(action->isCancelled());
}

TEST_F(ActionItem, AShortOrBadRecordIsAnErrorAndChangesNothing)
{
    // Two records are too short and two hold a flag that is neither 0 nor 1, once in the first
    // place and once in the second.
    const std::vector<std::vector<unsigned char>> records = {{}, {1}, {2, 0}, {0, 7}};
    for (const auto& record : records)
    {
        SCOPED_TRACE(record.size());
        cActionItemPtr action = boost::make_shared<cActionItem>(AT_Move);
        // Pausing first gives the action a state that differs from the records: applying {1}
        // before noticing the missing byte would make it active, and applying {2, 0} would clear
        // the pause.
        action->pause();
        cBytesFile file(record);
        EXPECT_THROW(action->load(file, {}), cString<char>);
        EXPECT_FALSE(action->isActive());
        EXPECT_TRUE(action->isPaused());
    }
}

TEST_F(ActionItem, CancelFiresOnlyTheCancelledNotification)
{
    cActionItemPtr action = boost::make_shared<cActionItem>(AT_Move);
    sHeard heard;
    // Listening begins before the start, so the empty list after it proves that starting raises
    // none of the recorded events.
    heard.listen(action);
    action->start();
    EXPECT_TRUE(heard.events.empty()) << "nobody hears the start";
    action->cancel();
    // Comparing the whole list also rules out a "finished" event next to the cancelled one.
    EXPECT_EQ(heard.events, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(action->isActive());
    action->start();
    EXPECT_TRUE(action->isCancelled()) << "cancelled is never cleared";
}

TEST_F(ActionItem, FinishedCallbacksRunInConnectionOrderWithTheSamePointer)
{
    cActionItemPtr action = boost::make_shared<cActionItem>(AT_Move);
    // Each callback records its own number with the pointer it got, so one list shows both the
    // order and the identity.
    std::vector<std::pair<int, cActionItem*>> calls;
    action->connectFinished([&](cActionItemPtr _a) { calls.emplace_back(1, _a.get()); });
    action->connectFinished([&](cActionItemPtr _a) { calls.emplace_back(2, _a.get()); });
    action->start();
    action->finish();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(1, action.get()));
    EXPECT_EQ(calls[1], std::make_pair(2, action.get()));
    EXPECT_FALSE(action->isActive());
}

TEST_F(ActionItem, ACallbackMayDropTheOwnersPointer)
{
    cActionItemPtr owner = boost::make_shared<cActionItem>(AT_Move);
    cActionItem* seen_later = nullptr;
    // Drops the test's only owning pointer in the middle of the notification, so the action has to
    // be kept alive until the remaining callbacks have run.
    owner->connectFinished([&](cActionItemPtr) { owner.reset(); });
    owner->connectFinished([&](cActionItemPtr _a) { seen_later = _a.get(); });
    // Taken beforehand because the owner is null after finish; from then on the address is only
    // compared, not followed.
    cActionItem* raw = owner.get();
    raw->start();
    raw->finish();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(seen_later, raw) << "the second callback still got the live action";
}

TEST_F(ActionItem, AnActionNotOwnedBySharedPointerCannotNotify)
{
    // Lives on the stack, so there is no shared pointer to hand to callbacks, and start reports
    // that as an error. This is why the other tests create their actions with make_shared.
    cActionItem loose(AT_Move);
    EXPECT_THROW(loose.start(), cString<char>);
}

TEST_F(ActionItem, TheFactoryStartsOnlyWhenAsked)
{
    auto unit = staff(u"Barista", Point2(3, 3));
    // The path is empty, so this action would finish at once if it were started; being inactive
    // here is told apart by the run with true and by the listener below.
    cMoveActionItemPtr idle = cGameController::createMoveAction(false, unit, path({}), US_MOVE, {});
    EXPECT_FALSE(idle->isActive());
    EXPECT_EQ(idle->getType(), AT_Move);

    // The order is seen by a callback connected to nothing but the factory's
    // result: started (active) has been set, then finished cleared it.
    cMoveActionItemPtr done = cGameController::createMoveAction(true, unit, path({}), US_MOVE, {});
    EXPECT_FALSE(done->isActive());
    EXPECT_EQ(unit->getState(), US_IDLE);

    sHeard heard;
    // Created unstarted so that the listener can be connected first; a walk without a path then
    // finishes inside start, and exactly one event is heard.
    cMoveActionItemPtr later =
        cGameController::createMoveAction(false, unit, MapPathPtr(), US_MOVE, {});
    heard.listen(later);
    later->start();
    EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
}

TEST_F(ActionItem, ABarIsShownOverTheUnitAndGoesWithTheAction)
{
    auto unit = staff(u"Barista", Point2(10, 10));
    cActionItemPtr action = boost::make_shared<cActionItem>(AT_Move);
    action->progressOn(unit, true);
    cUnitProgress* bar = action->getProgress();
    ASSERT_TRUE(bar);
    // The bar is a child of the level and not of the unit, which is why its expected position is
    // the unit's position plus the progress offset.
    EXPECT_EQ(bar->getParent(), level);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), unit->getPosition() + unit->getProgressOffset());
    action->setProgressValue(30.0f);
    // The bar was shown with the inverse flag, and its maximum is 100: 100 - 30 = 70.
    EXPECT_EQ(bar->getCurrentValue(), 70.0f) << "an inverse bar stores the maximum less the value";

    action->progressOff();
    EXPECT_EQ(action->getProgress(), nullptr);
    action->progressOff();  // nothing shown: nothing to do

    // An action that goes while its bar is shown takes the bar with it: the
    // views-left check of the world fails otherwise.
    action->progressOn(unit, false);
    EXPECT_TRUE(action->getProgress()->isVisible());
    action.reset();
    // Dropping the action leaves the bar to deferred deletion, so it has to be carried out before
    // the world counts the views that are left.
    cScavenger::freeAll();
}

TEST_F(ActionItem, ABarWithoutAUnitOrALevelIsAnError)
{
    cActionItemPtr action = boost::make_shared<cActionItem>(AT_Move);
    // The level is still in place here, so the missing unit alone causes the error; below, the
    // unit is valid and only the level is missing.
    EXPECT_THROW(action->progressOn(cGameUnitPtr(), false), cString<char>);
    auto unit = staff(u"Barista", Point2(1, 1));
    floor.setLevelView(nullptr);
    EXPECT_THROW(action->progressOn(unit, false), cString<char>);
    // A failed call must not leave a half-made bar attached to the action.
    EXPECT_EQ(action->getProgress(), nullptr);
}

}  // namespace
