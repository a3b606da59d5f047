// The conversions every XML attribute, constant and setting goes through, and
// the approximate square root behind lengths and volumes.

#include <benchmark/benchmark.h>

#include <cmath>

#include "base/from_string.h"
#include "base/math_types.h"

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
