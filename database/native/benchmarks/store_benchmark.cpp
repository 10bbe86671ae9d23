// Saving and loading a drawing of 100,000 entities as a sketch holds them
// (closed polylines of four vertices, lines and texts) against a plain
// sequential write and read of the same number of bytes. That plain I/O is a
// floor no store can go below, not a peer that stores drawings: its ratio says
// how much of the time is the store's own work. Closing, with its disk sync,
// stays out of the timings.

#include "database/kvstore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kEntities = 100000;

std::filesystem::path scratch(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

// A third of each kind; a polyline counts with its vertices as one entity.
data_area* sketch() {
  data_area* db = kv_create_data_area();
  for (int i = 0; i < kEntities; ++i) {
    const double x = i % 1000, y = i / 1000;
    entity* e = nullptr;
    if (i % 3 == 0) {
      const pnt_3d room[4] = {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}};
      e = kv_construct_polyline(db, POLYLINE_CLOSED, room, 4);
    } else if (i % 3 == 1) {
      const pnt_3d start{x, y, 0}, end{x + 1, y, 0};
      e = kv_construct_line(db, &start, &end);
    } else {
      text_ent* text = kv_create_text_ent();
      text->insertpnt = {x, y, 0};
      text->text = kv_create_char_array(12);
      std::strcpy(text->text, "Bedroom 12x4");
      e = kv_create_default_entity(db);
      kv_set_entity_geometry(e, ENTITY_TEXT, text);
    }
    kv_update_entity_list(db, UPDATE_ADD, e);
  }
  return db;
}

std::size_t savedSize(data_area* db) {
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = db;
  kv_write_kvstore(scratch("kvstore-bench-size.kvs").c_str(), context);
  kv_purge_scrn_glb(context);
  return std::filesystem::file_size(scratch("kvstore-bench-size.kvs"));
}

void writeSections(FILE* stream, data_area* db, scrn_glb* context) {
  kv_write_version_control(stream);
  kv_write_header_tbl(stream, db->header);
  kv_write_tables(stream, db);
  kv_write_blocks(stream, db);
  kv_write_entities(stream, db);
  kv_write_kvsg(stream, context);
}

void SaveDrawing(benchmark::State& state) {
  data_area* db = sketch();
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = db;
  const auto path = scratch("kvstore-bench.kvs");
  for (auto _ : state) {
    FILE* stream = kv_open_kvstore(path.c_str(), "wb");
    writeSections(stream, db, context);
    std::fflush(stream);
    state.PauseTiming();
    kv_close_kvstore(stream);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * savedSize(db)));
  kv_purge_scrn_glb(context);
  kv_purge_data_area(db);
}

void LoadDrawing(benchmark::State& state) {
  data_area* db = sketch();
  const std::size_t size = savedSize(db);
  kv_purge_data_area(db);
  for (auto _ : state) {
    state.PauseTiming();
    data_area* fresh = kv_create_data_area();
    scrn_glb* context = kv_create_scrn_glb();
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        kv_read_kvstore(scratch("kvstore-bench-size.kvs").c_str(), fresh, context));
    state.PauseTiming();
    kv_purge_scrn_glb(context);
    kv_purge_data_area(fresh);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The same number of bytes, in pieces of the size of a small record.
void PlainSequentialWrite(benchmark::State& state) {
  data_area* db = sketch();
  const std::size_t size = savedSize(db);
  kv_purge_data_area(db);
  const std::vector<char> bytes(size, 'x');
  const auto path = scratch("kvstore-bench-plain.bin");
  for (auto _ : state) {
    FILE* stream = std::fopen(path.c_str(), "wb");
    for (std::size_t at = 0; at < size; at += 64)
      std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(64, size - at), stream);
    std::fflush(stream);
    state.PauseTiming();
    std::fclose(stream);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.SetLabel("I/O floor");
}

void PlainSequentialRead(benchmark::State& state) {
  data_area* db = sketch();
  const std::size_t size = savedSize(db);
  kv_purge_data_area(db);
  const auto path = scratch("kvstore-bench-size.kvs");
  std::vector<char> bytes(64);
  for (auto _ : state) {
    FILE* stream = std::fopen(path.c_str(), "rb");
    for (std::size_t at = 0; at < size; at += 64) std::fread(bytes.data(), 1, 64, stream);
    std::fclose(stream);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.SetLabel("I/O floor");
}

BENCHMARK(SaveDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSequentialWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSequentialRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
