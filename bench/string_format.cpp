// Composite formatting on the paths every log and display text takes: a log line of texts and
// numbers, a lone integer, a percentage and a double's default text. Reported per call.
#include "foundation/StringExtension.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using BaseFramework::StringExtension::Format;

void LogLine(benchmark::State& state)
{
    const std::string tag = "ColorManager", name = "picture_0042";
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format("[{0}] {1} loaded {2} regions in {3} ms", tag, name, ++count, 3.25));
}
BENCHMARK(LogLine);

void LoneInteger(benchmark::State& state)
{
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format("{0}", ++count));
}
BENCHMARK(LoneInteger);

void Percentage(benchmark::State& state)
{
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format("{0:P0}", ++count * 0.001));
}
BENCHMARK(Percentage);

void DoubleDefaultText(benchmark::State& state)
{
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format("{0}", ++count * 0.37));
}
BENCHMARK(DoubleDefaultText);

}
