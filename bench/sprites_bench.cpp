// Sprites per millisecond through the graphics object: whole frames (begin,
// the sprites, end) of 1,000, 5,000 and 20,000 sprites of 16 x 16 pixels in
// 1, 8 and 64 textures, the textures changing every eight sprites as a
// café frame's floor tiles, characters and letters do.
//
// On the Null device the figure is the engine's own CPU cost: tessellation
// and chunking alone (NullBatch), and with the chunk pass (NullFrame; the
// device only records the calls, though its call log is most of that). On the
// OpenGL backend it includes the driver; the program starts a virtual X
// server of its own (Xvfb with Mesa's software rasteriser), as the tests do,
// and leaves those runs out when there is none.
//
// The aim: a frame of a few thousand sprites well under 5 ms of engine CPU.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/texture.h"
#include "headless/headless_host.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "virtual_display.h"

extern char** environ;

using namespace Engine;
using namespace Platform;

namespace
{

// Xvfb on a display number of its own choosing, stopped at exit.
bool g_have_display = false;
using Bench::stopDisplay;

bool startDisplay()
{
    return Bench::startDisplay() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// The graphics object on one backend, with its textures.
struct sScene
{
    std::unique_ptr<cNullGfx> null_gfx;
    SDL_Window* window = nullptr;
    sContext context;
    std::unique_ptr<cGraphics> graphics;
    std::vector<std::unique_ptr<cTexture>> textures;

    sScene(bool _opengl, int _textures)
    {
        if (_opengl)
        {
            window = SDL_CreateWindow("sprites bench", 0, 0, 800, 600,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            context.hWnd = window;
            graphics = std::make_unique<cGraphics>(context);
        }
        else
        {
            null_gfx = std::make_unique<cNullGfx>();
            graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
        }
        iGfxDevice* device = graphics->getDevice();
        for (int t = 0; t < _textures; ++t)
        {
            iGfxTexture* texture = nullptr;
            device->createTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
            sGfxLockedRect locked;
            if (texture && texture->lockRect(0, &locked, nullptr, 0) == D3D_OK)
            {
                for (int y = 0; y < 16; ++y)
                {
                    DWORD* row = reinterpret_cast<DWORD*>(static_cast<Byte*>(locked.pBits) +
                                                          y * locked.Pitch);
                    for (int x = 0; x < 16; ++x)
                        row[x] =
                            0xFF000000u | DWORD(t * 4) << 16 | DWORD(x * 16) << 8 | DWORD(y * 16);
                }
                texture->unlockRect(0);
            }
            textures.push_back(std::make_unique<cTexture>(texture));
        }
    }

    ~sScene()
    {
        textures.clear();
        graphics.reset();
        null_gfx.reset();
        if (window)
            SDL_DestroyWindow(window);
    }
};

std::vector<iGraphics::sSprite> makeSprites(int _count)
{
    std::vector<iGraphics::sSprite> sprites(static_cast<std::size_t>(_count));
    for (int i = 0; i < _count; ++i)
    {
        const Float x = Float((i * 17) % 784);
        const Float y = Float((i * 13) % 584);
        iGraphics::sSprite& s = sprites[std::size_t(i)];
        s.corners[0].position = Vector2(x, y);
        s.corners[1].position = Vector2(x + 16.0f, y);
        s.corners[2].position = Vector2(x, y + 16.0f);
        s.corners[3].position = Vector2(x + 16.0f, y + 16.0f);
        for (auto& corner : s.corners)
            corner.color = 0xFFFFFFFFu;
    }
    return sprites;
}

void runFrames(benchmark::State& _state, bool _opengl)
{
    const int count = int(_state.range(0));
    const int texture_count = int(_state.range(1));
    if (_opengl && !g_have_display)
    {
        _state.SkipWithError("no virtual display (install xvfb)");
        return;
    }
    sScene scene(_opengl, texture_count);
    const std::vector<iGraphics::sSprite> sprites = makeSprites(count);
    // Wall time of the frames alone, for the rate in sprites per millisecond.
    Double frames_ms = 0.0;
    for (auto _ : _state)
    {
        const auto started = std::chrono::steady_clock::now();
        scene.graphics->beginRender();
        for (int i = 0; i < count; ++i)
            scene.graphics->render(sprites[std::size_t(i)],
                                   scene.textures[std::size_t((i / 8) % texture_count)].get(), 0,
                                   0);
        scene.graphics->endRender();
        frames_ms +=
            std::chrono::duration<Double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        if (scene.null_gfx)
        {
            // The device's call log is the Null device's cost, not the engine's.
            _state.PauseTiming();
            scene.null_gfx->clearCalls();
            _state.ResumeTiming();
        }
    }
    if (frames_ms > 0.0)
        _state.counters["sprites/ms"] = Double(count) * Double(_state.iterations()) / frames_ms;
    _state.counters["chunks"] = Double(scene.graphics->getChunks().size());
}

void BM_NullFrame(benchmark::State& _state)
{
    runFrames(_state, false);
}

// The appends alone (tessellation and chunking), without the frame around
// them and the chunk pass, whose cost on the Null device is mostly its call log.
void BM_NullBatch(benchmark::State& _state)
{
    const int count = int(_state.range(0));
    const int texture_count = int(_state.range(1));
    sScene scene(false, texture_count);
    const std::vector<iGraphics::sSprite> sprites = makeSprites(count);
    Double batch_ms = 0.0;
    for (auto _ : _state)
    {
        _state.PauseTiming();
        scene.null_gfx->clearCalls();
        scene.graphics->beginRender();
        _state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            scene.graphics->render(sprites[std::size_t(i)],
                                   scene.textures[std::size_t((i / 8) % texture_count)].get(), 0,
                                   0);
        batch_ms +=
            std::chrono::duration<Double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        _state.PauseTiming();
        scene.graphics->endRender();
        _state.ResumeTiming();
    }
    if (batch_ms > 0.0)
        _state.counters["sprites/ms"] = Double(count) * Double(_state.iterations()) / batch_ms;
}

void BM_OpenGLFrame(benchmark::State& _state)
{
    runFrames(_state, true);
}

void sizes(benchmark::internal::Benchmark* _bench)
{
    for (int count : {1000, 5000, 20000})
        for (int textures : {1, 8, 64})
            _bench->Args({count, textures});
    _bench->ArgNames({"sprites", "textures"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_NullBatch)->Apply(sizes);
BENCHMARK(BM_NullFrame)->Apply(sizes);
BENCHMARK(BM_OpenGLFrame)->Apply(sizes)->UseRealTime();

}  // namespace

int main(int _argc, char** _argv)
{
    benchmark::Initialize(&_argc, _argv);
    g_have_display = startDisplay();
    if (!g_have_display)
        std::fprintf(stderr, "No virtual display: the OpenGL runs are left out.\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_have_display)
        SDL_Quit();
    stopDisplay();
    return 0;
}
