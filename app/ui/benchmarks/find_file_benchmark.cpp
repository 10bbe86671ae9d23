// Find File over a folder of 1,000 sketches of 40 areas each, against zlib inflating
// the first 4 KB of every file: the least work a look at each compressed header needs.

#include <benchmark/benchmark.h>

#include <QTableWidget>

#include <zlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/program/program.h"
#include "app/ui/find_file_dialog.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSketches = 1000, kAreas = 40;
constexpr std::size_t kHeadBytes = 4096;

// The sketches, each with its own file number and address, in a folder that Find
// File reads.
class SketchFolder : public BenchmarkSketch {
 public:
  // The base class is built first, so folder() is ready when sketches_ is set. One page of 40
  // areas is saved 1,000 times, as sketch10000.VN2 to sketch10999.VN2, with only three subject
  // fields changed between saves.
  SketchFolder() : BenchmarkSketch("vorn_find_file_benchmark"), sketches_(folder() / "sketches") {
    fs::create_directories(sketches_);
    addAreas(addPage(), kAreas);
    auto& fields = sketch().Subject.Fields;
    for (int i = 0; i < kSketches; ++i) {
      const std::string number = std::to_string(10000 + i);
      fields[0] = "C-" + number;
      fields[1] = "F-" + number;
      fields[2] = number + " Oak Street";
      vorn::Save40File(instance(), (sketches_ / ("sketch" + number + ".VN2")).string());
    }
    // Must be set before a dialog is built, since this setting is how Find File is pointed at the
    // folder.
    vorn::Program().VornwinRegistry->SetText(vorn::setting::directories::OpenFileDirectory,
                                             sketches_.string());
  }

  const fs::path& sketches() const { return sketches_; }

 private:
  fs::path sketches_;
};

void FindFileDialog(benchmark::State& state) {
  SketchFolder folder;
  int rows = 0;
  // Each pass times both building the dialog and destroying it; making the sketches stays outside
  // the loop.
  for (auto _ : state) {
    vorn::TFindFileDialog dialog(nullptr);
    rows = dialog.FileListGrid->rowCount();
  }
  // A run that listed fewer or more rows than 1,000 would time different work, so it is reported
  // as an error.
  if (rows != kSketches) state.SkipWithError("Find File did not list every sketch");
  state.counters["rows"] = rows;
}

void InflateHeads(benchmark::State& state) {
  SketchFolder folder;
  std::array<char, kHeadBytes> head{};
  // Room for eight times the input, 32,768 bytes; inflate stops when either the input or this room
  // is used up.
  std::array<Bytef, 8 * kHeadBytes> out{};
  std::size_t inflated = 0;
  for (auto _ : state) {
    inflated = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(folder.sketches())) {
      std::ifstream in(file.path(), std::ios::binary);
      in.read(head.data(), head.size());
      z_stream stream{};
      // Negative window bits tell zlib to expect raw deflate data without a zlib header or
      // checksum.
      inflateInit2(&stream, -MAX_WBITS);
      stream.next_in = reinterpret_cast<Bytef*>(head.data());
      // A file shorter than 4,096 bytes fills only part of head, so gcount() keeps the previous
      // file's bytes out of the input.
      stream.avail_in = static_cast<uInt>(in.gcount());
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      // The input is usually cut off before the stream's end, so the result is not checked;
      // total_out tells how much came out.
      inflate(&stream, Z_SYNC_FLUSH);
      inflated += stream.total_out;
      inflateEnd(&stream);
    }
    benchmark::DoNotOptimize(inflated);
  }
  state.counters["inflated"] = static_cast<double>(inflated);
}

BENCHMARK(FindFileDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateHeads)->Unit(benchmark::kMillisecond);

}  // namespace
