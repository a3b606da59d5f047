// The table of client steps (clients/client_step_table.h).

#include "clients/client_step_table.h"

#include <array>

#include "base/error.h"

using namespace Engine;

namespace
{
using Steps = std::array<cClientUnit::fStateFunc, cClientUnit::kStateFunctionsCount>;

// The order is the saved-game format.
const Steps& clientSteps()
{
    // Built on the first call and then shared by both lookups, so writing and reading a step use
    // the same numbering: endConversation is 0, goToTable is 12 and taskStartMoveToTable, the
    // last, is 62. A new step goes at the end, and kStateFunctionsCount rises with it: one entry
    // too many does not compile, while a count raised alone leaves null entries at the tail.
    // unparkClient has two overloads, and the cast picks the one without parameters, the only one
    // that fits fStateFunc.
    static const Steps steps = {
        &cClientUnit::endConversation,
        &cClientUnit::memorizeActivity,
        &cClientUnit::waitPlayingAnimation,
        &cClientUnit::process,
        &cClientUnit::createMoodAction,
        &cClientUnit::randomSkin,
        static_cast<void (cClientUnit::*)()>(&cClientUnit::unparkClient),
        &cClientUnit::cancel,
        &cClientUnit::pause,
        &cClientUnit::unpause,
        &cClientUnit::emptyStateStep,
        &cClientUnit::startNewClient,
        &cClientUnit::goToTable,
        &cClientUnit::taskStartClientQuit,
        &cClientUnit::taskClientQuit,
        &cClientUnit::taskMoveToTable,
        &cClientUnit::startSitDownAtTable,
        &cClientUnit::taskEndSitDownAtTable,
        &cClientUnit::MTQ_taskMoveFromSpawnToQueueu,
        &cClientUnit::MTQ_taskMoveThroughQueueu,
        &cClientUnit::MTQ_Update,
        &cClientUnit::MTQ_taskWaitFreeCashdesk,
        &cClientUnit::MTQ_taskStartGoToCashdesk,
        &cClientUnit::MTQ_taskGoToCashdesk,
        &cClientUnit::MOHS_doCreateMakeOrderHS,
        &cClientUnit::MOHS_makeOrderBubble,
        &cClientUnit::createWaitOrderHS,
        &cClientUnit::WO_payment,
        &cClientUnit::WO_takeOrderFromTable,
        &cClientUnit::WO_whatToDo,
        &cClientUnit::WO_quitShop,
        &cClientUnit::BWC_endAnswerHello,
        &cClientUnit::DA_taskStartDrinkAction,
        &cClientUnit::DA_makeDecision,
        &cClientUnit::DA_standUp,
        &cClientUnit::DA_finishStandUp,
        &cClientUnit::leaveTrashOrder,
        &cClientUnit::onProcessing,
        &cClientUnit::endSayHello,
        &cClientUnit::startWaitOrderIdle,
        &cClientUnit::endWaitOrderIdle,
        &cClientUnit::showOrder,
        &cClientUnit::showOrderPos,
        &cClientUnit::hideOrderBubble,
        &cClientUnit::setRandomIdleState,
        &cClientUnit::startMoveToWifi,
        &cClientUnit::startMoveToWifi2,
        &cClientUnit::setRandomCourierIdleState,
        &cClientUnit::playBandMusic,
        &cClientUnit::setRandomMusicianIdleState,
        &cClientUnit::setPlayMusicState,
        &cClientUnit::deleteOrder,
        &cClientUnit::resetSharedPtrs,
        &cClientUnit::resetCallbacks,
        &cClientUnit::onStateChanged,
        &cClientUnit::placeAtSeatPoint,
        &cClientUnit::placeOrderUnit,
        &cClientUnit::checkTutorialAboutCoffee,
        &cClientUnit::checkTutorialAboutCake,
        &cClientUnit::checkTutorialAboutIcecream,
        &cClientUnit::checkTutorialAboutCaramelEspresso,
        &cClientUnit::checkTutorialAboutFreeSpace,
        &cClientUnit::taskStartMoveToTable,
    };
    return steps;
}
}  // namespace

// Searches the table from the front and gives the position of the first equal entry, so cancel
// gives 7. An empty slot is answered before the search.
template <>
UInt getStateFunctionIdx<cClientUnit>(cClientUnit::fStateFunc _state_func)
{
    GUARD_BEGIN
    if (_state_func == nullptr)
        return static_cast<UInt>(-1);
    const Steps& steps = clientSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == _state_func)
            return static_cast<UInt>(i);
    // A step missing from the table gets the same value as an empty pointer, so it reads back as
    // an empty slot and the pending step is lost. Any step that may be pending during a save
    // therefore needs an entry above.
    return static_cast<UInt>(-1);
    GUARD_END("UInt getStateFunctionIdx(fStateFunc state_func)")
}

// The reverse lookup: 12 gives goToTable again, and -1, the largest UInt, gives an empty pointer.
template <>
cClientUnit::fStateFunc getStateFunction<cClientUnit>(UInt _method_idx)
{
    GUARD_BEGIN
    if (_method_idx == static_cast<UInt>(-1))
        return nullptr;
    const Steps& steps = clientSteps();
    // The array's operator[] does not check its index, so 63 or more must be turned away here; the
    // caller gets an empty step, just as for -1.
    if (_method_idx >= steps.size())
        return nullptr;
    return steps[_method_idx];
    GUARD_END("fStateFunc getStateFunction(UInt method_idx)")
}
