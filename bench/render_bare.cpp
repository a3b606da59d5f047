// The bare OpenGL 3.3 core program render_bench measures the engine against:
// the same pictures with nothing between the program and the driver. One
// vertex buffer refilled every frame, one texture per run of sprites, one
// draw call per run, the same blending as the engine's sprites.
//
//   render_bare frames SPRITES TEXTURES WARM_S MEASURE_S   prints "fps F"
//   render_bare idle FPS                                   clear and swap at FPS until killed
//   render_bare startup                                    prints "ready" after the first frame
//
// The shared scene (positions, colours, the picture) is in render_scene.h.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "render_scene.h"

namespace
{

using Clock = std::chrono::steady_clock;

// Positions arrive in pixels with y downwards. The half pixel added here cancels the one addQuad
// takes off: with a width of 800, a sprite at x 0 is stored as -0.5 and comes out at -1, the left
// edge. y is negated because clip space points up.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
uniform vec2 u_size;
out vec4 v_color;
out vec2 v_texcoord;
void main()
{
    v_color = a_color;
    v_texcoord = a_texcoord;
    vec2 ndc = (2.0 * a_position + 1.0) / u_size - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_texcoord;
uniform sampler2D u_texture;
out vec4 o_color;
void main()
{
    o_color = texture(u_texture, v_texcoord) * v_color;
}
)";

// 20 bytes with no padding: position at 0, colour at 8, texture coordinates at 12. The attribute
// pointers in sBare's constructor spell these offsets out, so a change of the fields must be made
// there too.
struct sVertex
{
    float x, y;
    // Written as 0xAARRGGBB. On a little-endian machine the bytes lie in memory as B, G, R, A,
    // which is the order the GL_BGRA attribute reads.
    unsigned color;
    float u, v;
};

// A source that does not compile ends the program with the driver's log, so the caller needs no
// check of the name it gets back.
GLuint compile(GLenum _type, const char* _source)
{
    GLuint shader = glCreateShader(_type);
    glShaderSource(shader, 1, &_source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        std::exit(1);
    }
    return shader;
}

// The constructor leaves the program, vertex array, buffer and blending bound for good, and
// drawSprites relies on that state without setting it again. makeTextures has to run before
// drawSprites, since the number of textures is the number of runs.
struct sBare
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    std::vector<GLuint> textures;
    std::vector<sVertex> vertices;

    sBare()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            std::exit(1);
        }
        // The attributes count for windows and contexts created after them, so they are set before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("render bare", 0, 0, RenderScene::kWidth, RenderScene::kHeight,
                                  SDL_WINDOW_OPENGL);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
        {
            std::fprintf(stderr, "OpenGL: %s\n", SDL_GetError());
            std::exit(1);
        }
        // No waiting for the display's refresh, which would otherwise cap the measured rate.
        SDL_GL_SetSwapInterval(0);
        GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
        GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        // glUniform calls act on the program in use, so it is made current before u_size and
        // u_texture are set.
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "u_size"), float(RenderScene::kWidth),
                    float(RenderScene::kHeight));
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        // glVertexAttribPointer records the buffer bound at the time of the call, so the bind
        // comes first. Refilling the same buffer name each frame keeps the recorded pointers
        // valid.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(sVertex), nullptr);
        glEnableVertexAttribArray(1);
        // GL_BGRA as the size demands unsigned bytes and normalising; a byte of 255 reaches the
        // shader as 1.0.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(sVertex),
                              reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(sVertex),
                              reinterpret_cast<void*>(12));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, RenderScene::kWidth, RenderScene::kHeight);
        const float back[4] = {RenderScene::kBackRed, RenderScene::kBackGreen,
                               RenderScene::kBackBlue, 1.0f};
        glClearColor(back[0], back[1], back[2], back[3]);
    }

    void makeTextures(int _count)
    {
        for (int t = 0; t < _count; ++t)
        {
            const std::vector<unsigned> texels = RenderScene::picture(t);
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, RenderScene::kSide, RenderScene::kSide, 0,
                         GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
            // Level 0 is the one level uploaded, so the mipmap chain is declared to end there.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            textures.push_back(name);
        }
    }

    void addQuad(float _x, float _y, float _w, float _h, unsigned _color)
    {
        // Pixel centres as the engine's sprites place them.
        const float x = _x - 0.5f;
        const float y = _y - 0.5f;
        const sVertex a{x, y, _color, 0, 0};
        const sVertex b{x + _w, y, _color, 1, 0};
        const sVertex c{x, y + _h, _color, 0, 1};
        const sVertex d{x + _w, y + _h, _color, 1, 1};
        // Two triangles sharing the edge b-c. There is no index buffer, so a sprite takes six
        // vertices, the factor drawSprites multiplies by.
        vertices.insert(vertices.end(), {a, c, b, b, c, d});
    }

    // One frame of _count moving sprites in runs of one texture each.
    void drawSprites(int _count, int _frame)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        vertices.clear();
        for (int i = 0; i < _count; ++i)
        {
            const RenderScene::sPlace place = RenderScene::place(i, _frame);
            addQuad(place.x, place.y, RenderScene::kSide, RenderScene::kSide, 0xFFFFFFFFu);
        }
        // New storage every frame lets the driver set the old one aside instead of waiting for
        // draws that still read it.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(sVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        const int runs = int(textures.size());
        for (int t = 0; t < runs; ++t)
        {
            // A run ends where the next one starts, so no sprite is skipped or drawn twice. A run
            // of sprites 100 to 199 draws 600 vertices from vertex 600.
            const int first = RenderScene::runStart(_count, runs, t);
            const int last = RenderScene::runStart(_count, runs, t + 1);
            // With fewer sprites than textures some runs are empty; with no sprites the frame is
            // just the clear and the swap.
            if (last <= first)
                continue;
            glBindTexture(GL_TEXTURE_2D, textures[std::size_t(t)]);
            glDrawArrays(GL_TRIANGLES, first * 6, (last - first) * 6);
        }
        SDL_GL_SwapWindow(window);
    }

    void pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
        }
    }
};

