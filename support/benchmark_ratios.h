#pragma once
// A main for benchmarks that time the project against a peer in the same run:
// after the usual report it prints, for each pair, the project's time over
// the peer's. The times are CPU times, which a loaded machine disturbs less
// than wall-clock ones, but for pairs whose peer works in a child process; with
// repetitions the medians are compared, so that one slowed round does not
// decide the figure.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorn::bench {

// The CPU time of the calling thread, for pairs timed in turns within one round, so that a
// change in the machine's load weighs on both alike.
inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct RatioPair {
  std::string project;  // benchmark names as the report prints them
  std::string peer;
  bool wallTime = false;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      const Times times{run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
      if (run.run_type == Run::RT_Iteration)
        rounds_[name].push_back(times);
      else if (run.aggregate_name == "median")
        medians_[name] = times;
    }
  }

  // Nothing when the benchmark did not run or failed.
  std::optional<double> time(const std::string& name, bool wallTime) const {
    if (const auto median = medians_.find(name); median != medians_.end())
      return wallTime ? median->second.real : median->second.cpu;
    const auto rounds = rounds_.find(name);
    if (rounds == rounds_.end() || rounds->second.empty()) return std::nullopt;
    std::vector<double> sorted;
    for (const Times& round : rounds->second) sorted.push_back(wallTime ? round.real : round.cpu);
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

  void printRatios(const std::vector<RatioPair>& pairs) const {
    if (pairs.empty()) return;
    std::printf("\nproject / peer, %s CPU time (* wall time):\n",
                medians_.empty() ? "middle round's" : "median");
    for (const RatioPair& pair : pairs) {
      const std::optional<double> project = time(pair.project, pair.wallTime),
                                  peer = time(pair.peer, pair.wallTime);
      if (project && peer && *peer > 0)
        std::printf("  %-40s %7.2fx%s %s\n", pair.project.c_str(), *project / *peer,
                    pair.wallTime ? "*" : " ", pair.peer.c_str());
      else
        std::printf("  %-40s     n/a  %s (not run)\n", pair.project.c_str(), pair.peer.c_str());
    }
  }

 private:
  struct Times {
    double cpu, real;
  };
  std::map<std::string, std::vector<Times>> rounds_;
  std::map<std::string, Times> medians_;
};

// The pairs of a program whose main is shared: each benchmark file registers its own.
inline std::vector<RatioPair>& registeredRatios() {
  static std::vector<RatioPair> pairs;
  return pairs;
}

struct RatioRegistration {
  explicit RatioRegistration(const std::vector<RatioPair>& pairs) {
    registeredRatios().insert(registeredRatios().end(), pairs.begin(), pairs.end());
  }
};

inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(pairs);
  benchmark::Shutdown();
  return 0;
}

// As runWithRatios, the rounds of all the benchmarks in a random order, so that project and
// peer take turns and a change in the machine's load weighs on both alike; the medians of
// `rounds` rounds are compared. The command line may ask otherwise.
inline int runInterleavedWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs,
                                    int rounds = 9) {
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string repetitions = "--benchmark_repetitions=" + std::to_string(rounds);
  std::vector<char*> arguments(argv, argv + argc);
  arguments.insert(arguments.begin() + 1, {interleave.data(), repetitions.data()});
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  return runWithRatios(count, arguments.data(), pairs);
}

}  // namespace vorn::bench
