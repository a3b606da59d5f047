// One frame of Update for 20 walkers crossing a floor of the café's size
// (50 x 37 cells of 16 pixels), at 1/60 s a frame: ten walk along rows and
// ten along columns through the middle, where they wait for each other and
// plan anew around the reserved cells. A walker that arrives turns back
// along a fresh path, so every frame has 20 walks running.
//
// BM_WalkFrameOfTwentyWalkers runs on an open floor with three small tables;
// BM_WalkFrameOnTheDemoFloor on the demo level's floor as the build writes it
// (the Cells of Data/level.xml, its walls and street doorway, and the cells
// its first table takes), read into a floor of the benchmark's own: the
// level object itself needs the game's whole set of services.
//
// Each frame frees and reserves cells (a scan of the whole reserved grid per
// cell step), and each re-plan writes every reserved cell into the cell grid
// and back, resetting the solver after each write. The counters give the
// mean and the 99th-percentile wall-clock time of a frame in microseconds
// and the number of re-plans a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "actions/game_controller.h"
#include "actions/walk_floor.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "frame_samples.h"
#include "level_services.h"
#include "support/test_paths.h"
#include "units/character_unit.h"

using namespace Engine;

namespace
{

constexpr Int kWidth = 50;
constexpr Int kHeight = 37;
constexpr Int kCellWidth = 16;
constexpr Int kWalkers = 20;

// A walker that shows nothing: the frame's cost is the walk's.
class cBenchWalker : public cCharacterUnit
{
public:
    cBenchWalker() : cCharacterUnit(kNoUnitId, nullptr, kUnitClassBarista) {}
    Float getSpeed() const override { return 96.0f; }
    void onStateChanged() override {}
};

// Counts the searches: during the walk every search is a re-plan.
class cCountingFloor : public cCellsFloor
{
public:
    cCountingFloor() : cCellsFloor(kCellWidth) {}
    cCellsMap::eFindResult findPathToUnit(Point2& _from, Point2& _to, MapPathPtr _path,
                                          Point2& _nearest) override
    {
        ++searches;
        return cCellsFloor::findPathToUnit(_from, _to, _path, _nearest);
    }
    long searches = 0;
};

struct sTrip
{
    Point2 from;
    Point2 to;
};

std::vector<sTrip> crossingTrips()
{
    std::vector<sTrip> trips;
    for (Int i = 0; i < kWalkers / 2; ++i)
    {
        const Int y = 12 + (i * 13) / 10;
        trips.push_back(i % 2 == 0 ? sTrip{{4, y}, {45, 24 - (y - 12)}}
                                   : sTrip{{45, y}, {4, 24 - (y - 12)}});
        const Int x = 18 + (i * 15) / 10;
        trips.push_back(i % 2 == 0 ? sTrip{{x, 2}, {50 - x, 34}} : sTrip{{x, 34}, {50 - x, 2}});
    }
    return trips;
}

// The demo floor's walls fill rows 0 to 7: the columns start at row 10.
std::vector<sTrip> demoTrips()
{
    std::vector<sTrip> trips;
    for (Int i = 0; i < kWalkers / 2; ++i)
    {
        const Int y = 14 + (i * 17) / 10;
        trips.push_back(i % 2 == 0 ? sTrip{{4, y}, {45, 44 - y}} : sTrip{{45, y}, {4, 44 - y}});
        const Int x = 18 + (i * 15) / 10;
        trips.push_back(i % 2 == 0 ? sTrip{{x, 10}, {50 - x, 34}} : sTrip{{x, 34}, {50 - x, 10}});
    }
    return trips;
}

void openFloor(cCountingFloor& _floor)
{
    cCellsMap::sCell free_cell;
    free_cell.flags = CellFlags(0);
    _floor.getCellsMap().fillRect(Point2(0, 0), kWidth, kHeight, free_cell);
    for (const Point2& corner : {Point2(20, 15), Point2(28, 20), Point2(24, 10)})
        _floor.getCellsMap().fillRect(corner, 2, 2, cCellsMap::sCell());
}

// The Cells of the built level document, and the cells of the first
// table's first upgrade. False when the document cannot be read.
Bool demoFloor(cCountingFloor& _floor)
{
    std::ifstream in(TestSupport::dataOut() + "/level.xml", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cXML document;
    String error;
    iXML* cells = nullptr;
    iXML* level = nullptr;
    if (text.empty() || !document.readFromMemory(text.data(), Int(text.size()), error) ||
        !document.get(String("Cells"), cells) || !document.get(String("Level"), level))
        return false;
    TAG_LIST list;
    cells->get(String("Cell"), list);
    for (iXML* cell_xml : list)
    {
        Point2 at;
        fromString(at, (*cell_xml)[u"Pos"]);
        cCellsMap::sCell cell;
        cell.flags = CellFlags(0);
        fromString(cell.context, (*cell_xml)[u"Context"]);
        if (_floor.getCellsMap().isInside(at))
            _floor.getCellsMap().setCell(at, cell);
    }
    TAG_LIST units;
    level->get(String("Unit"), units);
    for (iXML* unit : units)
    {
        iXML* upgrades = nullptr;
        iXML* first = nullptr;
        iXML* taken = nullptr;
        if ((*unit)[u"Id"] != WString(u"Table1") || !unit->get(String("Upgrades"), upgrades) ||
            !upgrades->get(0, first) || !first->get(String("Cells"), taken))
            continue;
        TAG_LIST table_cells;
        taken->get(String("c"), table_cells);
        for (iXML* cell_xml : table_cells)
        {
            Point2 at;
            fromString(at, (*cell_xml)[u"Pos"]);
            _floor.getCellsMap().setCell(at, cCellsMap::sCell());
        }
    }
    _floor.getCellsMap().reset();
    return !list.empty();
}

void runFrames(benchmark::State& _state, cCountingFloor& _floor, std::vector<sTrip> _trips)
{
    // A character makes its bubbles from the build's layout when it is made.
    Bench::cLevelServices services("korvane-walk-bench");
    setWalkFloor(&_floor);
    std::vector<sTrip>& trips = _trips;
    cCountingFloor& floor = _floor;
    std::vector<boost::shared_ptr<cBenchWalker>> walkers;
    std::vector<cMoveActionItemPtr> actions(trips.size());
    auto send = [&](std::size_t _i)
    {
        MapPathPtr path = boost::make_shared<MapPath>();
        Point2 from = floor.posOnMapToCell(walkers[_i]->getPosition());
        Point2 to = trips[_i].to;
        Point2 nearest;
        floor.getCellsMap().findPath(from, to, path, nearest);
        actions[_i] = cGameController::createMoveAction(true, walkers[_i], path, US_MOVE, {});
    };
    for (std::size_t i = 0; i < trips.size(); ++i)
    {
        walkers.push_back(boost::make_shared<cBenchWalker>());
        walkers.back()->setDstPosition(floor.cellCenterPoint(trips[i].from));
        send(i);
    }

    std::vector<double> samples;
    long frames = 0;
    floor.searches = 0;
    for (auto _ : _state)
    {
        const auto begin = std::chrono::steady_clock::now();
        for (const cMoveActionItemPtr& action : actions)
            action->Update();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        ++frames;
        _state.PauseTiming();
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (!actions[i]->isActive())
            {
                std::swap(trips[i].from, trips[i].to);
                send(i);
            }
        _state.ResumeTiming();
    }
    const long replans = floor.searches;
    for (cMoveActionItemPtr& action : actions)
        action->destroy();
    actions.clear();
    walkers.clear();
    setWalkFloor(nullptr);

    Bench::reportFrameSamples(_state, samples);
    _state.counters["replans_per_frame"] = double(replans) / double(frames);
}

void BM_WalkFrameOfTwentyWalkers(benchmark::State& _state)
{
    cCountingFloor floor;
    floor.setSize(kWidth, kHeight);
    openFloor(floor);
    runFrames(_state, floor, crossingTrips());
}

void BM_WalkFrameOnTheDemoFloor(benchmark::State& _state)
{
    cCountingFloor floor;
    floor.setSize(kWidth, kHeight);
    if (!demoFloor(floor))
    {
        _state.SkipWithError("cannot read the built level.xml");
        return;
    }
    runFrames(_state, floor, demoTrips());
}

BENCHMARK(BM_WalkFrameOfTwentyWalkers)->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkFrameOnTheDemoFloor)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
