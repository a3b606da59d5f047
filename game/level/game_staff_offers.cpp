#include <set>

#include "base/error.h"
#include "base/random.h"
#include "level/game.h"
#include "staff/staff_unit.h"

using namespace Engine;

// A unit has a new job to offer: the staff resting in their own lazy-idle
// job may take it up at once rather than when their rest ends.

namespace
{

const WString kCategoryStaff = u"staff";
const WString kCourierId = u"Courier";
const WString kMusicianId = u"Musician";
const WString kPlayerType = u"player";

// Highest score first; one record per score.
struct sByScore
{
    bool operator()(const cStaffUnit::sHotSpotSearchResult& _a,
                    const cStaffUnit::sHotSpotSearchResult& _b) const
    {
        return _a.score > _b.score;
    }
};

}  // namespace

// A unit has a new job to offer: each staff member of the unit map that
// rests in its own lazy-idle job (not the courier, the musician or the
// player) and wants to work by the draw of its laziness looks for a job;
// one offer per score, the best first, each still free job goes to its
// staff member, who stops resting.
void cGame::notifyStaffAboutJob()
{
    GUARD_BEGIN
    std::set<cStaffUnit::sHotSpotSearchResult, sByScore> offers;
    for (const auto& [id, unit] : m_units)
    {
        if (!unit || !unit->isCategoryOf(kCategoryStaff))
            continue;
        // Resting in its own lazy-idle job.
        if (!unit->hasHotSpot() || unit->getHotSpotType() != HST_LazyIdle)
            continue;
        // The courier and the musician rest between their own calls; the
        // player's hand never looks for work.
        const WString& name = unit->getName();
        if (name == kCourierId || name == kMusicianId || unit->isTypeOf(kPlayerType))
            continue;
        const cStaffUnitPtr staff = boost::dynamic_pointer_cast<cStaffUnit>(unit);
        if (!staff || staff->getStaffCurrentJob().get() != staff.get())
            continue;
        // The same draw as when the staff member looks for work: it wants
        // to work with the chance 1 - laziness.
        if (!(randomFloat(0.0f, 1.0f, 0.0f) < 1.0f - staff->getStaffLaziness()))
            continue;
        cStaffUnit::sHotSpotSearchResult result;
        if (staff->findAppropriateHotSpot(false, result, false))
            offers.insert(result);
    }
    // A staff member woken earlier may have taken the job another one found.
    for (const cStaffUnit::sHotSpotSearchResult& offer : offers)
        if (offer.hotspot && !offer.hotspot->isProcessing() && offer.staff)
            offer.staff->stopLazyIdleAndLookForJob();
    GUARD_END("void cGame::notifyStaffAboutJob()")
}
