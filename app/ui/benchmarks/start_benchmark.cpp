// The program's start, from its launch to its first window mapped on the X display,
// against a bare Qt main window with a menu bar started the same way (this program
// itself, run with --bare-window). Both are timed by the wall clock, as they run in
// child processes; each start has settings of its own in which the readme's offer is
// off, so that a plain start goes straight to its window. Needs DISPLAY (Xvfb serves).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/model/program_state.h"
#include "support/benchmark_ratios.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

  std::string title(xcb_window_t window) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply{
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr),
        &std::free};
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       std::size_t(xcb_get_property_value_length(reply.get())));
  }

 private:
  xcb_connection_t* connection_;
};

struct Start {
  double seconds = -1;  // to the first window; negative when none came
  std::string title;    // the window's
};

// Starts the program with the arguments, waits for its first window and ends it.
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
  Start result;
  if (window != XCB_NONE) result = {seconds, watch.title(window)};
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return result;
}

// The first start also proves that the window that comes is the one named.
void timeStarts(benchmark::State& state, const std::vector<std::string>& command,
                const std::string& title) {
  SettingsFolder settings;
  MapWatch watch;
  if (!watch.connected()) {
    state.SkipWithError("no X display: set DISPLAY");
    return;
  }
  if (const Start first = startToWindow(watch, settings, command); first.title.find(title) != 0) {
    const std::string fault =
        "the first window mapped is \"" + first.title + "\", not \"" + title + "\"";
    state.SkipWithError(fault.c_str());
    return;
  }
  for (auto _ : state) {
    const double seconds = startToWindow(watch, settings, command).seconds;
    if (seconds < 0) {
      state.SkipWithError("the program mapped no window");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void StartToFirstWindow(benchmark::State& state) {
  timeStarts(state, {VORN_BINARY_DIR "/app/vornwin2"}, vorn::kApplicationTitle);
}

std::string self;

void BareQtStartToFirstWindow(benchmark::State& state) {
  timeStarts(state, {self, "--bare-window"}, "Bare window");
}

BENCHMARK(StartToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareQtStartToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  return vorn::bench::runWithRatios(
      argc, argv,
      {{"StartToFirstWindow/manual_time", "BareQtStartToFirstWindow/manual_time", true}});
}
