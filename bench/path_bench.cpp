// The cell grid's A* solver against an independent textbook A* (a binary
// heap, std::priority_queue) on floors of the café's real size: 800 x 600
// logical pixels at 16 pixels a cell, 50 x 37 cells. Every query is first
// checked against a Dijkstra search in double precision (found or not, the
// cost within 1e-4 relative, a walkable path whose steps add up to the
// reported cost); the closing table gives, per floor and mode, the mean
// (thread processor time, which leaves out waits on a shared machine) and the
// 99th-percentile (wall-clock) time of both solvers, the ratio of the means,
// the cells expanded per search and the number of queries that failed a
// check, then the geometric mean of the ratios.
//
// Floors: a generated café (walls, a counter, tables with chairs: the level
// data of a real café floor does not exist yet), generated rooms with tables,
// random obstacles at 0 to 40 %, a goal walled in on an open floor (every
// search floods the floor) and a spiral maze.
// Modes: warm (no reset between searches), a reset before each search, and a
// re-plan burst of 20 walkers, each blocking the 3 x 3 blocks of the others,
// searching and restoring them (our solver is reset once after each batch of
// writes: a walker's restoring and the next one's blocking make one batch).
// With PATH_BENCH_LIST_MISMATCHES set, every query that fails a check is
// listed with its path.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include <time.h>

#include "base/random.h"
#include "floor/cell_grid.h"
#include "support/path_oracle.h"

using namespace Engine;

