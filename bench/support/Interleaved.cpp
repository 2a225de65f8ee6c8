#include "Interleaved.h"

#include <benchmark/benchmark.h>

#include <vector>

void InitializeInterleaved(int &argc, char **&argv)
{
    static std::vector<char *> arguments;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.assign(argv, argv + argc);
    // First, so that the same option given on the command line comes later and holds.
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), interleave);
    argc = int(arguments.size());
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
}
