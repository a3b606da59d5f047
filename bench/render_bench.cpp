// Frames a second of the engine's drawing path against a bare OpenGL 3.3
// core program (render_bare, in this folder) drawing the same picture, under
// a virtual X server of the benchmark's own (Xvfb with Mesa's software
// rasteriser, as the GL tests use), once with LP_NUM_THREADS=2 and once with
// Mesa's default. Every run is a program of its own, the engine's and the
// bare one alternating; the best of the rounds counts.
//
// Cases: N moving, half-transparent 64 x 64 sprites in one texture and
// spread over 8 (a run of each texture is a chunk), N = 0 being the empty
// frame (clear and present; one sprite moving outside the window keeps it
// from being the same as the last one, which the engine would not draw
// again); the empty frame unchanged, which the engine does not draw again,
// against the bare program's clear and swap; the idle game (the cafe program
// standing still on its first screen) against a bare clear-and-swap loop at
// 60 frames a second, as CPU over 10 s; start-up, from exec to the first
// presented frame. A café-like
// frame is measured alone, against its goal of 60 frames a second: 300
// sprites in 8 textures, the game's three particle effects (steam, sparkle,
// smoke) and two units of the waving skinned figure, lit by the game's lights
// and playing its wave, all from the build's Data folder next to the
// benchmark, then 20 lines of text over them.
//
//   render_bench [--rounds R] [--seconds S] [--idle-seconds S] [--only-threads T]
//
// A figure, never a test: nothing here fails on a slow machine.

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>
#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/constants.h"
#include "files/disk_paths.h"
#include "files/file_manager.h"
#include "graphics/animation.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "graphics/mesh.h"
#include "graphics/pyro_data.h"
#include "graphics/texture.h"
#include "platform/system/context.h"
#include "render_scene.h"
#include "resources/resource_manager.h"
#include "scratch_data_home.h"
#include "ui/pyro_effect.h"
#include "ui/pyro_file.h"
#include "virtual_display.h"

extern char** environ;

using namespace Engine;
using namespace Platform;

namespace
{

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------- the engine's runs

// CPU seconds of this process, all its threads (the rasteriser's too).
double cpuSecondsOfSelf()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The game's constants (its lights above all), but with the swap unsynced:
// the frame is measured as fast as it can be drawn, not at the display's pace.
class cBenchConstants : public cConstants
{
public:
    using cConstants::cConstants;
    using cConstants::getPropertyT;
    Bool getPropertyT(const WString& _section, const WString& _name, Bool& _res) override
    {
        if (_section == u"graphics" && _name == u"vsync")
        {
            _res = false;
            return true;
        }
        return cConstants::getPropertyT(_section, _name, _res);
    }
};

// What the café-like frame reads from the build's Data folder (next to the
// benchmark): the files, the resources and the constants the graphics object
// stands on in the game, with a throw-away writable folder. Members go in
// the reverse order of their making.
struct sGameServices
{
    Bench::cScratchDataHome home{"korvane-render-bench"};
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cBenchConstants> constants;

    explicit sGameServices(const sContext& _context)
    {
        registerGraphicsResources();
        files = std::make_unique<cFileManager>(_context, getExecutableFolder(), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        constants = std::make_unique<cBenchConstants>("sys/constants.xml");
    }
};

struct sEngineScene
{
    SDL_Window* window = nullptr;
    sContext context;
    // Only for the café-like frame; made before the graphics object.
    std::unique_ptr<sGameServices> services;
    std::unique_ptr<cGraphics> graphics;
    std::vector<std::unique_ptr<cTexture>> textures;
    std::vector<iGraphics::sSprite> sprites;

