// The upgrade ribbon on a level of 17 flower tables, none bought, at café
// level 2 (16 offer their three levels, one its first two: 50 offers), on
// the Null device over the build's Data folder; the level document stands
// in the benchmark's writable folder, over the shipped one.
//
// BM_RibbonRereadOf50Offers times update(true): the list read again from the
// level and sorted by price, the page laid out and its four cards refreshed.
// BM_RibbonScrollFrame times one frame of a scroll step (the tweens of the
// four cards and the spare moved by one frame), the step started and ended
// outside the timing. The counters give the mean, the 50th and 99th
// percentiles and the longest sample in microseconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "case_process.h"
#include "frame_samples.h"
#include "hud/balance_panel.h"
#include "hud/upgrade_buttons_panel.h"
#include "level/game.h"
#include "level_services.h"
#include "ui/anim_button.h"
#include "ui/scavenger.h"

namespace
{

using namespace Engine;

constexpr Int kSamples = 1000;

std::string flowerTablesLevel()
{
    std::string level =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelDocument cell_width=\"16\">\n<Level>\n";
    for (Int i = 0; i < 17; ++i)
    {
        const char* top = i == 16 ? "1" : "2";
        level += "<Unit Id=\"BenchFlowers" + std::to_string(i) +
                 "\" Type=\"FlowersTable\" Pos=\"" + std::to_string(40 + 40 * i) +
                 " 150\"><UpTable>";
        for (Int star = 0; star < 5; ++star)
            level += std::string("<S max_lvl=\"") + top + "\" buy=\"1\"/>";
        level += "</UpTable></Unit>\n";
    }
    level += "</Level>\n<Cells><Cell Pos=\"3 4\"/></Cells>\n"
             "<Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>\n"
             "</LevelDocument>\n";
    return level;
}

// The level built at café level 2 and its interior ribbon open; the ribbon,
// or a thrown text.
cUpgradeButtonsPanel& openRibbon(cGame*& _game)
{
    const std::string level = flowerTablesLevel();
    iFile* file = getFileManager()->create("level.xml", true);
    file->write(level.data(), ULong(level.size()));
    delete file;
    cProfile::setIntProperty(u"T_CoffeeShopLevel", 2);
    cProfile::setIntProperty(u"T_DayNumber", 3);
    _game = Bench::buildLevel();
    _game->showBalanceLayer();
    cBalancePanel* panel = _game->getBalancePanel();
    if (!panel || !panel->getRibbon())
        throw String("no balance panel");
    cUpgradeButtonsPanel& ribbon = *panel->getRibbon();
    ribbon.setModel(_game);
    ribbon.init(UC_Interior);
    ribbon.show();
    ribbon.update(true);
    if (ribbon.getItems().size() != 50)
        throw String("the level offers ") + String(Int(ribbon.getItems().size())) +
            " items, not 50";
    return ribbon;
}

template <class tSample>
void runOnRibbon(benchmark::State& _state, const char* _home, tSample _sample)
{
    for (auto _ : _state)
    {
        Bench::cLevelServices services(_home);
        std::vector<double> samples;
        samples.reserve(std::size_t(kSamples));
        cGame* game = nullptr;
        try
        {
            cUpgradeButtonsPanel& ribbon = openRibbon(game);
            for (Int i = 0; i < kSamples; ++i)
                samples.push_back(_sample(ribbon));
            Bench::endLevel(game);
        }
        catch (const String& _error)
        {
            _state.SkipWithError(_error.c_str());
            return;
        }
        catch (const char* _error)
        {
            _state.SkipWithError(_error);
            return;
        }
        _state.SetIterationTime(Bench::reportFrameSamples(_state, samples) / 1e6);
    }
}

double microsecondsOf(const std::chrono::steady_clock::time_point& _begin)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - _begin)
        .count();
}

void BM_RibbonRereadOf50Offers(benchmark::State& _state)
{
    runOnRibbon(_state, "korvane-ribbon-bench",
                [](cUpgradeButtonsPanel& _ribbon)
                {
                    const auto begin = std::chrono::steady_clock::now();
                    _ribbon.update(true);
                    return microsecondsOf(begin);
                });
}
BENCHMARK(BM_RibbonRereadOf50Offers)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RibbonScrollFrame(benchmark::State& _state)
{
    runOnRibbon(_state, "korvane-ribbon-bench",
                [](cUpgradeButtonsPanel& _ribbon)
                {
                    // Back to the first page at the last one.
                    if (!_ribbon.getScrollRight()->isEnabled())
                    {
                        _ribbon.init(UC_Interior);
                        _ribbon.update(false);
                    }
                    _ribbon.scrollButtonsRight();
                    if (!_ribbon.isScrolling())
                        throw String("the step did not start");
                    const auto begin = std::chrono::steady_clock::now();
                    _ribbon.process();
                    const double took = microsecondsOf(begin);
                    for (Int i = 0; i < 600 && _ribbon.isScrolling(); ++i)
                        _ribbon.process();
                    return took;
                });
}
BENCHMARK(BM_RibbonScrollFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Each case runs in a child process of its own (case_process.h); the load
// averages follow.
int main(int _argc, char** _argv)
{
    return Bench::runCasesApart(_argc, _argv, {"BM_RibbonRereadOf50Offers", "BM_RibbonScrollFrame"});
}
