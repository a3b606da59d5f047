// The level's side of the band: ending it early when its track has played
// out, and the tip that points the player at it.

#include "base/error.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;

namespace
{

// The countdown left to the band: its next frame ends it.
constexpr Float kBandEndTime = 0.01f;

}  // namespace

void cGame::stopBandMusic()
{
    GUARD_BEGIN
    const auto musician = boost::dynamic_pointer_cast<cMusicianUnit>(getUnitById(u"Musician"));
    if (musician)
        musician->setTrackTimeLeft(kBandEndTime);
    GUARD_END("void cGame::stopBandMusic()")
}

void cGame::checkMusicianTutor()
{
    GUARD_BEGIN
    if (!m_musician_tutor_pending)
        return;
    if (getCurrentLevelTime() <= getGameConfig().show_musician_tip_time)
        return;
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial || tutorial->isDone(TIP46_MUSICIAN))
        return;
    const auto musician = boost::dynamic_pointer_cast<cMusicianUnit>(getUnitById(u"Musician"));
    if (!musician)
        return;
    UNITS_LIST members;
    musician->getBandUnits(members);
    // A band without members has nobody to point at.
    if (members.empty() || !members.front())
        return;
    const cGameUnitPtr first = members.front();
    const Vector2 point = first->getPosition() + first->getHotSpotOffset();
    if (tutorial->checkAndShow(TIP46_MUSICIAN, cTutorialManager::TT_Action, true, nullptr, point,
                               false))
    {
        cGameUnit::setTutorTarget(first);
        returnPlayerProductBack();
    }
    GUARD_END("void cGame::checkMusicianTutor()")
}
