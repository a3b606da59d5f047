// The drink device's cycle: the prepare phase, in which the progress picture
// fills, and the work phase, in which it runs back down while the cups come
// one per slice of the work time. Each phase lasts at least as long as the
// animation of the state the device shows. A saved day keeps the cycle: the
// level's save leaves it running, and its part of the record brings it back.

#include <cmath>

#include "base/error.h"
#include "core/timer.h"
#include "devices/device_steps.h"
#include "devices/drink_device_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "orders/order.h"
#include "tutorial/tutorial_manager.h"
#include "ui/picture.h"
#include "units/unit_record_io.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

const WString kEspressoMachine = u"EspressoMachine";

// The phases as the record names them.
constexpr Int kPreparePhase = 1;
constexpr Int kWorkPhase = 2;

// Without a sound catalogue (a level under test) nothing is played.
void playNow(const char* _id)
{
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately(_id, false, 0.0f);
}

}  // namespace

void cDrinkDeviceUnit::process()
{
    GUARD_BEGIN
    cDeviceUnit::process();
    runDeviceStep(*this, m_current_step);
    GUARD_END("\"void cDrinkDeviceUnit::process()\"")
}

Bool cDrinkDeviceUnit::isWork() const
{
    GUARD_BEGIN
    return getState() == US_WORK;
    GUARD_END("\"Bool cDrinkDeviceUnit::isWork() const\"")
}

void cDrinkDeviceUnit::clearSteps()
{
    m_current_step = nullptr;
    m_next_step = nullptr;
}

Bool cDrinkDeviceUnit::tickPhaseTimer()
{
    m_phase_timer -= getFrameDt();
    return m_phase_timer < 0.0f;
}

Float cDrinkDeviceUnit::phaseLength(Float _level_time)
{
    const Float animation = getCurrentStateAminationLength();
    return _level_time > animation ? _level_time : animation;
}

void cDrinkDeviceUnit::startWorkDevice()
{
    GUARD_BEGIN
    if (hasHotSpot())
        deleteHotSpot(true);
    setState(US_WORK);
    const cDeviceUnitUpgrade* upgrade = getDeviceUpgrade();
    m_phase_timer = phaseLength(upgrade ? upgrade->getPrepareTime() : 0.0f);
    playNow("prepare_coffee");
    m_progress_picture->setPlayAnimation(true);
    m_progress_picture->setLength(m_phase_timer);
    m_progress_picture->setAnimFlow(cControl::FLOW_FORWARD);
    m_progress_picture->show();
    m_current_step = &cDrinkDeviceUnit::waitPlayingAnimation;
    m_next_step = &cDrinkDeviceUnit::endPrepareDevice;
    GUARD_END("\"void cDrinkDeviceUnit::startWorkDevice()\"")
}

void cDrinkDeviceUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    takeNextDeviceStepWhenDue(*this, m_current_step, m_next_step, m_phase_timer);
    GUARD_END("\"void cDrinkDeviceUnit::waitPlayingAnimation()\"")
}

void cDrinkDeviceUnit::endPrepareDevice()
{
    GUARD_BEGIN
    const cDeviceUnitUpgrade* upgrade = getDeviceUpgrade();
    m_phase_timer = phaseLength(upgrade ? upgrade->getWorkTime() : 0.0f);
    m_work_time = m_phase_timer;
    m_progress_picture->setLength(m_phase_timer);
    const UInt frames = m_progress_picture->getFramesCount();
    m_progress_picture->setAnimFrame(frames > 0 ? frames - 1 : 0);
    m_progress_picture->setAnimFlow(cControl::FLOW_BACKWARD);
    m_current_step = &cDrinkDeviceUnit::processWorkDevice;
    GUARD_END("\"void cDrinkDeviceUnit::endPrepareDevice()\"")
}

void cDrinkDeviceUnit::processWorkDevice()
{
    GUARD_BEGIN
    const Float before = m_phase_timer;
    const Bool expired = tickPhaseTimer();
    const Float slice = m_work_time / Float(getUpgradeLevel() + 1);
    // A work time of 0 has no slices: only the phase's end can bring a cup.
    const Bool crossed = slice > 0.0f && Int(m_phase_timer / slice) != Int(before / slice);
    if ((crossed || expired) && before != m_work_time && hasFreeSpace())
    {
        playNow("ready_coffee");
        addCupUnit();
    }
    if (expired)
    {
        clearSteps();
        endWorkDevice();
    }
    GUARD_END("\"void cDrinkDeviceUnit::processWorkDevice()\"")
}