namespace
{

constexpr Int kWidth = 50;
constexpr Int kHeight = 37;
constexpr Int kQueries = 120;
constexpr Int kWalkers = 20;
constexpr std::size_t kMaxSamples = 400000;

Int drawInt(Int _below)
{
    return Engine::rand() % _below;
}

Bool isBlocked(const cCellsMap& _grid, const Point2& _cell)
{
    return _grid.getCell(_cell).flags.isSet(cCellsMap::kBlocked);
}

// ---------------------------------------------------------------------------
// Floors

struct sFloor
{
    std::string name;
    std::unique_ptr<cCellsMap> grid;
    std::vector<std::pair<Point2, Point2>> queries;
    std::vector<Point2> walkers;
    std::vector<Point2> walkerGoals;
};

void block(cCellsMap& _grid, Int _x, Int _y, Int _w = 1, Int _h = 1)
{
    _grid.fillRect(Point2(_x, _y), _w, _h, cCellsMap::sCell());
}

void openFloor(cCellsMap& _grid)
{
    cCellsMap::sCell free_cell;
    free_cell.flags.clear(cCellsMap::kBlocked);
    _grid.setSize(kWidth, kHeight);
    _grid.fillRect(Point2(0, 0), kWidth, kHeight, free_cell);
}

void outerWalls(cCellsMap& _grid, Int _door_x)
{
    block(_grid, 0, 0, kWidth, 1);
    block(_grid, 0, kHeight - 1, kWidth, 1);
    block(_grid, 0, 0, 1, kHeight);
    block(_grid, kWidth - 1, 0, 1, kHeight);
    cCellsMap::sCell free_cell;
    free_cell.flags.clear(cCellsMap::kBlocked);
    _grid.fillRect(Point2(_door_x, kHeight - 1), 3, 1, free_cell);
}

// A table of 2 x 2 cells with a chair on each side.
void table(cCellsMap& _grid, Int _x, Int _y)
{
    block(_grid, _x, _y, 2, 2);
    block(_grid, _x - 1, _y);
    block(_grid, _x + 2, _y + 1);
    block(_grid, _x, _y - 1);
    block(_grid, _x + 1, _y + 2);
}

void cafeFloor(cCellsMap& _grid)
{
    openFloor(_grid);
    outerWalls(_grid, 23);
    // The counter with its machines along the back wall, the larder door
    // behind it, a dustbin and a band corner.
    block(_grid, 4, 5, 26, 2);
    block(_grid, 4, 1, 2, 3);
    block(_grid, 12, 1, 4, 2);
    block(_grid, 36, 2, 3, 3);
    block(_grid, 44, 30, 4, 5);
    for (Int row = 0; row < 3; ++row)
        for (Int col = 0; col < 5; ++col)
            table(_grid, 6 + col * 8, 11 + row * 7);
}

void roomsFloor(cCellsMap& _grid, UInt _seed)
{
    Engine::srand(_seed);
    openFloor(_grid);
    outerWalls(_grid, 5 + drawInt(40));
    // Three by two rooms, each wall with a door of two cells.
    cCellsMap::sCell free_cell;
    free_cell.flags.clear(cCellsMap::kBlocked);
    for (Int x : {16, 33})
    {
        block(_grid, x, 0, 1, kHeight);
        for (Int band = 0; band < 2; ++band)
            _grid.fillRect(Point2(x, 2 + band * 18 + drawInt(14)), 1, 2, free_cell);
    }
    block(_grid, 0, 18, kWidth, 1);
    for (Int band = 0; band < 3; ++band)
        _grid.fillRect(Point2(2 + band * 17 + drawInt(12), 18), 2, 1, free_cell);
    for (Int room = 0; room < 6; ++room)
    {
        const Int left = 1 + (room % 3) * 17;
        const Int top = 1 + (room / 3) * 18;
        for (Int t = 0; t < 3; ++t)
            table(_grid, left + 2 + drawInt(10), top + 2 + drawInt(12));
    }
}

void randomFloor(cCellsMap& _grid, Int _percent, UInt _seed)
{
    Engine::srand(_seed);
    openFloor(_grid);
    for (Int x = 0; x < kWidth; ++x)
        for (Int y = 0; y < kHeight; ++y)
            if (drawInt(100) < _percent)
                block(_grid, x, y);
}

// Rectangular walls one inside the other, two cells apart, each with one gap
// on alternating sides: the way in winds round and round.
void spiralFloor(cCellsMap& _grid)
{
    openFloor(_grid);
    cCellsMap::sCell free_cell;
    free_cell.flags.clear(cCellsMap::kBlocked);
    for (Int ring = 0;; ++ring)
    {
        const Int x0 = 1 + ring * 2;
        const Int y0 = 1 + ring * 2;
        const Int x1 = kWidth - 2 - ring * 2;
        const Int y1 = kHeight - 2 - ring * 2;
        if (x1 - x0 < 2 || y1 - y0 < 2)
            break;
        block(_grid, x0, y0, x1 - x0 + 1, 1);
        block(_grid, x0, y1, x1 - x0 + 1, 1);
        block(_grid, x0, y0, 1, y1 - y0 + 1);
        block(_grid, x1, y0, 1, y1 - y0 + 1);
        if (ring % 2 == 0)
            _grid.setCell(Point2(x1, (y0 + y1) / 2), free_cell);
        else
            _grid.setCell(Point2(x0, (y0 + y1) / 2), free_cell);
    }
    _grid.reset();
}

Point2 randomFreeCell(const cCellsMap& _grid)
{
    for (;;)
    {
        const Point2 cell(drawInt(kWidth), drawInt(kHeight));
        if (!isBlocked(_grid, cell))
            return cell;
    }
}

void addQueries(sFloor& _floor, UInt _seed, const Point2* _fixed_goal = nullptr)
{
    Engine::srand(_seed);
    const cCellsMap& grid = *_floor.grid;
    while (Int(_floor.queries.size()) < kQueries)
    {
        const Point2 from = randomFreeCell(grid);
        const Point2 to = _fixed_goal ? *_fixed_goal : randomFreeCell(grid);
        if (!(from == to))
            _floor.queries.emplace_back(from, to);
    }
    while (Int(_floor.walkers.size()) < kWalkers)
    {
        const Point2 at = randomFreeCell(grid);
        if (std::find(_floor.walkers.begin(), _floor.walkers.end(), at) != _floor.walkers.end())
            continue;
        Point2 goal = _fixed_goal ? *_fixed_goal : randomFreeCell(grid);
        while (goal == at)
            goal = randomFreeCell(grid);
        _floor.walkers.push_back(at);
        _floor.walkerGoals.push_back(goal);
    }
}

std::vector<sFloor>& floors()
{
    static std::vector<sFloor> s_floors;
    if (!s_floors.empty())
        return s_floors;
    auto add = [&](const std::string& _name)
    {
        s_floors.push_back(sFloor{_name, std::make_unique<cCellsMap>(), {}, {}, {}});
        return &s_floors.back();
    };
    sFloor* floor = add("cafe");
    cafeFloor(*floor->grid);
    addQueries(*floor, 101);
    floor = add("rooms");
    roomsFloor(*floor->grid, 7);
    addQueries(*floor, 102);
    for (Int percent : {0, 10, 20, 30, 40})
    {
        floor = add("random" + std::to_string(percent));
        randomFloor(*floor->grid, percent, 1000 + UInt(percent));
        addQueries(*floor, 103 + UInt(percent));
    }
    floor = add("walled-goal");
    openFloor(*floor->grid);
    const Point2 goal(31, 20);
    block(*floor->grid, goal.x - 1, goal.y - 1, 3, 3);
    floor->grid->setCell(goal,
                         []
                         {
                             cCellsMap::sCell cell;
                             cell.flags.clear(cCellsMap::kBlocked);
                             return cell;
                         }());
    floor->grid->reset();
    addQueries(*floor, 104, &goal);
    floor = add("spiral");
    spiralFloor(*floor->grid);
    addQueries(*floor, 105);
    return s_floors;
}

// ---------------------------------------------------------------------------
// The two solvers

struct sOutcome
{
    Bool found = false;
    Float cost = 0.0f;
    UInt expansions = 0;
};

// A* as the textbooks write it: a binary heap with lazy deletion, costs and
// parents in arrays stamped per search, the same eight steps, step costs and
// blocking rule (the start is not tested, no corner rule).
class cTextbookAStar
{
public:
    explicit cTextbookAStar(const cCellsMap& _grid)
        : m_grid(_grid),
          m_cost(std::size_t(kWidth * kHeight)),
          m_parent(std::size_t(kWidth * kHeight)),
          m_stamp(std::size_t(kWidth * kHeight), 0),
          m_closed(std::size_t(kWidth * kHeight), 0)
    {
        m_open.reserve(std::size_t(kWidth * kHeight) * 4);
    }

