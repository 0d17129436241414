// The benchmarks' own main: Google Benchmark's, after the registrations that
// must wait for static initialisation to finish.
#include <benchmark/benchmark.h>

#include "bench/late.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (bench::Registration fn : bench::lateRegistrations())
        fn();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
