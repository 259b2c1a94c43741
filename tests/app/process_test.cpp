// The program as a process on the headless platforms and without a usable display:
// how it starts, that it keeps running, how signals end it (while Qt is still
// starting too) and that a signal ignored at its start stays ignored, and the one
// line and exit code 2 when no display can be used. The command lines and the real
// window are checked in-process (run_test) and under Xvfb (tests/scripts).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The build's top directory: PW_BINARY_DIR when the test runner sets it, else the
// parent of this test program's folder.
QString ProgramPath() {
  const char* dir = std::getenv("PW_BINARY_DIR");
  const QString top = dir != nullptr && *dir != '\0' ? QString::fromLocal8Bit(dir)
                                                    : QCoreApplication::applicationDirPath() + "/..";
  return top + "/app/progresswheel";
}

// The test's environment without any display.
QProcessEnvironment NoDisplayEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
    env.remove(v);
  }
  return env;
}

struct ProcessResult {
  bool finished = false;
  QProcess::ExitStatus status = QProcess::CrashExit;
  int code = -1;
  std::string out, err;
};

ProcessResult RunToEnd(const QStringList& args, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(ProgramPath(), args);
  ProcessResult r;
  if (!p.waitForStarted(10000)) {
    r.err = "cannot start " + ProgramPath().toStdString();
    return r;
  }
  r.finished = p.waitForFinished(60000);
  if (!r.finished) {
    p.kill();
    p.waitForFinished(5000);
  }
  r.status = p.exitStatus();
  r.code = p.exitCode();
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void ExpectNoDisplayLine(const ProcessResult& r) {
  ASSERT_TRUE(r.finished) << "did not start or did not end: " << r.err;
  EXPECT_EQ(r.status, QProcess::NormalExit) << r.err;
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_TRUE(Has(r.err, "No display found (none usable through DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM")) << r.err;
  EXPECT_TRUE(Has(r.err, "xvfb-run -a ")) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line:\n" << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(NoDisplayRun, SaysSoAndHowToRunItInsteadOfCrashing) {
  for (const QStringList& args : {QStringList{}, QStringList{"/ih"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    ExpectNoDisplayLine(RunToEnd(args, NoDisplayEnvironment()));
  }
}

// A display that is set but cannot be used gives the same line and code.
struct UnusableCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> vars;
};
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableDisplayRun : public testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableDisplayRun, SaysNoDisplayAndExitsTwo) {
  QTemporaryDir runtime;  // a Wayland runtime folder with no compositor's socket in it
  ASSERT_TRUE(runtime.isValid());
  QProcessEnvironment env = NoDisplayEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  for (const auto& [name, value] : GetParam().vars) env.insert(name, value);
  ExpectNoDisplayLine(RunToEnd({}, env));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnusableDisplayRun,
    testing::Values(UnusableCase{"x11_display_without_server", {{"DISPLAY", ":6391"}}},
                    UnusableCase{"x11_display_not_a_display", {{"DISPLAY", "not a display"}}},
                    UnusableCase{"wayland_without_compositor", {{"WAYLAND_DISPLAY", "wayland-pw-none"}}},
                    UnusableCase{"wayland_path_without_compositor", {{"WAYLAND_DISPLAY", "/nonexistent/wayland-0"}}},
                    UnusableCase{"unknown_platform", {{"QT_QPA_PLATFORM", "bogus"}}},
                    UnusableCase{"unknown_platform_with_options", {{"QT_QPA_PLATFORM", "bogus:size=1x1"}}},
                    UnusableCase{"xcb_without_server", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":6391"}}},
                    UnusableCase{"list_of_unusable", {{"QT_QPA_PLATFORM", "bogus;xcb"}, {"DISPLAY", ":6391"}}}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// The program on a headless platform, ended when the test is. `childSetUp` runs in
// the child just before the program starts; `vars` add to its environment.
class HeadlessProgram {
 public:
  HeadlessProgram(const char* platform, const QStringList& args, std::function<void()> childSetUp = {},
                  const std::vector<std::pair<QString, QString>>& vars = {}) {
    QProcessEnvironment env = NoDisplayEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    for (const auto& [name, value] : vars) env.insert(name, value);
    p_.setProcessEnvironment(env);
    if (childSetUp) p_.setChildProcessModifier(childSetUp);
    p_.start(ProgramPath(), args);
  }
  ~HeadlessProgram() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(5000);
    }
  }
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  // Empty when the program started and is still running after start-up: the
  // display check let the platform through and the window (or the box) waits for
  // its user.
  std::string StartFailure() {
    if (!p_.waitForStarted(10000)) return "cannot start " + ProgramPath().toStdString();
    if (p_.waitForFinished(1500)) {
      return "ended by itself with code " + std::to_string(p_.exitCode()) + ": " +
             p_.readAllStandardError().toStdString();
    }
    return {};
  }
  // Only to a running program: process id 0 would signal the test's whole group.
  void Send(int signal) {
    if (const qint64 pid = p_.processId(); pid > 0) ::kill(static_cast<pid_t>(pid), signal);
  }
  bool EndsWithin(int ms) { return p_.waitForFinished(ms); }
  QProcess& process() { return p_; }

 private:
  QProcess p_;
};

