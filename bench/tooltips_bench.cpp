// The order-item tooltip over a drink on the demo level, on the Null device
// over the build's Data folder: the pointer comes onto a drink with its
// two-ingredient recipe (the tooltip manager's delay set to 0, so the next
// frame shows it), one frame later it leaves, 1,000 times. Each hover is the
// hover, the frame that fills and shows the tip, the unhover that hides it
// and the deferred deletion of its ingredient pictures.
//
// The counters give the 50th and 99th percentiles and the longest hover in
// microseconds, and the views alive after the hovers less those before:
// every view a hover makes must go with its hiding (0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "base/random.h"
#include "frame_samples.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_services.h"
#include "orders/order.h"
#include "tutorial/order_item_tip.h"
#include "tutorial/tooltip_manager.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"
#include "units/product_unit.h"

namespace
{

using namespace Engine;

constexpr Int kHovers = 1000;

void BM_ThousandHoversOverADrink(benchmark::State& _state)
{
    for (auto _ : _state)
    {
        Bench::cLevelServices services("korvane-tooltips-bench");
        Engine::srand(1);
        std::vector<double> samples;
        samples.reserve(std::size_t(kHovers));
        long long views_left = 0;
        try
        {
            cGame* game = Bench::buildLevel();
            getGameConfig().unit_tip_timegap = 0.0f;
            cTooltipManager& tooltips = *getTooltipManager();
            tooltips.enable();
            const cProductUnitPtr latte =
                cOrder::createOrderComponent(u"bench_latte", u"CoffeeLatte", 1);
            if (!latte)
                throw String("no latte to hover");
            latte->setState(US_IDLE);
            latte->setPosition(Vector2(300.0f, 300.0f));
            // A first hover makes what every later one reuses.
            tooltips.unitHovered(latte.get(), nullptr, 0);
            tooltips.process();
            tooltips.unitUnhovered(latte.get(), nullptr);
            cScavenger::freeAll();
            const std::size_t views = UI::allViews().size();
            for (Int i = 0; i < kHovers; ++i)
            {
                const auto begin = std::chrono::steady_clock::now();
                tooltips.unitHovered(latte.get(), nullptr, 0);
                tooltips.process();
                if (!tooltips.getOrderItemTip()->isVisible())
                    throw String("the order-item tip did not show");
                tooltips.unitUnhovered(latte.get(), nullptr);
                cScavenger::freeAll();
                const auto end = std::chrono::steady_clock::now();
                samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            }
            views_left =
                static_cast<long long>(UI::allViews().size()) - static_cast<long long>(views);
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
        _state.counters["views_left"] = double(views_left);
    }
}
BENCHMARK(BM_ThousandHoversOverADrink)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
