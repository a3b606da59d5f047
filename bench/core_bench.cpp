// The conversions every XML attribute, constant and setting goes through, the
// approximate square root behind lengths and volumes, the rotation of sprite
// corners and scroll boxes, and the tween engine's per-frame work.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/from_string.h"
#include "base/math_types.h"
#include "counted_heap.h"
#include "tween/easing.h"
#include "tween/tweener.h"

using namespace Engine;

static void BM_FromStringInt(benchmark::State& _state)
{
    const WString text = u"  123456";
    Int value = 0;
    for (auto _ : _state)
    {
        fromString(value, text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FromStringInt);

static void BM_FromStringVector2(benchmark::State& _state)
{
    const WString text = u"123.25,-42.5";
    Vector2 value;
    for (auto _ : _state)
    {
        fromString(value, text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FromStringVector2);

static void BM_FastSqrt(benchmark::State& _state)
{
    Float x = 1.0f;
    for (auto _ : _state)
    {
        x += 0.25f;
        benchmark::DoNotOptimize(fastSqrt(x));
    }
}
BENCHMARK(BM_FastSqrt);

static void BM_StdSqrt(benchmark::State& _state)
{
    Float x = 1.0f;
    for (auto _ : _state)
    {
        x += 0.25f;
        benchmark::DoNotOptimize(std::sqrt(x));
    }
}
BENCHMARK(BM_StdSqrt);

// A million turns of a vector, each through the one shared rotation matrix:
// the time of a turn (budget 50 ns) and the allocations counted while turning
// (budget none).
static void BM_Vector2Rotate(benchmark::State& _state)
{
    Vector2 v(0.0f, 50.0f);
    Float degrees = 0.0f;
    const std::uint64_t before = Bench::heapAllocations();
    for (auto _ : _state)
    {
        degrees += 0.5f;
        v.rotate(degrees);
        benchmark::DoNotOptimize(v);
    }
    _state.counters["allocations"] = Double(Bench::heapAllocations() - before);
}
BENCHMARK(BM_Vector2Rotate)->Iterations(1000000);

// The 33 equations in turn, at times across the motion: the time of one call.
static void BM_EvaluateEasing(benchmark::State& _state)
{
    Int index = 0;
    Float t = 0.0f;
    for (auto _ : _state)
    {
        benchmark::DoNotOptimize(
            tween::evaluateEasing(index / 3, index % 3, t, 10.0f, -4.0f, 2.5f));
        index = index == 32 ? 0 : index + 1;
        t = t >= 2.5f ? 0.0f : t + 0.01f;
    }
}
BENCHMARK(BM_EvaluateEasing);

namespace
{
class cIdleListener : public tween::TweenerListener
{
public:
    void onStart(tween::TweenerParam&) override {}
    void onStep(tween::TweenerParam& _param) override { benchmark::DoNotOptimize(&_param); }
    Bool onComplete(tween::TweenerParam&) override { return false; }
};
}  // namespace

// One step of a tweener running 100 motions of two values each, heard by 3
// listeners (budget 20 us). The motions are long enough never to complete.
static void BM_TweenerStep(benchmark::State& _state)
{
    tween::Tweener tweener(nullptr);
    std::vector<std::unique_ptr<tween::TweenerParam>> params;
    std::vector<Float> targets(200, 0.0f);
    for (int i = 0; i < 100; ++i)
    {
        params.push_back(std::make_unique<tween::TweenerParam>(1.0e9f, i % tween::kTransitionCount,
                                                               i % 3, 0.0f));
        params.back()->addValue(&targets[2 * i], 100.0f);
        params.back()->addValue(&targets[2 * i + 1], -50.0f);
        tweener.addTween(params.back().get());
    }
    cIdleListener listeners[3];
    for (cIdleListener& listener : listeners)
        tweener.addListener(&listener);
    tweener.step(0.01f);
    for (auto _ : _state)
    {
        tweener.step(0.01f);
        benchmark::DoNotOptimize(targets.data());
    }
    for (cIdleListener& listener : listeners)
        tweener.removeListener(&listener);
    for (const auto& param : params)
        tweener.removeTween(param.get());
}
BENCHMARK(BM_TweenerStep)->Unit(benchmark::kMicrosecond);
