// A frame of the main menu on the Null device over the build's Data folder,
// with the background loader due to load its entry in that frame beside the
// same frame with the loader waiting. The entry is the largest picture (in
// bytes of its file) that the build's base resource log names and the menu
// does not hold (one it holds is passed over without loading); the
// benchmark's writable folder holds a log of that one entry, over the
// shipped one. Before each sample a fresh loader is made and the picture is
// dropped from the resource cache, so that each loading frame reads and
// decodes the file; both cases make the loader alike and time the logic's
// frame alone: the views' passes, the drawing and the deferred deletion (the
// loader goes in the frame that loads its last entry).
//
// The counters give the mean, the 50th and 99th percentiles and the longest
// frame in microseconds; the load averages follow, as uptime shows them.
// The budget of a frame that loads is 33 ms. A figure, never a test.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/logic.h"
#include "case_process.h"
#include "files/xml.h"
#include "frame_samples.h"
#include "frontend/log_load_in_background.h"
#include "frontend/main_menu.h"
#include "level_services.h"
#include "resources/held_resource.h"
#include "tutorial/tooltip_manager.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"

namespace
{

using namespace Engine;

constexpr Int kSamples = 200;
const char* const kLog = "base_resources_log.xml";

// The clock the loader reads, set by the benchmark.
Float g_now = 0.0f;
Float benchClock()
{
    return g_now;
}

// The path of the largest picture (type 0) the build's log names whose file
// exists and which nothing holds now (a picture the menu holds would not
// count as loaded, and the loader would pass over it), or a thrown text.
String largestLoggedPicture()
{
    getResourceManager()->clearUseless();
    std::set<String> cached;
    getResourceManager()->collectResources(cached);
    String largest;
    ULong largest_size = 0;
    {
        const cHeldResource<iXML> log(getResourceManager()->getXML(String(kLog)));
        if (!log.get())
            throw String("the build has no ") + kLog;
        iXML* entry = nullptr;
        for (UInt i = 0; log->get(i, entry); ++i)
        {
            const String path = (*entry)[u"Path"].toString();
            if ((*entry)[u"Type"] != u"0" || path.empty() || cached.count(path) ||
                !getFileManager()->isExist(path))
                continue;
            const std::unique_ptr<iFile> file(getFileManager()->open(path));
            if (file && file->getSize() > largest_size)
            {
                largest_size = file->getSize();
                largest = path;
            }
        }
    }
    if (largest.empty())
        throw String("the build's log names no picture that the menu leaves free");
    // The build's log leaves the cache, so that the loader reads the one
    // written over it.
    getResourceManager()->releaseResource(String(kLog));
    getResourceManager()->clearUseless();
    std::fprintf(stderr, "largest logged picture the menu leaves free: %s, %llu bytes\n",
                 largest.c_str(), static_cast<unsigned long long>(largest_size));
    return largest;
}

// Whether the resource cache holds the path.
bool isCached(const String& _path)
{
    std::set<String> cached;
    getResourceManager()->collectResources(cached);
    return cached.count(_path) != 0;
}

void writeLogOf(const String& _path)
{
    const std::string log = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                        "<ResourceLog>\n  <Resource Path=\"") +
                            _path.c_str() + "\" Type=\"0\"/>\n</ResourceLog>\n";
    iFile* file = getFileManager()->create(kLog, true);
    file->write(log.data(), ULong(log.size()));
    delete file;
}

// One frame of the logic with nothing fading, as cLogic::process runs it
// without the timer's update (which sleeps out the rest of a capped frame)
// and the input: the views' passes, the drawing and the deferred deletion;
// its time in microseconds.
double frame(cLogic& _logic)
{
    const auto begin = std::chrono::steady_clock::now();
    UI::runAbsoluteProcessPass();
    UI::runProcessPass();
    _logic.drawProcess();
    cScavenger::freeAll();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
        .count();
}

void BM_MenuFrame(benchmark::State& _state)
{
    const bool loading = _state.range(0) != 0;
    for (auto _ : _state)
    {
        std::vector<double> samples;
        samples.reserve(std::size_t(kSamples));
        try
        {
            Bench::cLevelServices services("korvane-menu-bench");
            cLogLoadInBackground::setClock(&benchClock);
            cLogic logic;
            new cProfile(u"Anna");
            auto* menu = new cMainMenu();
            menu->hide();
            menu->showTransparently();
            menu->enable();
            for (Int i = 0; i < 600 && menu->isChangingTransparency(); ++i)
                logic.process();
            if (!menu->isAbsoluteVisible() || !UI::getTransparenty().empty())
                throw String("the menu did not fade in");
            const String picture = largestLoggedPicture();
            writeLogOf(picture);
            for (Int i = 0; i < kSamples; ++i)
            {
                // The picture nobody holds leaves the cache: the load reads it.
                getResourceManager()->clearUseless();
                g_now = 0.0f;
                auto* loader = new cLogLoadInBackground();
                if (loader->getCount() != 1)
                    throw String("the written log has ") + String(Int(loader->getCount())) +
                        " entries";
                g_now = loading ? loader->getPeriod() : loader->getPeriod() * 0.5f;
                if (isCached(picture))
                    throw String("the picture is held before the frame");
                samples.push_back(frame(logic));
                if (loading != (getLogLoadInBackground() == nullptr) ||
                    loading != isCached(picture))
                    throw String(loading ? "the loader did not load its entry"
                                         : "the loader loaded before its period");
                delete getLogLoadInBackground();
            }
            cLogLoadInBackground::setClock(nullptr);
            deleteTooltipManager();
            delete getMainMenu();
            cMainMenu::hideFixedBack();
            delete getProfile();
            cScavenger::freeAll();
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
        _state.SetIterationTime(Bench::reportFrameSamples(_state, samples) / 1e6);
    }
}
BENCHMARK(BM_MenuFrame)
    ->ArgName("loads")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Each case runs in a child process of its own (case_process.h); the load
// averages follow.
int main(int _argc, char** _argv)
{
    return Bench::runCasesApart(_argc, _argv, {"BM_MenuFrame/loads:0", "BM_MenuFrame/loads:1"});
}
