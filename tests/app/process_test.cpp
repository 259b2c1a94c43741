// The program as a process on the headless platforms and without a usable display:
// how it starts, that it keeps running, how signals end it, and the one line and
// exit code 2 when no display can be used. The command lines and the real window
// are checked in-process (run_test) and under Xvfb (tests/scripts).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdlib>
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
  EXPECT_TRUE(Has(r.err, "No display found")) << r.err;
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
  QProcessEnvironment env = NoDisplayEnvironment();
  env.insert("QT_QPA_PLATFORM", GetParam().platform);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(ProgramPath(), GetParam().args);
  ASSERT_TRUE(p.waitForStarted(10000)) << ProgramPath().toStdString();
  // Still running after start-up: the display check let the platform through and
  // the window (or the box) waits for its user.
  const bool endedByItself = p.waitForFinished(1500);
  if (endedByItself) {
    FAIL() << "ended by itself with code " << p.exitCode() << ": " << p.readAllStandardError().toStdString();
  }
  ::kill(static_cast<pid_t>(p.processId()), GetParam().signal);
  const bool finished = p.waitForFinished(10000);
  if (!finished) {
    p.kill();
    p.waitForFinished(5000);
  }
  ASSERT_TRUE(finished) << "the signal did not end the program";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_FALSE(Has(p.readAllStandardError().toStdString(), "No display found"));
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

}  // namespace