    sOutcome solve(const Point2& _from, const Point2& _to, MapPath& _path)
    {
        static const Float s_diagonal = fastSqrt(2.0f);
        static const Int s_dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        static const Int s_dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        sOutcome outcome;
        ++m_search;
        m_open.clear();
        const Int start = index(_from);
        const Int goal = index(_to);
        m_stamp[std::size_t(start)] = m_search;
        m_cost[std::size_t(start)] = 0.0f;
        m_parent[std::size_t(start)] = -1;
        m_open.push(sEntry{estimate(_from, _to), 0.0f, start});
        while (!m_open.empty())
        {
            const sEntry top = m_open.top();
            m_open.pop();
            const std::size_t at = std::size_t(top.cell);
            if (m_closed[at] == m_search || top.cost > m_cost[at])
                continue;
            if (top.cell == goal)
            {
                outcome.found = true;
                outcome.cost = top.cost;
                _path.clear();
                for (Int cell = goal; cell >= 0; cell = m_parent[std::size_t(cell)])
                    _path.push_back(Point2(cell % kWidth, cell / kWidth));
                std::reverse(_path.begin(), _path.end());
                return outcome;
            }
            m_closed[at] = m_search;
            ++outcome.expansions;
            const Int x = top.cell % kWidth;
            const Int y = top.cell / kWidth;
            for (Int k = 0; k < 8; ++k)
            {
                const Point2 next(x + s_dx[k], y + s_dy[k]);
                if (!m_grid.isInside(next) || isBlocked(m_grid, next))
                    continue;
                const std::size_t n = std::size_t(index(next));
                if (m_stamp[n] == m_search && m_closed[n] == m_search)
                    continue;
                const Float cost = top.cost + ((k % 2) ? s_diagonal : 1.0f);
                if (m_stamp[n] != m_search || cost < m_cost[n])
                {
                    m_stamp[n] = m_search;
                    m_cost[n] = cost;
                    m_parent[n] = top.cell;
                    m_open.push(sEntry{cost + estimate(next, _to), cost, Int(n)});
                }
            }
        }
        return outcome;
    }

private:
    struct sEntry
    {
        Float total;
        Float cost;
        Int cell;
        bool operator>(const sEntry& _o) const { return total > _o.total; }
    };
    struct cHeap : std::priority_queue<sEntry, std::vector<sEntry>, std::greater<sEntry>>
    {
        void clear() { c.clear(); }
        void reserve(std::size_t _n) { c.reserve(_n); }
    };

