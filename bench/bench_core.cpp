// Toolkit core benchmarks: attribute lookup through an inheritance chain,
// and the hash table with many keys.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "table.h"
#include "zam.h"

namespace {

struct ToolkitSession {
  ToolkitSession() { ZamOpen(); }
  ~ToolkitSession() { ZamClose(); }
};

// A chain of ten nested boxes with a label at the bottom; the top holds the
// attribute that the label reads by inheritance.
void BM_InheritedLookupTenLevels(benchmark::State &state) {
  ToolkitSession session;
  ZamElement *leaf = ZamLabel("leaf");
  ZamElement *top = leaf;
  for (int level = 0; level < 10; ++level) top = ZamVbox(top, nullptr);
  ZamSetAttribute(top, "BGCOLOR", "255 0 0");
  for (auto _ : state) {
    benchmark::DoNotOptimize(ZamGetAttribute(leaf, "BGCOLOR"));
  }
  ZamDestroy(top);
}
BENCHMARK(BM_InheritedLookupTenLevels);

// The same chain for a name that no element defines: one failed lookup per
// level, then the driver's default.
void BM_MissingLookupTenLevels(benchmark::State &state) {
  ToolkitSession session;
  ZamElement *leaf = ZamLabel("leaf");
  ZamElement *top = leaf;
  for (int level = 0; level < 10; ++level) top = ZamVbox(top, nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ZamGetAttribute(leaf, "NOWHERE"));
  }
  ZamDestroy(top);
}
BENCHMARK(BM_MissingLookupTenLevels);

const int kKeys = 100000;

std::vector<std::string> make_keys() {
  std::vector<std::string> keys;
  keys.reserve(kKeys);
  for (int i = 0; i < kKeys; ++i) keys.push_back("attribute_" + std::to_string(i));
  return keys;
}

// Inserting 100 000 string keys into a new table (growth included).
void BM_TableSet100k(benchmark::State &state) {
  std::vector<std::string> keys = make_keys();
  for (auto _ : state) {
    ZamTable *table = table_new(KEY_STRING);
    for (const std::string &k : keys) table_set(table, k.c_str(), k.c_str(), VALUE_POINTER);
    table_free(table);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_TableSet100k)->Unit(benchmark::kMillisecond);

// Looking each of 100 000 keys up in a full table.
void BM_TableGet100k(benchmark::State &state) {
  std::vector<std::string> keys = make_keys();
  ZamTable *table = table_new(KEY_STRING);
  for (const std::string &k : keys) table_set(table, k.c_str(), k.c_str(), VALUE_POINTER);
  for (auto _ : state) {
    for (const std::string &k : keys) benchmark::DoNotOptimize(table_get(table, k.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
  table_free(table);
}
BENCHMARK(BM_TableGet100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
