// A run driven by an input track still ends as a normal run does when the process is asked to
// (SIGTERM, SIGINT; closing the window becomes the same quit inside SDL): at once, with its
// report written and exit status 0. Windowed under a private X server when one can be
// started, and headless.
#include "test_paths.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "flow_support.h"
#include "support/test_world.h"

namespace {

using namespace std::chrono_literals;

// Waits for `ready` up to a bound: a test that would hang fails instead.
template <class F>
bool Eventually(F ready, std::chrono::milliseconds bound = 20s) {
  for (auto end = std::chrono::steady_clock::now() + bound; std::chrono::steady_clock::now() < end;) {
    if (ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return ready();
}

// Runs a program with its output in `output` (or dropped).
pid_t Spawn(const std::vector<std::string>& args, const std::string& display, const std::string& output = "/dev/null") {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (FILE* out = fopen(output.c_str(), "w")) {
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(out), STDERR_FILENO);
  }
  // The child hears SIGINT and SIGTERM as a program started from a terminal does.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    // A real window brings in the desktop's libraries (D-Bus, the GL driver), which keep
    // what they allocate to the end; the headless runs keep the leak check on the game.
    const char* asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// The exit status, or -1 when the process did not end by itself in time (it is then killed).
int ExitStatus(pid_t pid) {
  int status = 0;
  const bool ended = Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrivateXServer {
 public:
  PrivateXServer() {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) return;
    const int number = 200 + getpid() % 700;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    pid_ = Spawn({xvfb, ":" + std::to_string(number), "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, "");
    if (Eventually([&] { return std::filesystem::exists(socket); }, 10s)) display_ = ":" + std::to_string(number);
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(RunnerSignals, AScriptedRunEndsOnSigtermAndSigintWithItsReport) {
  PrivateXServer x;
  const std::string dir = glow::test::TempDir("runner-signals");
  std::ofstream(dir + "/idle.json") << R"({"events": [{"scene": "Sample", "t": 1000, "key": "Escape"}]})";
  std::vector<std::string> windows{""};
  if (!x.display().empty()) windows.push_back(x.display());
  else ADD_FAILURE() << "no X server could be started here; only the headless runs were tried";
  for (const std::string& display : windows) {
    for (int sig : {SIGTERM, SIGINT}) {
      SCOPED_TRACE((display.empty() ? std::string("headless") : "windowed on " + display) + ", signal " + std::to_string(sig));
      const std::string data = glow::test::TempDir("runner-signals-data");
      const std::string report = data + "/report.json";
      std::vector<std::string> args{std::string(GLOW_BINARY_DIR) + "/glowtrail", "--scene", "Sample", "--input",
                                    dir + "/idle.json", "--data-dir", data, "--report", report, "--mute"};
      if (display.empty()) args.insert(args.end(), {"--headless", "--seconds", "100000"});
      const pid_t game = Spawn(args, display, data + "/output.txt");
      // The log opens once the platform is up, which is when SDL has taken over the signals.
      ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(data + "/glowtrail.log"); }));
      kill(game, sig);
      EXPECT_EQ(ExitStatus(game), 0);
      const nlohmann::json run = flow::ReadJson(report);
      ASSERT_TRUE(run.is_object());
      EXPECT_GT(run["frames"].get<int64_t>(), 0);
      if (display.empty()) {
        EXPECT_LT(run["frames"].get<int64_t>(), 100000 * 60);
      }
    }
  }
}

}  // namespace