    static Int index(const Point2& _cell) { return _cell.y * kWidth + _cell.x; }
    static Float estimate(const Point2& _a, const Point2& _b)
    {
        const Float dx = Float(_b.x - _a.x);
        const Float dy = Float(_b.y - _a.y);
        return fastSqrt(dx * dx + dy * dy);
    }

    const cCellsMap& m_grid;
    std::vector<Float> m_cost;
    std::vector<Int> m_parent;
    std::vector<UInt> m_stamp;
    std::vector<UInt> m_closed;
    UInt m_search = 0;
    cHeap m_open;
};

// The cost oracle: Dijkstra in double precision over the same steps.
double oracleCost(const cCellsMap& _grid, const Point2& _from, const Point2& _to)
{
    return cheapestCosts(_grid, _from)[std::size_t(_to.y * _grid.getWidth() + _to.x)];
}

// ---------------------------------------------------------------------------
// Modes

enum class eMode
{
    Warm,
    Reset,
    Replan,
};
const char* const kModeNames[] = {"warm", "reset", "replan"};

enum class eSolver
{
    Ours,
    Textbook,
};

// Runs the queries of one floor in one mode with one solver.
class cRunner
{
public:
    cRunner(sFloor& _floor, eMode _mode, eSolver _solver)
        : m_floor(_floor),
          m_grid(*_floor.grid),
          m_mode(_mode),
          m_solver(_solver),
          m_ours(&m_grid, 250, 6),
          m_textbook(m_grid),
          m_path(new MapPath)
    {
        // Set up as the grid sets up its own solver.
        m_ours.setDirectRange(m_grid.getWidth(), m_grid.getHeight());
    }

    std::size_t count() const
    {
        return m_mode == eMode::Replan ? m_floor.walkers.size() : m_floor.queries.size();
    }
    Point2 from(std::size_t _i) const
    {
        return m_mode == eMode::Replan ? m_floor.walkers[_i] : m_floor.queries[_i].first;
    }
    Point2 to(std::size_t _i) const
    {
        return m_mode == eMode::Replan ? m_floor.walkerGoals[_i] : m_floor.queries[_i].second;
    }

    // Blocks the other walkers' cells (re-plan burst) and resets our solver
    // after the batch of writes; every search comes after a prepare().
    void prepare(std::size_t _i)
    {
        if (m_mode == eMode::Reset && m_solver == eSolver::Ours)
            m_ours.reset();
        if (m_mode != eMode::Replan)
            return;
        m_saved.clear();
        for (std::size_t w = 0; w < m_floor.walkers.size(); ++w)
        {
            if (w == _i)
                continue;
            for (Int dx = -1; dx <= 1; ++dx)
                for (Int dy = -1; dy <= 1; ++dy)
                {
                    const Point2 cell(m_floor.walkers[w].x + dx, m_floor.walkers[w].y + dy);
                    if (!m_grid.isInside(cell))
                        continue;
                    m_saved.emplace_back(cell, m_grid.getCell(cell));
                    m_grid.setCell(cell, cCellsMap::sCell());
                }
        }
        if (m_solver == eSolver::Ours)
            m_ours.reset();
    }

    sOutcome search(std::size_t _i)
    {
        if (m_solver == eSolver::Textbook)
            return m_textbook.solve(from(_i), to(_i), *m_path);
        sOutcome outcome;
        Point2 nearest;
        outcome.found = m_ours.solve(cCellsMap::toState(from(_i)), cCellsMap::toState(to(_i)),
                                     m_path, &outcome.cost, &nearest) == cPathSolver::SOLVED;
        outcome.expansions = m_ours.getLastExpansions();
        return outcome;
    }

