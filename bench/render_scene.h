#pragma once
// The scene render_bench draws through the engine and render_bare draws with
// bare OpenGL: where each 64 x 64 sprite stands in a frame, its picture, and
// how the sprites are split into runs of one texture.

#include <vector>

namespace RenderScene
{

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSide = 64;
// The back colour of both programs' frames (the engine's default).
constexpr unsigned kBackColor = 0xFF000000u;
constexpr float kBackRed = float((kBackColor >> 16) & 0xFF) / 255.0f;
constexpr float kBackGreen = float((kBackColor >> 8) & 0xFF) / 255.0f;
constexpr float kBackBlue = float(kBackColor & 0xFF) / 255.0f;

struct sPlace
{
    float x;
    float y;
};

// Every sprite moves every frame, on whole pixels.
inline sPlace place(int _index, int _frame)
{
    const int x = (_index * 37 + _frame * 3) % (kWidth - kSide);
    const int y = (_index * 53 + _frame * 2) % (kHeight - kSide);
    return sPlace{float(x), float(y)};
}

// The first sprite of run _run when _count sprites are spread over _runs textures.
inline int runStart(int _count, int _runs, int _run)
{
    return int(static_cast<long long>(_count) * _run / _runs);
}

// A half-transparent picture, A8R8G8B8, top row first; texture _texture tints it.
inline std::vector<unsigned> picture(int _texture)
{
    std::vector<unsigned> texels(std::size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texels[std::size_t(y) * kSide + std::size_t(x)] =
                0x80000000u | unsigned((_texture * 29) & 0xFF) << 16 | unsigned(x * 4) << 8 |
                unsigned(y * 4);
    return texels;
}

}  // namespace RenderScene
