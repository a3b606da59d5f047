#include <locale>
#include <sstream>

#include "base/error.h"
#include "clients/client_unit.h"
#include "devices/drink_device_unit.h"
#include "devices/product_box_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "units/product_unit.h"

using namespace Engine;

// The staff's job choice: every free hot spot weighed by one score, the best
// taken. The sets are read in a fixed order (drink devices, product boxes,
// tables, products, clients) and each by unique id, so that of two equal
// scores the one met first wins, the same way every time.

namespace
{

// "P: ", "I: ", "D: ", "W: " as a stream writes them by default (a Float
// with six significant digits).
WString diagnosticsText(Int _priority_level, Float _importance, Float _distance, Float _score)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "P: " << _priority_level << "\nI: " << _importance << "\nD: " << _distance
        << "\nW: " << _score;
    return toWString(String(out.str()));
}

class cSearch
{
public:
    cSearch(cStaffUnit& _staff, Bool _with_cheat)
        : m_self(_staff.getSelfPtr<cStaffUnit>()),
          m_previous(_staff.getStaffPreviousJob().get()),
          m_from(_staff.getMapPosition()),
          m_with_cheat(_with_cheat)
    {
    }

    template <class tSet>
    void weighAll(const tSet& _set)
    {
        for (cGameUnit* hot_spot : _set)
            if (hot_spot != m_previous)
                weigh(*hot_spot);
    }

    // A ready product is carried, and a paper order taken up, only while an
    // ordinary client still waits for a product of its type and level. A
    // product lying in no unit is passed over.
    void weighProducts(const cProductUnit::PRODUCTS_SET& _set)
    {
        cGame* game = getGame();
        for (cProductUnit* product : _set)
        {
            if (product == m_previous || !product->getHolder() || !game)
                continue;
            const cUnitTypeCPtr type = product->getUnitType();
            const cClientUnitPtr client = game->findClientWithOrder(
                type ? type->getName() : WString(), product->getUpgradeLevel());
            if (!client || client->getCourierClientFlag())
                continue;
            weigh(*product);
        }
    }

    // A client whose service is under way waits for no one.
    void weighClients(const cClientUnit::WAITING_CLIENTS_SET& _set)
    {
        for (cClientUnit* client : _set)
            if (client != m_previous && !client->isAwaitingService())
                weigh(*client);
    }

    const cStaffUnitPtr& self() const { return m_self; }
    const cHotSpotPtr& best() const { return m_best; }
    Float bestScore() const { return m_best_score; }

private:
    void weigh(cGameUnit& _hot_spot)
    {
        // The queries run in this order: suitability, distance, importance,
        // priority.
        const Float suitability = _hot_spot.getSuitability(m_self);
        const Float distance = _hot_spot.getDistanceToHotSpot(m_from);
        const Float importance =
            getGameConfig().getJobTypeImportance(m_self, _hot_spot.getHotSpotType());
        const Float priority = _hot_spot.getPriority();
        const Float score =
            m_self->calculateHotSpotFormula(priority, importance, distance) * suitability;
        if (m_with_cheat)
        {
            _hot_spot.setDiagnostics(
                diagnosticsText(_hot_spot.getPriorityLevel(), importance, distance, score));
            _hot_spot.showDiagnostics(true);
        }
        else
            _hot_spot.showDiagnostics(false);
        if (score > m_best_score)
        {
            m_best = _hot_spot.getSelfPtr();
            m_best_score = score;
        }
    }

    cStaffUnitPtr m_self;
    const cGameUnit* m_previous;
    Vector2 m_from;
    Bool m_with_cheat;
    cHotSpotPtr m_best;
    Float m_best_score = 0.0f;
};

}  // namespace

cHotSpotPtr cStaffUnit::findAppropriateHotSpot(Bool /*_with_lazy*/, sHotSpotSearchResult& _result,
                                               Bool _with_cheat)
{
    GUARD_BEGIN
    cSearch search(*this, _with_cheat);
    search.weighAll(cDrinkDeviceUnit::getFreeHotSpots());
    search.weighAll(cProductBoxUnit::getFreeHotSpots());
    search.weighAll(cTableUnit::getFreeHotSpots());
    search.weighProducts(cProductUnit::getFreeHotSpots());
    search.weighClients(cClientUnit::getFreeHotSpots());
    _result.staff = search.self();
    _result.hotspot = search.best();
    _result.score = search.bestScore();
    return search.best();
    GUARD_END(
        "cHotSpotPtr cStaffUnit::findAppropriateHotSpot( Bool with_lazy, sHotSpotSearchResult& "
        "result, Bool with_cheat )")
}

Float cStaffUnit::calculateHotSpotFormula(Float _priority, Float _importance, Float _distance) const
{
    GUARD_BEGIN
    const cGameConfig& config = getGameConfig();
    const Double numerator =
        Double(_importance) + Double(config.priority_factor_for_hoptspot_finding) * _priority;
    const Double denominator =
        Double(config.distance_factor_for_hoptspot_finding) * _distance + 1.0;
    return Float(numerator / denominator * config.common_factor_for_hoptspot_finding);
    GUARD_END(
        "Float cStaffUnit::calculateHotSpotFormula( Float priority, Float importance, Float "
        "distance )")
}
