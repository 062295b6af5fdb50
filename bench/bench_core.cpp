// Toolkit core benchmarks: attribute lookup through an inheritance chain,
// the hash table with many keys, handle names on many elements, and the
// input-mask matcher at its step budget.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mask_pattern.h"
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

std::vector<ZamElement *> make_named_labels(int count, const char *prefix) {
  std::vector<ZamElement *> elements;
  elements.reserve(count);
  for (int i = 0; i < count; ++i) {
    ZamElement *label = ZamLabel("named");
    ZamSetHandle((prefix + std::to_string(i)).c_str(), label);
    elements.push_back(label);
  }
  return elements;
}

// Destroying N elements that each have a handle name (the names are removed
// with them).
void BM_DestroyNamedElements(benchmark::State &state) {
  ToolkitSession session;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ZamElement *> elements = make_named_labels(count, "element_");
    state.ResumeTiming();
    for (ZamElement *e : elements) ZamDestroy(e);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyNamedElements)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Registering N names that already name other elements (as when a file of
// N definitions is loaded a second time): each previous owner loses its name.
void BM_TakeOverNames(benchmark::State &state) {
  ToolkitSession session;
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) names.push_back("definition_" + std::to_string(i));
  std::vector<ZamElement *> first = make_named_labels(count, "definition_");
  std::vector<ZamElement *> second;
  for (int i = 0; i < count; ++i) second.push_back(ZamLabel("second"));
  bool to_second = true;
  for (auto _ : state) {
    const std::vector<ZamElement *> &owners = to_second ? second : first;
    for (int i = 0; i < count; ++i) ZamSetHandle(names[i].c_str(), owners[i]);
    to_second = !to_second;
  }
  state.SetItemsProcessed(state.iterations() * count);
  for (ZamElement *e : first) ZamDestroy(e);
  for (ZamElement *e : second) ZamDestroy(e);
}
BENCHMARK(BM_TakeOverNames)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

std::string repeat(const std::string &part, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i) whole += part;
  return whole;
}

// One keystroke's match. The worst cases built for the matcher all search
// until the step budget runs out, each with a different kind of step: the
// time of one is the longest a masked text can take to answer.
struct MaskCase {
  const char *name;
  std::string pattern;
  std::string text;
};

const std::vector<MaskCase> &mask_cases() {
  static const std::vector<MaskCase> cases = {
      {"telephone, typed halfway", "(\\(3-3)#) \\(3-3)#-\\(4-4)#", "(123) 45"},
      {"3000 optional characters", repeat("*", 3000) + "x", "aa"},
      {"3000 optional sets", repeat("[a-zA-Z0-9]", 3000) + "x", "aa"},
      {"four long counts", repeat("\\(0-99999)#", 4) + "x", std::string(2000, '7')},
      {"items that match nothing", repeat("*\\(0-0)z", 3000) + "x", "aa"},
      {"long completions", repeat("\\1x", 40) + std::string(79, 'y'), "xxxxxx"},
  };
  return cases;
}

// Argument 0: the case; argument 1: 1 to ask for the completion.
void BM_MaskMatch(benchmark::State &state) {
  const MaskCase &c = mask_cases()[static_cast<size_t>(state.range(0))];
  MaskPattern *pattern = mask_compile(c.pattern.c_str());
  char completion[MASK_COMPLETION_SIZE];
  int64_t steps = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mask_match_steps(pattern, c.text.c_str(), state.range(1) ? completion : nullptr, &steps));
  }
  state.SetLabel(c.name);
  state.counters["steps"] = static_cast<double>(steps);
  mask_free(pattern);
}
BENCHMARK(BM_MaskMatch)->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
