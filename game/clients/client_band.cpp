// Band members: their place at the band points, their idles between songs,
// the playing state, the click that asks the musician for a song, and the
// walk to the band's place.
//
// Between songs a member plays its plain idle for one or more loops, now and
// then one loop of a small activity in its place, never the same activity
// twice in a row; during a song it plays its instrument (work) until the
// musician ends the song.

#include <boost/pointer_cast.hpp>

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

const WString kBandIdlePoints = u"BandIdlePoints";
const WString kMusician = u"Musician";

}  // namespace

void cClientUnit::placeAtBandPoint(cGameUnitPtr _band_place, Int _point)
{
    GUARD_BEGIN
    if (!_band_place)
        throw "cClientUnit::placeAtBandPoint(). The level has no unit BandIdlePoints";
    m_index_ap = _point;
    const cAccessPoint& point = _band_place->getAccessPoint(_point);
    setDstPosition(_band_place->getPosition() + point.seat_offset);
    setDirectionAngle(point.seat_look, true);
    setRandomMusicianIdleState();
    connectSelectionMaskFromTable(true, _band_place, _point);
    GUARD_END("void cClientUnit::placeAtBandPoint( cGameUnitPtr band_place, Int point )")
}

void cClientUnit::setRandomMusicianIdleState()
{
    GUARD_BEGIN
    const eUnitState previous = getState();
    resetCallbacks();
    const cGameConfig& config = getGameConfig();
    eUnitState state = US_IDLE;
    Int repeats = randomInt(1, config.musician_anim_repeat_number);
    // A repeat number of 1 (or less) leaves one loop.
    if (repeats < 1)
        repeats = 1;
    if (randomFloat(0.0f, 1.0f) < config.musician_activity_factor)
    {
        do
            state = randomUnitState(US_FROM_FOOT_TO_FOOT, US_CORRECT_HAIRDRESS);
        while (state == previous);
        repeats = 1;
    }
    setState(state);
    m_animation_timer = getCurrentStateAminationLength() * Float(repeats);
    m_current_step = &cClientUnit::waitPlayingAnimation;
    m_after_animation_step = &cClientUnit::setRandomMusicianIdleState;
    GUARD_END("void cClientUnit::setRandomMusicianIdleState()")
}

void cClientUnit::setPlayMusicState()
{
    GUARD_BEGIN
    resetCallbacks();
    setState(US_WORK);
    GUARD_END("void cClientUnit::setPlayMusicState()")
}

void cClientUnit::playBandMusic()
{
    GUARD_BEGIN
    cGame* game = getGame();
    const boost::shared_ptr<cMusicianUnit> musician =
        game ? boost::dynamic_pointer_cast<cMusicianUnit>(game->getUnitById(kMusician))
             : boost::shared_ptr<cMusicianUnit>();
    if (!musician)
        throw "cClientUnit::playBandMusic(). The level has no musician";
    musician->playBandMusic();
    GUARD_END("void cClientUnit::playBandMusic()")
}

void cClientUnit::startMoveToBandPlace(cGameUnitPtr _spawn, cGameUnitPtr _band_place)
{
    GUARD_BEGIN
    if (!_spawn || !_band_place)
        return;
    lockPoint(_spawn);
    if (m_index_ap != -1)
        setPosition(_spawn->getPosition() + _spawn->getAccessPoint(m_index_ap).seat_offset);
    lockPoint(_band_place);
    cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), _band_place, US_MOVE, m_index_ap, true);
    m_action_item = action;
    // The member may be gone by the time the walk reports.
    const boost::weak_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    action->connectFinished(
        [self](cActionItemPtr _action)
        {
            if (const boost::shared_ptr<cClientUnit> member = self.lock())
                member->onMoveToBandPlaceFinished(_action);
        });
    m_current_step = &cClientUnit::MTQ_taskGoToCashdesk;
    action->start();
    GUARD_END(
        "void cClientUnit::startMoveToBandPlace( cGameUnitPtr spawn, cGameUnitPtr band_place )")
}

void cClientUnit::onMoveToBandPlaceFinished(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    const cGame* game = getGame();
    const cGameUnitPtr place = game ? game->getUnitById(kBandIdlePoints) : cGameUnitPtr();
    if (!place)
        return;
    park(place);
    if (m_index_ap != -1)
    {
        const cAccessPoint& point = place->getAccessPoint(m_index_ap);
        setPosition(place->getPosition() + point.seat_offset);
        setDirectionAngle(point.seat_look, false);
    }
    setState(US_IDLE);
    GUARD_END("void cClientUnit::onMoveToBandPlaceFinished( cActionItemPtr action )")
}
