// Layout benchmarks with the headless driver's metrics: a dialog holding a
// list (every item is measured on every pass) and a grid of buttons in
// nested boxes.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "headless_layout.h"
#include "layout.h"
#include "zam.h"

namespace {

struct ToolkitSession {
  ToolkitSession() { ZamOpen(); }
  ~ToolkitSession() { ZamClose(); }
};

void BM_LayoutDialogWithList(benchmark::State &state) {
  ToolkitSession session;
  ZamElement *list = ZamList(nullptr);
  for (int i = 1; i <= state.range(0); ++i) {
    char name[16];
    char item[32];
    std::snprintf(name, sizeof name, "%d", i);
    std::snprintf(item, sizeof item, "Item number %d", i);
    ZamStoreAttribute(list, name, item);
  }
  ZamElement *dialog = ZamDialog(ZamVbox(ZamLabel("Pick one"), list, ZamButton("OK", nullptr), nullptr));
  for (auto _ : state) {
    layout(dialog);
    benchmark::DoNotOptimize(dialog);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ZamDestroy(dialog);
}
BENCHMARK(BM_LayoutDialogWithList)->Arg(10)->Arg(100)->Arg(1000);

// rows x rows buttons: a vbox of hboxes.
void BM_LayoutButtonGrid(benchmark::State &state) {
  ToolkitSession session;
  ZamElement *rows = ZamVbox(nullptr);
  for (int r = 0; r < state.range(0); ++r) {
    ZamElement *row = ZamHbox(nullptr);
    for (int c = 0; c < state.range(0); ++c) ZamAppend(row, ZamButton("Button", nullptr));
    ZamAppend(rows, row);
  }
  ZamElement *dialog = ZamDialog(rows);
  ZamSetAttributes(dialog, "MARGIN=4x4, GAP=2, RASTERSIZE=2000x1500");
  for (auto _ : state) {
    layout(dialog);
    apply_geometry(dialog);
    headless_geometry_clear(); /* the headless driver logs every move */
    benchmark::DoNotOptimize(dialog);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
  ZamDestroy(dialog);
}
BENCHMARK(BM_LayoutButtonGrid)->Arg(5)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