void cDrinkDeviceUnit::endWorkDevice()
{
    GUARD_BEGIN
    clearSteps();
    setState(US_IDLE);
    showTutorialTipsAfterCycle();
    GUARD_END("\"void cDrinkDeviceUnit::endWorkDevice()\"")
}

void cDrinkDeviceUnit::showTutorialTipsAfterCycle()
{
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial || getName() != kEspressoMachine)
        return;
    auto showHere = [&](eTips _tip)
    {
        if (!tutorial->checkAndShow(_tip, cTutorialManager::TT_Action, false, nullptr,
                                    getPosition(), false))
            return false;
        cGameUnit::setTutorTarget(getSelfPtr());
        if (cGame* game = getGame())
            game->returnPlayerProductBack();
        return true;
    };
    if (tutorial->isDone(TIP01_CLIENT_WANTS_ORDER) && showHere(TIP03_ESPRESSO_CUPS_READY))
        return;
    if (tutorial->isDone(TIP22_CARAMEL_ESPRESSO_ORDERED) &&
        !tutorial->isDone(TIP23_CARAMEL_ESPRESSO_READY) && !g_tutorialOrderClient.expired())
        showHere(TIP23_CARAMEL_ESPRESSO_READY);
}

void cDrinkDeviceUnit::saveCycle(iFile& _saver)
{
    GUARD_BEGIN
    const Int phase =
        m_current_step == &cDrinkDeviceUnit::processWorkDevice ? kWorkPhase : kPreparePhase;
    _saver << phase << m_phase_timer << m_work_time << m_progress_picture->getAnimLength()
           << m_progress_picture->getAnimPosition();
    GUARD_END("\"void cDrinkDeviceUnit::saveCycle(iFile& saver)\"")
}

void cDrinkDeviceUnit::loadCycle(iFile& _loader)
{
    GUARD_BEGIN
    clearSteps();
    const ULong start = _loader.seek(0, SF_CURRENT);
    // The record read on its own may end the file.
    if (start >= _loader.getSize())
        return;
    Int phase = 0;
    _loader >> phase;
    if (phase == kUnitRecordTag)
    {
        _loader.seek(Long(start), SF_BEGIN);
        return;
    }
    if (phase != kPreparePhase && phase != kWorkPhase)
        throwSaveFileError(_loader);
    const auto readTime = [&_loader](Bool _may_be_negative)
    {
        Float time = 0.0f;
        _loader >> time;
        if (!std::isfinite(time) || (!_may_be_negative && time < 0.0f))
            throwSaveFileError(_loader);
        return time;
    };
    // A time left below 0 ends its phase in the next frame; the picture's
    // position runs past its ends until it is drawn.
    const Float timer = readTime(true);
    const Float work_time = readTime(false);
    const Float length = readTime(false);
    const Float position = readTime(true);
    m_phase_timer = timer;
    m_work_time = work_time;
    if (phase == kWorkPhase)
        m_current_step = &cDrinkDeviceUnit::processWorkDevice;
    else
    {
        m_current_step = &cDrinkDeviceUnit::waitPlayingAnimation;
        m_next_step = &cDrinkDeviceUnit::endPrepareDevice;
    }
    cPicture& picture = *m_progress_picture;
    picture.setPlayAnimation(true);
    picture.setLength(length);
    picture.setAnimFlow(phase == kWorkPhase ? cControl::FLOW_BACKWARD : cControl::FLOW_FORWARD);
    picture.setAnimPosition(position);
    picture.show();
    GUARD_END("\"void cDrinkDeviceUnit::loadCycle(iFile& loader)\"")
}

void cDrinkDeviceUnit::cancel()
{
    GUARD_BEGIN
    cDeviceUnit::cancel();
    // The level's save cancels every unit before it writes them. The cycle
    // leans on no other unit, so it stays for the record and the continued
    // day runs it on.
    const cGame* game = getGame();
    if (!game || !game->isSaved())
    {
        clearSteps();
        setState(US_IDLE);
        m_progress_picture->setAnimFrame(0);
        m_progress_picture->setAnimFlow(cControl::FLOW_BACKWARD);
    }
    if (hasHotSpot() && !isProcessing())
        deleteHotSpot(false);
    GUARD_END("\"void cDrinkDeviceUnit::cancel()\"")
}