    explicit sEngineScene(int _textures, bool _game_data = false)
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            std::exit(1);
        }
        if (_game_data)
            services = std::make_unique<sGameServices>(context);
        window = SDL_CreateWindow("render bench", 0, 0, RenderScene::kWidth, RenderScene::kHeight,
                                  SDL_WINDOW_OPENGL);
        context.hWnd = window;
        graphics = std::make_unique<cGraphics>(context);
        iGfxDevice* device = graphics->getDevice();
        for (int t = 0; t < _textures; ++t)
        {
            const std::vector<unsigned> texels = RenderScene::picture(t);
            iGfxTexture* texture = nullptr;
            device->createTexture(RenderScene::kSide, RenderScene::kSide, 1, 0, D3DFMT_A8R8G8B8,
                                  D3DPOOL_MANAGED, &texture);
            sGfxLockedRect locked;
            if (texture && texture->lockRect(0, &locked, nullptr, 0) == D3D_OK)
            {
                for (int y = 0; y < RenderScene::kSide; ++y)
                    std::memcpy(static_cast<Byte*>(locked.pBits) + y * locked.Pitch,
                                texels.data() + std::size_t(y) * RenderScene::kSide,
                                std::size_t(RenderScene::kSide) * 4);
                texture->unlockRect(0);
            }
            textures.push_back(std::make_unique<cTexture>(texture));
        }
    }

