// Anchor of the benchmark support library.
namespace tolvia_bench_anchor { int linked = 0; }
