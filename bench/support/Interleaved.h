#pragma once

// Initializes Google Benchmark with the repetitions of every figure and of its anchor taking
// turns (random interleaving, unless the command line says otherwise), so that a machine whose
// load changes during the run weighs on both alike. argc and argv become those the library
// leaves; the arguments stay alive until the program ends.
void InitializeInterleaved(int &argc, char **&argv);

// The repetitions of a figure and of its anchor, and the least time of each: the median of a
// statement of a few microseconds on a shared machine settles only over many repetitions, and
// fifteen of a third of the library's usual time take as long as five of it did.
inline constexpr int kRepetitions = 15;
inline constexpr double kRepetitionSeconds = 0.5 / 3;