    ~sEngineScene()
    {
        // The emitters go before the library that made them, the models
        // before the resource manager.
        for (sPyroData& effect : effects)
            effect.emitter->destroy();
        effects.clear();
        units.clear();
        for (iResource* resource : models)
            resource->release();
        models.clear();
        textures.clear();
        graphics.reset();
        services.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // The café-like frame's text: lines of the diagnostic font over the sprites.
    int text_lines = 0;

    // The café-like frame's particle effects and skinned units.
    std::vector<sPyroData> effects;
    std::vector<iGraphics::sUnit> units;
    std::vector<std::vector<UInt>> key_hints;
    std::vector<iResource*> models;

    // Stepped as the game steps its effects.
    static void stepEffect(sPyroData& _effect, Float _dt)
    {
        moveEmitter(*_effect.emitter, _effect.position, _effect.time, _dt);
        _effect.time += _dt;
    }

    // The three effects of the game's Data, run 3 s ahead so that each is as
    // full as it is in play, and two waving figures, placed as the controls
    // place their models: twice the model's size, its up turned to the
    // screen's up, lit by the game's first light table. Raises the engine's
    // error text when the data is missing or unreadable.
    void addGameData()
    {
        struct sEffectPlace
        {
            const char* file;
            float x;
            float y;
        };
        for (const sEffectPlace& place : {sEffectPlace{"Effects/steam.pyro", 180.0f, 420.0f},
                                          sEffectPlace{"Effects/sparkle.pyro", 400.0f, 200.0f},
                                          sEffectPlace{"Effects/smoke.pyro", 620.0f, 420.0f}})
        {
            Particles::iEffectFile* file = getPyroFile(place.file);
            Particles::iEmitterPrototype* prototype = file->getEmitterPrototype(0);
            if (!prototype)
                throw String(std::string(place.file) + " has no emitter");
            sPyroData effect;
            effect.position = Vector3(place.x, place.y, 0.0f);
            effect.emitter = file->createEmitter(prototype->getName());
            effects.push_back(effect);
            stepEffect(effects.back(), 3.0f);
        }

        iResource* mesh = services->resources->getMesh("Meshes/waver.mesh");
        models.push_back(mesh);
        iResource* wave = services->resources->getAnimation("Meshes/waver_wave.anim");
        models.push_back(wave);
        cAnimation* animation = static_cast<cAnimation*>(wave);
        for (float x : {300.0f, 500.0f})
        {
            iGraphics::sUnit unit;
            unit.mesh = static_cast<iMesh*>(mesh);
            unit.animation = animation;
            Matrix4 scale;
            scale.m[0] = 2.0f;
            scale.m[5] = -2.0f;
            scale.m[10] = -2.0f;
            Matrix4 place;
            place.makeTranslation(Vector3(x, 500.0f, 0.0f));
            unit.world = scale * place;
            const DXColor white(1.0f, 1.0f, 1.0f, 1.0f);
            unit.material.Diffuse = white;
            unit.material.Ambient = white;
            unit.lighting = true;
            unit.lightTable = 0;
            units.push_back(unit);
            key_hints.emplace_back(animation->getTrackCount(), 0u);
        }
        for (std::size_t u = 0; u < units.size(); ++u)
            units[u].keyHints = key_hints[u].data();
    }

    // The game's logic step of 1/60 s for every frame: the effects move on
    // and the figures play on, the second half a wave behind the first.
    void stepGameData(int _frame)
    {
        for (sPyroData& effect : effects)
            stepEffect(effect, 1.0f / 60.0f);
        for (std::size_t u = 0; u < units.size(); ++u)
        {
            const Float length = units[u].animation->getLength();
            const Float time = float(_frame) / 60.0f + 0.5f * length * float(u);
            units[u].animationTime = length > 0.0f ? std::fmod(time, length) : 0.0f;
        }
    }

    // _count 0 is the empty frame, made new every time by one sprite moving
    // outside the window (a frame the same as the last one shown is neither
    // drawn nor shown); -1 is an empty frame unchanged from the last one.
    void frame(int _count, int _frame)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
        }
        const bool moving_outside = _count == 0;
        _count = std::max(_count, 0);
        sprites.resize(std::size_t(_count) + (moving_outside ? 1 : 0));
        if (moving_outside)
        {
            iGraphics::sSprite& s = sprites.back();
            const float x = -1000.0f - float(_frame % 2);
            s.corners[0].position = Vector2(x, 0.0f);
            s.corners[1].position = Vector2(x + 64.0f, 0.0f);
            s.corners[2].position = Vector2(x, 64.0f);
            s.corners[3].position = Vector2(x + 64.0f, 64.0f);
        }
        graphics->beginRender();
        const int runs = int(textures.size());
        for (int t = 0; t < runs; ++t)
        {
            const int last = RenderScene::runStart(_count, runs, t + 1);
            for (int i = RenderScene::runStart(_count, runs, t); i < last; ++i)
            {
                const RenderScene::sPlace p = RenderScene::place(i, _frame);
                iGraphics::sSprite& s = sprites[std::size_t(i)];
                const float side = float(RenderScene::kSide);
                s.corners[0].position = Vector2(p.x, p.y);
                s.corners[1].position = Vector2(p.x + side, p.y);
                s.corners[2].position = Vector2(p.x, p.y + side);
                s.corners[3].position = Vector2(p.x + side, p.y + side);
                graphics->render(s, textures[std::size_t(t)].get(), 0, 0);
            }
        }
        if (moving_outside)
            graphics->render(sprites.back(), textures[0].get(), 0, 0);
        if (!effects.empty() || !units.empty())
        {
            stepGameData(_frame);
            for (const iGraphics::sUnit& unit : units)
                graphics->render(unit, 0, 0);
            for (sPyroData& effect : effects)
                graphics->render(effect);
        }
        for (int line = 0; line < text_lines; ++line)
        {
            sDiagnosticText text;
            text.text = u"Table 4: two coffees, one cheesecake - 12.50";
            text.position = Vector2(20.0f + float(_frame % 7), 20.0f + 26.0f * float(line));
            text.color = DXColor(1.0f, 1.0f, 1.0f, 1.0f);
            graphics->textOut(text);
        }
        graphics->endRender();
    }
};