    // Restores the cells the burst blocked. The solver is not reset here:
    // these writes and the next walker's blocking are one batch of writes,
    // and prepare() resets once after it, before the next search, as a
    // careful caller does.
    void finish()
    {
        if (m_mode != eMode::Replan)
            return;
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            m_grid.setCell(it->first, it->second);
    }

    const MapPath& path() const { return *m_path; }
    const cCellsMap& grid() const { return m_grid; }

private:
    sFloor& m_floor;
    cCellsMap& m_grid;
    eMode m_mode;
    eSolver m_solver;
    cPathSolver m_ours;
    cTextbookAStar m_textbook;
    MapPathPtr m_path;
    std::vector<std::pair<Point2, cCellsMap::sCell>> m_saved;
};

// Whether the outcome agrees with the oracle and the path is one a walk can
// follow.
Bool checkOutcome(const cRunner& _runner, std::size_t _i, const sOutcome& _outcome, double _oracle)
{
    if (_outcome.found != (_oracle >= 0.0))
        return false;
    if (!_outcome.found)
        return true;
    if (std::fabs(double(_outcome.cost) - _oracle) > 1e-4 * _oracle)
        return false;
    const MapPath& path = _runner.path();
    if (path.size() < 2 || !(path.front() == _runner.from(_i)) || !(path.back() == _runner.to(_i)))
        return false;
    Float walked = 0.0f;
    for (std::size_t k = 1; k < path.size(); ++k)
    {
        const Int dx = path[k].x - path[k - 1].x;
        const Int dy = path[k].y - path[k - 1].y;
        if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0))
            return false;
        if (!_runner.grid().isInside(path[k]) || isBlocked(_runner.grid(), path[k]))
            return false;
        walked = walked + ((dx != 0 && dy != 0) ? fastSqrt(2.0f) : 1.0f);
    }
    return std::fabs(walked - _outcome.cost) <= 1e-4f * _outcome.cost;
}

// ---------------------------------------------------------------------------
// Figures

struct sFigures
{
    // Wall-clock time of each search, for the 99th percentile.
    std::vector<double> samples;
    // The thread's processor time over every timed search, for the mean:
    // on a shared machine it leaves out the time the thread waited.
    double cpuMicros = 0.0;
    std::size_t timed = 0;
    double expansions = 0.0;
    Int mismatches = 0;
    Int queries = 0;
};

sFigures& figures(std::size_t _floor, eMode _mode, eSolver _solver)
{
    static std::vector<sFigures> s_figures(floors().size() * 3 * 2);
    return s_figures[(_floor * 3 + std::size_t(_mode)) * 2 + std::size_t(_solver)];
}

void printMismatch(const std::string& _floor, eMode _mode, const cRunner& _runner, std::size_t _i,
                   const sOutcome& _outcome, double _oracle)
{
    std::printf("%s %s: (%d,%d) to (%d,%d) found %d cost %.7f oracle %.7f path", _floor.c_str(),
                kModeNames[std::size_t(_mode)], _runner.from(_i).x, _runner.from(_i).y,
                _runner.to(_i).x, _runner.to(_i).y, int(_outcome.found), double(_outcome.cost),
                _oracle);
    for (const Point2& cell : _runner.path())
        std::printf(" (%d,%d)", cell.x, cell.y);
    std::printf("\n");
}

// Runs every query twice in the mode, checking each against the oracle.
void verify(std::size_t _floor, eMode _mode, eSolver _solver)
{
    sFigures& f = figures(_floor, _mode, _solver);
    cRunner runner(floors()[_floor], _mode, _solver);
    // Twice over, so that warm searches meet their own cached state too.
    for (Int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < runner.count(); ++i)
        {
            runner.prepare(i);
            const sOutcome outcome = runner.search(i);
            const double oracle = oracleCost(runner.grid(), runner.from(i), runner.to(i));
            if (!checkOutcome(runner, i, outcome, oracle))
            {
                ++f.mismatches;
                if (std::getenv("PATH_BENCH_LIST_MISMATCHES"))
                    printMismatch(floors()[_floor].name, _mode, runner, i, outcome, oracle);
            }
            f.expansions += outcome.expansions;
            ++f.queries;
            runner.finish();
        }
    f.expansions /= f.queries;
}

