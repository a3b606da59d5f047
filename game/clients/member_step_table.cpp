// The table of a group member's steps (clients/client_step_table.h). Built
// once and only read afterwards; its order is the saved-game format. An
// entry that names a virtual operation runs the member's own version.

#include <array>

#include "base/error.h"
#include "clients/client_step_table.h"

using namespace Engine;

namespace
{
using Steps = std::array<cMemberUnit::fStateFunc, cMemberUnit::kStateFunctionsCount>;

// A step's number in a save is its zero-based position here: waitPlayingAnimation is 3. Inserting
// a line above it would make an old save's 3 load as process, so existing entries must keep their
// places. The array length is kStateFunctionsCount: one entry too many fails to compile, while one
// too few leaves a null step at the end.
const Steps& memberSteps()
{
    static const Steps steps = {
        &cMemberUnit::endConversation,
        &cMemberUnit::memorizeActivity,
        &cMemberUnit::process,
        &cMemberUnit::waitPlayingAnimation,
        &cMemberUnit::cancel,
        &cClientUnit::emptyStateStep,
        &cMemberUnit::taskStartClientQuit,
        &cMemberUnit::goAway,
        &cMemberUnit::startNewClient,
        &cMemberUnit::taskMove,
        &cMemberUnit::onMoveToIdlePlaceFinished,
        &cMemberUnit::startSitDownAtTable,
        &cMemberUnit::taskEndSitDownAtTable,
        &cMemberUnit::MOHS_doCreateMakeOrderHS,
        &cMemberUnit::createWaitOrderHS,
        &cMemberUnit::WO_payment,
        &cMemberUnit::DA_makeDecision,
        &cMemberUnit::groupLooksForFreeTable,
        &cMemberUnit::startRandomWaitIdle,
        &cMemberUnit::endRandomWaitIdle,
        &cMemberUnit::startRandomIdleAtTable,
        &cMemberUnit::endRandomIdleAtTable,
        &cMemberUnit::startRandomPlayGame,
        &cMemberUnit::endRandomPlayGame,
        &cMemberUnit::startPaymentAnim,
        &cMemberUnit::onProcessing,
        &cMemberUnit::resetCallbacks,
        &cMemberUnit::terminate,
        &cMemberUnit::startMoveToIdlePoints,
        &cMemberUnit::startMoveToIdlePoints2,
        &cMemberUnit::startMoveMemberToTable,
        &cMemberUnit::startMoveMemberToTable2,
    };
    return steps;
}
}  // namespace

// Gives the number to save for a step by searching the table from the start. A null step and a
// step absent from the table both yield -1, so a follow-up step that was not added to the table
// would be saved as no step at all and the loaded member would not resume it.
template <>
UInt getStateFunctionIdx<cMemberUnit>(cMemberUnit::fStateFunc _state_func)
{
    GUARD_BEGIN
    if (_state_func == nullptr)
        return static_cast<UInt>(-1);
    const Steps& steps = memberSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == _state_func)
            return static_cast<UInt>(i);
    return static_cast<UInt>(-1);
    GUARD_END("UInt getStateFunctionIdx(fStateFunc state_func)")
}

// The inverse of the search above, with -1 giving null again. readStep refuses other out-of-range
// numbers before calling this.
template <>
cMemberUnit::fStateFunc getStateFunction<cMemberUnit>(UInt _method_idx)
{
    GUARD_BEGIN
    if (_method_idx == static_cast<UInt>(-1))
        return nullptr;
    const Steps& steps = memberSteps();
    // The array's index operator does not check its bounds, so the range is tested here for any
    // caller.
    if (_method_idx >= steps.size())
        return nullptr;
    return steps[_method_idx];
    GUARD_END("fStateFunc getStateFunction(UInt method_idx)")
}
