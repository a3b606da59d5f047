// A drawn frame of the demo café with its HUD on the OpenGL backend, under a
// virtual X server of the benchmark's own (Xvfb with Mesa's software
// rasteriser, as the GL tests use), with the day clock's blinking overlay on
// (the day's end in the Timed mode: the clock's face drawn into the stencil
// mask and the red overlay through it) beside the same frames with it off.
// Each case builds the level afresh from the same seed and runs 60 frames of
// 1/60 s before the 600 it times, so both draw the same café; the overlay's
// blink is started again every two seconds, before it would go out. A sprite
// moving outside the window keeps every frame from being the same as the
// last, which the engine would not draw again.
//
// The counters give the mean, the 50th and 99th percentiles and the longest
// frame in microseconds (drawing and presenting; the logic pass is not
// timed). At the end the ratio of the means (on over off) is printed with
// the load averages, as uptime shows them: the budget is under 10 % more.
// Each case runs in a process of its own.
// A figure, never a test: nothing here fails on a slow machine.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/logic.h"
#include "base/random.h"
#include "clients/generator.h"
#include "case_process.h"
#include "frame_samples.h"
#include "hud/level_ui.h"
#include "hud/watch.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_services.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"
#include "virtual_display.h"

namespace
{

using namespace Engine;

constexpr Int kWarmFrames = 60;
constexpr Int kFrames = 600;
// Below the layout's watch_blink_time of 3 s.
constexpr Int kBlinkRestart = 120;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The mean frame of each case, for the ratio printed at the end.
std::map<bool, double> g_mean_us;

// The level's services with the Null device traded for OpenGL in a window.
struct sGlLevel
{
    SDL_Window* window = nullptr;
    std::unique_ptr<Bench::cLevelServices> services;

    sGlLevel()
    {
        services = std::make_unique<Bench::cLevelServices>("korvane-hud-bench");
        services->graphics.reset();
        window = SDL_CreateWindow("hud bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window)
            throw String("no window: ") + SDL_GetError();
        services->context.hWnd = window;
        services->graphics = std::make_unique<cGraphics>(services->context);
    }
    ~sGlLevel()
    {
        services.reset();
        if (window)
            SDL_DestroyWindow(window);
    }
};

void BM_HudFrame(benchmark::State& _state)
{
    const bool overlay = _state.range(0) != 0;
    for (auto _ : _state)
    {
        std::vector<double> samples;
        samples.reserve(std::size_t(kFrames));
        try
        {
            sGlLevel level;
            Engine::srand(1);
            getGameConfig().setGameMode(true);
            cGame* game = Bench::buildLevel([](cGame& _game)
                                            { _game.getGenerator()->setClientsNumber(12); });
            game->alphaShow();
            game->startGame_step1();
            game->startGame_step21();
            game->startGame_step22();
            game->startGame_step3();
            cWatch* watch = game->getLevelUI() ? game->getLevelUI()->getWatch() : nullptr;
            if (!watch)
                throw String("the HUD has no clock");

            iGraphics::sSprite outside;
            Int frame = 0;
            auto draw = [&]
            {
                if (frame % kBlinkRestart == 0)
                {
                    watch->init();
                    if (overlay)
                        watch->startOverlay();
                }
                UI::runAbsoluteProcessPass();
                UI::runProcessPass();
                const float x = -1000.0f - float(frame % 2);
                outside.corners[0].position = Vector2(x, 0.0f);
                outside.corners[1].position = Vector2(x + 64.0f, 0.0f);
                outside.corners[2].position = Vector2(x, 64.0f);
                outside.corners[3].position = Vector2(x + 64.0f, 64.0f);
                const auto begin = std::chrono::steady_clock::now();
                level.services->graphics->beginRender();
                UI::drawVisibleControls(&cLogic::draw);
                level.services->graphics->render(outside, String("UI/Hud/watch_face.png"), 0, 0);
                level.services->graphics->endRender();
                const auto end = std::chrono::steady_clock::now();
                cScavenger::freeAll();
                ++frame;
                return std::chrono::duration<double, std::micro>(end - begin).count();
            };
            for (Int i = 0; i < kWarmFrames; ++i)
                draw();
            for (Int i = 0; i < kFrames; ++i)
            {
                samples.push_back(draw());
                if (watch->isOverlayOn() != overlay || watch->getOverlay()->isVisible() != overlay)
                    throw String("the clock's overlay is not as the case wants it");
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
        const double total = Bench::reportFrameSamples(_state, samples);
        g_mean_us[overlay] = total / double(kFrames);
        _state.SetIterationTime(total / 1e6);
    }
}
BENCHMARK(BM_HudFrame)
    ->ArgName("overlay")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One case in this process: its mean frame in microseconds, or a negative
// value when it did not run.
double runCase(int _argc, char** _argv, bool _overlay)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return -1.0;
    }
    Bench::runSelected(_argc, _argv,
                       std::string("BM_HudFrame/overlay:") + (_overlay ? "1" : "0"));
    SDL_Quit();
    return g_mean_us.count(_overlay) ? g_mean_us[_overlay] : -1.0;
}

}  // namespace

// Each case runs in a child process of its own (case_process.h); the parent
// prints the ratio.
int main(int _argc, char** _argv)
{
    if (!Bench::startDisplay())
    {
        std::fprintf(stderr, "no virtual X server could be started\n");
        return 1;
    }
    double mean[2] = {-1.0, -1.0};
    for (int overlay = 0; overlay < 2; ++overlay)
        mean[overlay] = Bench::runInOwnProcess([&] { return runCase(_argc, _argv, overlay != 0); })
                            .value_or(-1.0);
    Bench::stopDisplay();
    if (mean[0] <= 0.0 || mean[1] <= 0.0)
    {
        std::fprintf(stderr, "a case did not run\n");
        return 1;
    }
    std::printf("overlay on / off: %.3f (budget under 1.10); %s\n", mean[1] / mean[0],
                Bench::loadAverages().c_str());
    return 0;
}