double threadCpuMicros()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void runBenchmark(benchmark::State& _state, std::size_t _floor, eMode _mode, eSolver _solver)
{
    sFigures& f = figures(_floor, _mode, _solver);
    cRunner runner(floors()[_floor], _mode, _solver);
    std::size_t i = 0;
    const double cpu_begin = threadCpuMicros();
    for (auto _ : _state)
    {
        const auto begin = std::chrono::steady_clock::now();
        runner.prepare(i);
        benchmark::DoNotOptimize(runner.search(i));
        runner.finish();
        const auto end = std::chrono::steady_clock::now();
        if (f.samples.size() < kMaxSamples)
            f.samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        if (++i == runner.count())
            i = 0;
    }
    f.cpuMicros += threadCpuMicros() - cpu_begin;
    f.timed += std::size_t(_state.iterations());
}

void printTable()
{
    std::printf("\n%-12s %-7s %10s %10s %10s %10s %7s %9s %9s %11s\n", "floor", "mode", "ours mean",
                "ours p99", "book mean", "book p99", "ratio", "exp ours", "exp book", "mismatches");
    Int total_mismatches = 0;
    double log_ratios = 0.0;
    Int ratios = 0;
    for (std::size_t floor = 0; floor < floors().size(); ++floor)
        for (eMode mode : {eMode::Warm, eMode::Reset, eMode::Replan})
        {
            double mean[2] = {0, 0};
            double p99[2] = {0, 0};
            for (eSolver solver : {eSolver::Ours, eSolver::Textbook})
            {
                const sFigures& f = figures(floor, mode, solver);
                std::vector<double> samples = f.samples;
                if (samples.empty() || f.timed == 0)
                    continue;
                std::sort(samples.begin(), samples.end());
                mean[std::size_t(solver)] = f.cpuMicros / double(f.timed);
                p99[std::size_t(solver)] = samples[std::size_t(double(samples.size() - 1) * 0.99)];
            }
            const sFigures& ours = figures(floor, mode, eSolver::Ours);
            const sFigures& book = figures(floor, mode, eSolver::Textbook);
            total_mismatches += ours.mismatches + book.mismatches;
            // Floors and modes left out by --benchmark_filter were checked but not timed.
            if (mean[0] == 0.0 || mean[1] == 0.0)
            {
                if (ours.mismatches + book.mismatches > 0)
                    std::printf("%-12s %-7s %79s %5d/%-5d\n", floors()[floor].name.c_str(),
                                kModeNames[std::size_t(mode)], "(not timed)", ours.mismatches,
                                book.mismatches);
                continue;
            }
            log_ratios += std::log(mean[0] / mean[1]);
            ++ratios;
            std::printf("%-12s %-7s %8.2fus %8.2fus %8.2fus %8.2fus %7.2f %9.0f %9.0f %5d/%-5d\n",
                        floors()[floor].name.c_str(), kModeNames[std::size_t(mode)], mean[0],
                        p99[0], mean[1], p99[1], mean[1] > 0 ? mean[0] / mean[1] : 0.0,
                        ours.expansions, book.expansions, ours.mismatches, book.mismatches);
        }
    if (ratios > 0)
        std::printf("geometric mean of the ratios: %.2f\n", std::exp(log_ratios / ratios));
    std::printf(
        "mean: thread processor time a search; p99: wall-clock; ratio: ours / textbook mean "
        "(aim: 1.0 or less); mismatches: ours/textbook "
        "queries failing a check against the oracle, %d in all (aim: 0)\n",
        total_mismatches);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (std::size_t floor = 0; floor < floors().size(); ++floor)
        for (eMode mode : {eMode::Warm, eMode::Reset, eMode::Replan})
            for (eSolver solver : {eSolver::Ours, eSolver::Textbook})
            {
                verify(floor, mode, solver);
                const std::string name = "BM_Path/" + floors()[floor].name + "/" +
                                         kModeNames[std::size_t(mode)] +
                                         (solver == eSolver::Ours ? "/ours" : "/textbook");
                benchmark::RegisterBenchmark(name.c_str(), runBenchmark, floor, mode, solver)
                    ->Unit(benchmark::kMicrosecond)
                    ->MinTime(0.2);
            }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    return 0;
}
