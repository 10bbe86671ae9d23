// The program's start, from its launch to its first window mapped on the X display,
// against a bare Qt main window with a menu bar started the same way (this program
// itself, run with --bare-window). Each start runs in a child process, timed by the
// wall clock to the map, with the child's CPU time to then beside it; the two kinds of
// start take turns in a random order, one start a round, so that the machine's load
// falls on both alike, and the medians of the rounds are compared. All starts share
// settings of their own in which the readme's offer is off, so that a plain start goes
// straight to its window; the first start of each kind, which also fills the settings
// and the file caches, is not timed. Needs DISPLAY, best with a window manager as a
// user's start has one (Xvfb with openbox serves).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/model/program_state.h"
#include "support/benchmark_ratios.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The counter of the started program's CPU time, in milliseconds.
constexpr const char* kChildCpu = "child_cpu_ms";

// A folder of settings for the started programs, the readme's offer turned off.
class SettingsFolder {
 public:
  SettingsFolder() : folder_(fs::temp_directory_path() / "vorn_start_benchmark") {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "config/vornwin/registry");
    std::ofstream(folder_ / "config/vornwin/registry/HKEY_CURRENT_USER.reg")
        << "VORN REGISTRY 1\n"
           "[Software\\Vornay Software\\Configuration\\Always Show Toggles]\n"
           "dword Readme=0\n";
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
  }
  ~SettingsFolder() { fs::remove_all(folder_); }

  // The environment of a start: this one's, its places of settings changed.
  std::vector<std::string> environment() const {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
      if (std::strncmp(*variable, "XDG_", 4) != 0 && std::strncmp(*variable, "QT_QPA", 6) != 0)
        variables.emplace_back(*variable);
    for (const char* name : {"config", "data", "cache", "runtime"})
      variables.push_back("XDG_" + upper(name) + "_" +
                          (std::strcmp(name, "runtime") ? "HOME" : "DIR") + "=" +
                          (folder_ / name).string());
    variables.emplace_back("QT_QPA_PLATFORM=xcb");
    return variables;
  }
  const fs::path& folder() const { return folder_; }

 private:
  static std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(c));
    return text;
  }
  fs::path folder_;
};

// Watches the display's top-level windows being mapped.
class MapWatch {
 public:
  MapWatch() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~MapWatch() { xcb_disconnect(connection_); }
  bool connected() const { return !xcb_connection_has_error(connection_); }

  // Forgets the maps so far, such as those of a program started before.
  void drain() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  // Waits for the next top-level window mapped; none when the display went away.
  xcb_window_t nextMap() {
    while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
        xcb_wait_for_event(connection_), &std::free})
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
        return reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
    return XCB_NONE;
  }

  // The title of the window, or of the first window inside it that has one: under a
  // window manager the top-level window mapped is the manager's frame around it.
  std::string title(xcb_window_t window) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> name{
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr),
        &std::free};
    if (name && xcb_get_property_value_length(name.get()) > 0)
      return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                         std::size_t(xcb_get_property_value_length(name.get())));
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree{
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr),
        &std::free};
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int child = 0; child < xcb_query_tree_children_length(tree.get()); ++child)
      if (std::string inside = title(children[child]); !inside.empty()) return inside;
    return {};
  }

 private:
  xcb_connection_t* connection_;
};

struct Start {
  double seconds = -1;    // to the first window; negative when none came
  double cpuSeconds = 0;  // the program's CPU time to then
  std::string title;      // the window's
};

// Starts the program with the arguments, waits for its first window, stops the program
// there and ends it.
Start startToWindow(MapWatch& watch, const SettingsFolder& settings,
                    const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<std::string> variables = settings.environment();
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  watch.drain();
  const Clock::time_point start = Clock::now();
  const int failed =
      posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return {};
  const xcb_window_t window = watch.nextMap();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  kill(child, SIGSTOP);
  Start result;
  if (window != XCB_NONE) result = {seconds, 0, watch.title(window)};
  kill(child, SIGKILL);
  rusage usage{};
  wait4(child, nullptr, 0, &usage);
  result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  return result;
}

// Each round is one start. The first start of a command, untimed, proves that the
// window that comes is the one named.
void timeStarts(benchmark::State& state, const std::vector<std::string>& command,
                const std::string& title) {
  static const SettingsFolder settings;
  static MapWatch watch;
  static std::map<std::vector<std::string>, bool> checked;
  if (!watch.connected()) {
    state.SkipWithError("no X display: set DISPLAY");
    return;
  }
  if (!checked[command]) {
    if (const Start first = startToWindow(watch, settings, command); first.title.find(title) != 0) {
      const std::string fault =
          "the first window mapped is \"" + first.title + "\", not \"" + title + "\"";
      state.SkipWithError(fault.c_str());
      return;
    }
    checked[command] = true;
  }
  double cpuSeconds = 0;
  for (auto _ : state) {
    const Start timed = startToWindow(watch, settings, command);
    if (timed.seconds < 0) {
      state.SkipWithError("the program mapped no window");
      break;
    }
    state.SetIterationTime(timed.seconds);
    cpuSeconds += timed.cpuSeconds;
  }
  state.counters[kChildCpu] =
      benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

constexpr int kRounds = 41;

void StartToFirstWindow(benchmark::State& state) {
  timeStarts(state, {VORN_BINARY_DIR "/app/vornwin2"}, vorn::kApplicationTitle);
}

std::string self;

void BareQtStartToFirstWindow(benchmark::State& state) {
  timeStarts(state, {self, "--bare-window"}, "Bare window");
}

BENCHMARK(StartToFirstWindow)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRounds)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareQtStartToFirstWindow)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRounds)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// Adds to the ratios of the wall times those of the started programs' CPU times.
class StartReporter : public vorn::bench::RatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.aggregate_name == "median")
        if (const auto cpu = run.counters.find(kChildCpu); cpu != run.counters.end())
          cpuMedians_[run.run_name.str()] = cpu->second.value;
  }

  void printCpuRatio(const std::string& project, const std::string& peer) const {
    const auto projectCpu = cpuMedians_.find(project), peerCpu = cpuMedians_.find(peer);
    if (projectCpu == cpuMedians_.end() || peerCpu == cpuMedians_.end() || peerCpu->second <= 0)
      return;
    std::printf(
        "\nproject / peer, median CPU time of the started program to its window:\n"
        "  %-40s %7.2fx  %s\n",
        project.c_str(), projectCpu->second / peerCpu->second, peer.c_str());
  }

 private:
  std::map<std::string, double> cpuMedians_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare-window") == 0) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.menuBar()->addMenu("&File");
    window.show();
    return application.exec();
  }
  self = fs::canonical("/proc/self/exe").string();
  // The rounds of both benchmarks interleave unless the command line says otherwise.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments(argv, argv + argc);
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = int(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  StartReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string rounds = "/iterations:1/repeats:" + std::to_string(kRounds) + "/manual_time";
  const std::string project = "StartToFirstWindow" + rounds,
                    peer = "BareQtStartToFirstWindow" + rounds;
  reporter.printRatios({{project, peer, true}});
  reporter.printCpuRatio(project, peer);
  benchmark::Shutdown();
  return 0;
}
