// The recipe book over the demo café, whose espresso has 20 recipes here
// (the shipped three and 17 more appended to its registered type from a
// document in the benchmark's writable folder), on the Null device.
//
// BM_RecipesShowPageOf20Rows times showPage of the espresso page: the "Other"
// page's rows emptied, the tabs set, 20 rows copied from the prototype,
// placed and filled, each with its product and ingredient preview units. The
// book is moved to the "Other" page outside the timing before each sample.
// The counters give the mean, the 50th and 99th percentiles and the longest
// sample in microseconds; the load averages follow, as uptime shows them.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_samples.h"
#include "hud/recipe_item.h"
#include "hud/recipes_panel.h"
#include "level/game.h"
#include "level_services.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "units/unit_upgrade.h"
#include "ui/scavenger.h"

namespace
{

using namespace Engine;

constexpr Int kSamples = 200;
constexpr std::size_t kRows = 20;

// The espresso's levels beyond its own three, up to kRows, of one to three
// ingredients each of a device the demo café owns; read from a document in
// the benchmark's writable folder and appended to the registered type.
void lengthenEspresso()
{
    const char* ingredients[] = {"CaramelSyrup", "CaramelSyrup;Cinnamon",
                                 "CaramelSyrup;VanillaSyrup;Cinnamon"};
    cUnitsConfig* config = getUnitsConfig();
    const cUnitTypePtr espresso = config->getUnitType(config->getUnitTypeId(u"CoffeeEspresso"));
    if (!espresso)
        throw String("no espresso type");
    std::string levels = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Upgrades>";
    for (std::size_t i = std::size_t(espresso->getUpgradesCount()); i < kRows; ++i)
        levels += "<Level Price=\"" + std::to_string(5 + i) + "\" Ingredients=\"" +
                  ingredients[i % 3] + "\" RecipePrice=\"" + std::to_string(20 * i) +
                  "\" LocName=\"IDS_UNIT_COFFEE_ESPRESSO\" Icon=\"CoffeeEspresso_0.png\"/>";
    levels += "</Upgrades>\n";
    iFile* file = getFileManager()->create("BenchEspresso.xml", true);
    file->write(levels.data(), ULong(levels.size()));
    delete file;
    const cHeldResource<iXML> document(getResourceManager()->getXML(String("BenchEspresso.xml")));
    iXML* level = nullptr;
    for (UInt i = 0; document.get() && document->get(i, level); ++i)
    {
        std::unique_ptr<cUnitUpgrade> upgrade = espresso->createUpgrade();
        upgrade->loadXML(level);
        espresso->addUpgrade(std::move(upgrade));
    }
    if (std::size_t(espresso->getUpgradesCount()) != kRows)
        throw String("the espresso has ") + String(espresso->getUpgradesCount()) + " levels";
}

// The demo café built at its first level and the book open on the espresso
// page; the book, or a thrown text.
cRecipesPanel& openBook(cGame*& _game)
{
    lengthenEspresso();
    cProfile::setIntProperty(u"T_DayNumber", 1);
    _game = Bench::buildLevel();
    _game->showRecipesPanel();
    cRecipesPanel* book = _game->getRecipesPanel();
    if (!book)
        throw String("no recipe book");
    const UnitTypeId espresso = getUnitsConfig()->getUnitTypeId(u"CoffeeEspresso");
    book->showPage(cRecipesPanel::kOtherPage);
    book->showPage(espresso);
    if (book->getRows().size() != kRows)
        throw String("the espresso page has ") + String(Int(book->getRows().size())) +
            " rows, not " + String(Int(kRows));
    return *book;
}

void BM_RecipesShowPageOf20Rows(benchmark::State& _state)
{
    for (auto _ : _state)
    {
        std::vector<double> samples;
        samples.reserve(std::size_t(kSamples));
        cGame* game = nullptr;
        try
        {
            Bench::cLevelServices services("korvane-recipes-bench");
            cRecipesPanel& book = openBook(game);
            const UnitTypeId espresso = getUnitsConfig()->getUnitTypeId(u"CoffeeEspresso");
            for (Int i = 0; i < kSamples; ++i)
            {
                book.showPage(cRecipesPanel::kOtherPage);
                const auto begin = std::chrono::steady_clock::now();
                book.showPage(espresso);
                samples.push_back(std::chrono::duration<double, std::micro>(
                                      std::chrono::steady_clock::now() - begin)
                                      .count());
                // The rows' unit previews go at the next sweep, as in a frame.
                cScavenger::freeAll();
            }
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
        catch (const std::string& _error)
        {
            _state.SkipWithError(_error.c_str());
            return;
        }
        catch (const std::exception& _error)
        {
            _state.SkipWithError(_error.what());
            return;
        }
        _state.SetIterationTime(Bench::reportFrameSamples(_state, samples) / 1e6);
    }
}
BENCHMARK(BM_RecipesShowPageOf20Rows)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The case runs in a child process of its own, as the ribbon's benchmark
// does: a level is built once per process by the game's singletons. The load
// averages follow.
int main(int _argc, char** _argv)
{
    int failed = 0;
    for (const char* name : {"BM_RecipesShowPageOf20Rows"})
    {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
        {
            std::vector<char*> args(_argv, _argv + _argc);
            std::string filter = std::string("--benchmark_filter=^") + name + "/";
            args.push_back(filter.data());
            int argc = int(args.size());
            benchmark::Initialize(&argc, args.data());
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
        {
            std::fprintf(stderr, "%s did not run to its end\n", name);
            ++failed;
        }
    }
    double load[3] = {0.0, 0.0, 0.0};
    if (getloadavg(load, 3) == 3)
        std::printf("load average: %.2f, %.2f, %.2f\n", load[0], load[1], load[2]);
    return failed ? 1 : 0;
}