// The engine presents a frame when the next one begins; a frame counts once
// it is shown.
double engineFrames(int _sprites, int _textures, double _warm, double _seconds, double& _cpu_ms,
                    int _text_lines = 0, bool _game_data = false)
{
    sEngineScene scene(_textures, _game_data);
    scene.text_lines = _text_lines;
    if (_game_data)
        scene.addGameData();
    int frame = 0;
    const auto warm_end = Clock::now() + std::chrono::duration<double>(_warm);
    while (Clock::now() < warm_end)
        scene.frame(_sprites, frame++);
    const auto start = Clock::now();
    const double cpu_start = cpuSecondsOfSelf();
    int frames = 0;
    double elapsed = 0.0;
    do
    {
        scene.frame(_sprites, frame++);
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < _seconds);
    _cpu_ms = (cpuSecondsOfSelf() - cpu_start) * 1000.0 / frames;
    return frames / elapsed;
}

int engineChild(int _argc, char** _argv)
{
    const std::string mode = _argc > 2 ? _argv[2] : "";
    if (mode == "startup")
    {
        sEngineScene scene(1);
        scene.frame(0, 0);
        // The first frame is presented when the next begins.
        scene.graphics->beginRender();
        std::printf("ready\n");
        std::fflush(stdout);
        return 0;
    }
    if (mode == "frames" && _argc == 7)
    {
        double cpu_ms = 0.0;
        const double fps = engineFrames(std::atoi(_argv[3]), std::atoi(_argv[4]),
                                        std::atof(_argv[5]), std::atof(_argv[6]), cpu_ms);
        std::printf("fps %.2f cpu_ms %.3f\n", fps, cpu_ms);
        return 0;
    }
    if (mode == "cafe" && _argc == 5)
    {
        double cpu_ms = 0.0;
        try
        {
            const double fps =
                engineFrames(300, 8, std::atof(_argv[3]), std::atof(_argv[4]), cpu_ms, 20, true);
            std::printf("fps %.2f cpu_ms %.3f\n", fps, cpu_ms);
        }
        catch (const String& _error)
        {
            std::printf("error %s\n", _error.c_str());
            return 1;
        }
        catch (...)
        {
            std::printf("error (unknown)\n");
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "unknown child mode\n");
    return 2;
}

// ---------------------------------------------------------------- the display

using Bench::startDisplay;
using Bench::stopDisplay;

// ---------------------------------------------------------------- children

struct sChild
{
    pid_t pid = 0;
    int out = -1;
};

sChild spawn(const std::vector<std::string>& _args, const char* _cwd = nullptr)
{
    sChild child;
    int fds[2];
    if (pipe(fds) != 0)
        return child;
    std::vector<char*> argv;
    for (const std::string& a : _args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // The programs' own complaints (no sound device, the driver's notes) are
    // not the table's.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (_cwd)
        posix_spawn_file_actions_addchdir_np(&actions, _cwd);
    const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        child.pid = 0;
        return child;
    }
    child.out = fds[0];
    return child;
}

std::string readLine(int _fd)
{
    std::string line;
    char ch = 0;
    while (read(_fd, &ch, 1) == 1 && ch != '\n')
        line += ch;
    return line;
}

void finish(sChild& _child)
{
    if (_child.out >= 0)
        close(_child.out);
    if (_child.pid > 0)
    {
        int status = 0;
        waitpid(_child.pid, &status, 0);
    }
    _child = sChild();
}

// The frames a second one run printed; 0 when it failed.
double runFrames(const std::string& _program, bool _engine, int _sprites, int _textures,
                 double _seconds)
{
    std::vector<std::string> args{_program};
    if (_engine)
        args.push_back("--child");
    args.insert(args.end(), {"frames", std::to_string(_sprites), std::to_string(_textures), "0.4",
                             std::to_string(_seconds)});
    sChild child = spawn(args);
    if (child.pid <= 0)
        return 0.0;
    const std::string line = readLine(child.out);
    finish(child);
    double fps = 0.0;
    std::sscanf(line.c_str(), "fps %lf", &fps);
    return fps;
}

// Milliseconds from exec to the "ready" line; 0 when it failed.
double runStartup(const std::vector<std::string>& _args)
{
    const auto start = Clock::now();
    sChild child = spawn(_args);
    if (child.pid <= 0)
        return 0.0;
    const std::string line = readLine(child.out);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    finish(child);
    return line == "ready" ? ms : 0.0;
}

// CPU seconds (all threads) of a process, from /proc.
double cpuSeconds(pid_t _pid)
{
    std::ifstream in("/proc/" + std::to_string(_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    // Fields 3..13 come before utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    fields >> utime >> stime;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// CPU of a process over _seconds after a second to settle, in cores.
double idleCores(const std::vector<std::string>& _args, const char* _cwd, double _seconds)
{
    sChild child = spawn(_args, _cwd);
    if (child.pid <= 0)
        return -1.0;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double before = cpuSeconds(child.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(_seconds));
    const double after = cpuSeconds(child.pid);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    kill(child.pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 50 && !ended; ++i)
    {
        ended = waitpid(child.pid, &status, WNOHANG) == child.pid;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended)
    {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &status, 0);
    }
    child.pid = 0;
    finish(child);
    if (before < 0.0 || after < 0.0)
        return -1.0;
    return (after - before) / wall;
}

std::string folderOf(const std::string& _path)
{
    const std::size_t slash = _path.rfind('/');
    return slash == std::string::npos ? std::string(".") : _path.substr(0, slash);
}

struct sOptions
{
    int rounds = 3;
    double seconds = 1.0;
    double idle_seconds = 10.0;
    std::string only_threads;
};

void runTable(const std::string& _self, const std::string& _bare, const sOptions& _options)
{
    std::printf("%-28s %10s %10s %7s  %s\n", "case", "engine", "bare", "ratio", "goal");
    auto row = [&](const char* _name, int _sprites, int _textures)
    {
        double engine = 0.0;
        double bare = 0.0;
        for (int r = 0; r < _options.rounds; ++r)
        {
            engine =
                std::max(engine, runFrames(_self, true, _sprites, _textures, _options.seconds));
            bare = std::max(
                bare, runFrames(_bare, false, std::max(_sprites, 0), _textures, _options.seconds));
        }
        const double ratio = bare > 0.0 ? engine / bare : 0.0;
        const char* goal = _sprites == 0  ? ">= 0.67 (1.5x the bare frame)"
                           : _sprites < 0 ? "(not drawn again)"
                                          : ">= 0.90";
        std::printf("%-28s %8.1f/s %8.1f/s %7.2f  %s\n", _name, engine, bare, ratio, goal);
        std::fflush(stdout);
    };
    row("empty frame (clear, present)", 0, 1);
    row("empty frame, the same again", -1, 1);
    for (int textures : {1, 8})
    {
        for (int n : {100, 300, 1000, 3000})
        {
            char name[64];
            std::snprintf(name, sizeof(name), "%d sprites, %d texture%s", n, textures,
                          textures > 1 ? "s" : "");
            row(name, n, textures);
        }
    }

    // The café-like frame has no bare twin: its goal is 60 frames a second.
    double cafe = 0.0;
    std::string cafe_error;
    for (int r = 0; r < _options.rounds; ++r)
    {
        sChild child = spawn({_self, "--child", "cafe", "0.4", std::to_string(_options.seconds)});
        if (child.pid > 0)
        {
            const std::string line = readLine(child.out);
            double fps = 0.0;
            if (std::sscanf(line.c_str(), "fps %lf", &fps) == 1)
                cafe = std::max(cafe, fps);
            else if (line.rfind("error ", 0) == 0)
                cafe_error = line.substr(6);
        }
        finish(child);
    }
    std::printf("%-28s %8.1f/s %10s %7s  %s\n", "cafe-like frame", cafe, "-", "-",
                ">= 60/s (300 sprites in 8, 20 text lines, 3 effects, 2 skinned units)");
    if (cafe == 0.0 && !cafe_error.empty())
        std::printf("  (the game's data could not be read: %s)\n", cafe_error.c_str());
    std::fflush(stdout);

    double engine_ms = 0.0;
    double bare_ms = 0.0;
    for (int r = 0; r < std::max(_options.rounds, 3); ++r)
    {
        const double e = runStartup({_self, "--child", "startup"});
        const double b = runStartup({_bare, "startup"});
        engine_ms = engine_ms == 0.0 ? e : std::min(engine_ms, e);
        bare_ms = bare_ms == 0.0 ? b : std::min(bare_ms, b);
    }
    std::printf("%-28s %8.1fms %8.1fms %7.2f  %s\n", "start-up to the first frame", engine_ms,
                bare_ms, bare_ms > 0.0 ? engine_ms / bare_ms : 0.0, "<= 1.50");
    std::fflush(stdout);
}

void runIdle(const std::string& _self, const std::string& _bare, const sOptions& _options)
{
    const std::string folder = folderOf(_self);
    const std::string game = folder + "/cafe";
    if (access(game.c_str(), X_OK) != 0)
    {
        std::printf("%-28s (no cafe program next to the benchmark)\n", "idle game");
        return;
    }
    // The game keeps its settings in the writable folder under HOME: a
    // throw-away one here.
    char home[] = "/tmp/render_bench_home_XXXXXX";
    if (!mkdtemp(home))
        return;
    const std::string old_home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home, 1);
    setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    const double engine = idleCores({game}, folder.c_str(), _options.idle_seconds);
    const double bare = idleCores({_bare, "idle", "60"}, nullptr, _options.idle_seconds);
    setenv("HOME", old_home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    const std::string remove = std::string("rm -rf '") + home + "'";
    if (std::system(remove.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", home);
    std::printf("%-28s %7.3f c. %7.3f c. %7.2f  %s\n", "idle CPU over 10 s (cores)", engine, bare,
                bare > 0.0 ? engine / bare : 0.0, "<= 2.00 (bare loop at 60/s)");
    std::fflush(stdout);
}

}  // namespace

int main(int _argc, char** _argv)
{
    if (_argc > 1 && std::strcmp(_argv[1], "--child") == 0)
        return engineChild(_argc, _argv);

    sOptions options;
    for (int i = 1; i + 1 < _argc; i += 2)
    {
        const std::string key = _argv[i];
        if (key == "--rounds")
            options.rounds = std::max(1, std::atoi(_argv[i + 1]));
        else if (key == "--seconds")
            options.seconds = std::atof(_argv[i + 1]);
        else if (key == "--idle-seconds")
            options.idle_seconds = std::atof(_argv[i + 1]);
        else if (key == "--only-threads")
            options.only_threads = _argv[i + 1];
    }

    char self_path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self_path, sizeof(self_path) - 1);
    if (length <= 0)
        return 1;
    const std::string self(self_path, std::size_t(length));
    const std::string bare = folderOf(self) + "/render_bare";
    if (access(bare.c_str(), X_OK) != 0)
    {
        std::fprintf(stderr, "no render_bare next to %s\n", self.c_str());
        return 1;
    }
    if (!startDisplay())
    {
        std::fprintf(stderr, "No virtual display (install xvfb): nothing measured.\n");
        return 0;
    }
    std::printf(
        "Engine against a bare OpenGL 3.3 program, 800 x 600, Xvfb + llvmpipe; "
        "best of %d alternating runs of %.1f s each.\n",
        options.rounds, options.seconds);
    for (const char* threads : {"2", ""})
    {
        if (!options.only_threads.empty() &&
            options.only_threads != (*threads ? threads : "default"))
            continue;
        if (*threads)
            setenv("LP_NUM_THREADS", threads, 1);
        else
            unsetenv("LP_NUM_THREADS");
        std::printf("\n== LP_NUM_THREADS=%s\n", *threads ? threads : "(Mesa's default)");
        runTable(self, bare, options);
        runIdle(self, bare, options);
    }
    stopDisplay();
    return 0;
}
