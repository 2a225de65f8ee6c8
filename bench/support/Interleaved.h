#pragma once

// Initializes Google Benchmark with the repetitions of every figure and of its anchor taking
// turns (random interleaving, unless the command line says otherwise), so that a machine whose
// load changes during the run weighs on both alike. argc and argv become those the library
// leaves; the arguments stay alive until the program ends.
void InitializeInterleaved(int &argc, char **&argv);