// CPU seconds of this process, all its threads (the rasteriser's too).
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The two microsecond parts may add up to more than a second, which needs no carry in a
    // double: 700000 and 600000 give 1.3.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Returns frames a second and puts the CPU milliseconds per frame in _cpu_ms. The frame number
// runs on from the warm-up into the measured part, so the sprites' motion does not start over.
double measure(sBare& _bare, int _sprites, double _warm, double _seconds, double& _cpu_ms)
{
    int frame = 0;
    const auto warm_end = Clock::now() + std::chrono::duration<double>(_warm);
    while (Clock::now() < warm_end)
    {
        _bare.pump();
        _bare.drawSprites(_sprites, frame++);
    }
    // Waits for the warm-up's drawing, so that its remaining work is not charged to the measured
    // frames.
    glFinish();
    const auto start = Clock::now();
    const double cpu_start = cpuSeconds();
    int frames = 0;
    double elapsed = 0.0;
    // The test comes after the frame, so at least one is counted and neither division below is by
    // zero frames. The rate uses the time really taken: 90 frames ending at 1.01 s give 89.1, not
    // 90.
    do
    {
        _bare.pump();
        _bare.drawSprites(_sprites, frame++);
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < _seconds);
    _cpu_ms = (cpuSeconds() - cpu_start) * 1000.0 / frames;
    return frames / elapsed;
}

}  // namespace

int main(int _argc, char** _argv)
{
    const std::string mode = _argc > 1 ? _argv[1] : "";
    if (mode == "startup")
    {
        sBare bare;
        bare.makeTextures(1);
        bare.drawSprites(0, 0);
        // The drawing has to be finished, not just queued, before "ready" is printed, as
        // render_bench stops its clock on that line.
        glFinish();
        std::printf("ready\n");
        // Into a pipe stdout is fully buffered; without the flush the line would leave at exit and
        // the exit would be timed too.
        std::fflush(stdout);
        return 0;
    }
    if (mode == "frames" && _argc == 6)
    {
        sBare bare;
        bare.makeTextures(std::atoi(_argv[3]));
        double cpu_ms = 0.0;
        const double fps =
            measure(bare, std::atoi(_argv[2]), std::atof(_argv[4]), std::atof(_argv[5]), cpu_ms);
        // render_bench scans this line for "fps" and a number at its start, so that beginning must
        // stay.
        std::printf("fps %.2f cpu_ms %.3f\n", fps, cpu_ms);
        return 0;
    }
    if (mode == "idle" && _argc == 3)
    {
        sBare bare;
        const auto step = std::chrono::duration<double>(1.0 / std::atof(_argv[2]));
        auto next = Clock::now();
        for (;;)
        {
            bare.pump();
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(bare.window);
            // The deadline moves on by a fixed step, about 16.67 ms at 60, from the last deadline
            // and not from now, so the time spent drawing does not slow the pace. After a late
            // frame sleep_until returns at once until the loop has caught up.
            next += std::chrono::duration_cast<Clock::duration>(step);
            std::this_thread::sleep_until(next);
        }
    }
    // Reached by an unknown mode or a wrong number of arguments; stdout stays empty, which
    // render_bench's runFrames turns into a rate of 0.
    std::fprintf(stderr,
                 "usage: render_bare frames N TEXTURES WARM MEASURE | idle FPS | startup\n");
    return 2;
}