// The headless platforms need no display: the program starts, keeps running, and a
// signal then ends it with exit code 0 (SIGINT through the window's own close).
struct SignalCase {
  const char* name;
  const char* platform;
  QStringList args;
  int signal;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class HeadlessRun : public testing::TestWithParam<SignalCase> {};

TEST_P(HeadlessRun, KeepsRunningUntilTheSignalEndsItWithZero) {
  HeadlessProgram program(GetParam().platform, GetParam().args);
  const std::string failure = program.StartFailure();
  ASSERT_EQ(failure, "");
  program.Send(GetParam().signal);
  ASSERT_TRUE(program.EndsWithin(10000)) << "the signal did not end the program";
  EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.process().exitCode(), 0);
  EXPECT_FALSE(Has(program.process().readAllStandardError().toStdString(), "No display found"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeadlessRun,
    testing::Values(SignalCase{"offscreen_SIGTERM", "offscreen", {}, SIGTERM},
                    SignalCase{"offscreen_SIGHUP", "offscreen", {}, SIGHUP},
                    SignalCase{"offscreen_SIGINT", "offscreen", {}, SIGINT},
                    SignalCase{"offscreen_box_SIGINT", "offscreen", {"/ih"}, SIGINT},
                    SignalCase{"minimal_SIGINT", "minimal", {}, SIGINT},
                    SignalCase{"offscreen_with_options_SIGTERM", "offscreen:size=640x480", {}, SIGTERM}),
    [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// A signal that was ignored when the program started stays ignored, as `nohup`
// (SIGHUP) and a shell's background job (SIGINT) expect of it; the other signals
// still end it with 0.
struct IgnoredCase {
  const char* name;
  int ignored, ending;
};
void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class IgnoredAtStart : public testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoredAtStart, StaysIgnoredAndTheOthersStillEndIt) {
  const int ignored = GetParam().ignored;
  // Runs between fork and exec: sigaction only, which is async-signal-safe.
  HeadlessProgram program("offscreen", {}, [ignored] {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(ignored, &ignore, nullptr);
  });
  const std::string failure = program.StartFailure();
  ASSERT_EQ(failure, "");
  program.Send(ignored);
  ASSERT_FALSE(program.EndsWithin(1000)) << "the ignored signal ended the program with code "
                                         << program.process().exitCode();
  program.Send(GetParam().ending);
  ASSERT_TRUE(program.EndsWithin(10000)) << "the signal that is not ignored did not end the program";
  EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.process().exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoredAtStart,
                         testing::Values(IgnoredCase{"nohup_SIGHUP", SIGHUP, SIGTERM},
                                         IgnoredCase{"background_SIGINT", SIGINT, SIGHUP},
                                         IgnoredCase{"ignored_SIGTERM", SIGTERM, SIGINT}),
                         [](const testing::TestParamInfo<IgnoredCase>& info) { return std::string(info.param.name); });

// The handlers are in place from the first line of main, before Qt starts: a signal
// sent the moment the kernel shows its handler, while Qt starts up and before the
// window is there, ends the program with 0 (SIGINT too: there is no window to close
// yet). Whether a handler is installed is read from /proc/PID/status.
bool Catches(qint64 pid, int signal) {
  QFile status("/proc/" + QString::number(pid) + "/status");
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
    if (!line.startsWith("SigCgt:")) continue;
    bool ok = false;
    const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
    return ok && ((caught >> (signal - 1)) & 1) != 0;
  }
  return false;
}

class SignalAsSoonAsHandled : public testing::TestWithParam<int> {};

TEST_P(SignalAsSoonAsHandled, EndsTheProgramWithZero) {
  HeadlessProgram program("offscreen", {});
  QProcess& p = program.process();
  ASSERT_TRUE(p.waitForStarted(10000)) << ProgramPath().toStdString();
  bool handled = false, ended = false;
  QElapsedTimer waited;
  waited.start();
  while (!handled && !ended && waited.elapsed() < 30000) {
    handled = Catches(p.processId(), GetParam());
    if (!handled) ended = p.state() == QProcess::NotRunning || p.waitForFinished(0);
  }
  ASSERT_TRUE(handled) << "no handler for the signal was installed; "
                       << (ended ? "the program ended: " + p.readAllStandardError().toStdString() : "");
  program.Send(GetParam());
  ASSERT_TRUE(program.EndsWithin(10000)) << "the signal did not end the program";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by the signal's default action";
  EXPECT_EQ(p.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SignalAsSoonAsHandled, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM"
                                              : info.param == SIGHUP ? "SIGHUP"
                                                                     : "SIGINT");
                         });

}  // namespace
