// The program as a process: which command lines show the information box and
// which the test window, and how the process ends. Runs the built program on the
// headless platform; the program's test hooks accept the box and close the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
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

QProcessEnvironment HeadlessEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("PW_TEST_AUTOACCEPT", "1");
  return env;
}

struct ProcessResult {
  bool finished = false;
  QProcess::ExitStatus status = QProcess::CrashExit;
  int code = -1;
  std::string out, err;
};

ProcessResult RunProgram(const QStringList& args, const QProcessEnvironment& env) {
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

void ExpectCleanExit(const ProcessResult& r) {
  ASSERT_TRUE(r.finished) << "did not start or did not end: " << r.err;
  EXPECT_EQ(r.status, QProcess::NormalExit) << r.err;
  EXPECT_EQ(r.code, 0) << r.err;
}

struct ArgCase {
  const char* name;
  std::vector<const char*> args;
  bool infoBox;  // else the test window
};
void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

class CommandLineRun : public testing::TestWithParam<ArgCase> {};

TEST_P(CommandLineRun, ShowsTheBoxOrTheWindowAndExitsZero) {
  QStringList args;
  for (const char* a : GetParam().args) args << QString::fromUtf8(a);
  QProcessEnvironment env = HeadlessEnvironment();
  env.insert("PW_TEST_QUIT_AFTER_MS", "300");
  const ProcessResult r = RunProgram(args, env);
  ExpectCleanExit(r);
  if (GetParam().infoBox) {
    EXPECT_TRUE(Has(r.out, "infobox-caption: HiAsm Info\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "infobox-text: Сделано в HiAsm.\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "infobox-visible: 1\n")) << r.out;
    EXPECT_FALSE(Has(r.out, "shown:")) << "the test window opened as well:\n" << r.out;
  } else {
    EXPECT_TRUE(Has(r.out, "shown: Test ProgressWheel 626x439")) << r.out;
    EXPECT_FALSE(Has(r.out, "infobox-")) << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRun,
    testing::Values(ArgCase{"ih", {"/ih"}, true},
                    ArgCase{"ih_in_quotes", {"\"/ih\""}, true},
                    ArgCase{"ih_then_more_arguments", {"/ih", "more", "/IH"}, true},
                    ArgCase{"no_argument", {}, false},
                    ArgCase{"capitals", {"/IH"}, false},
                    ArgCase{"character_appended", {"/ih2"}, false},
                    ArgCase{"blank_appended", {"/ih "}, false},
                    ArgCase{"ih_as_argument_2", {"x", "/ih"}, false},
                    ArgCase{"empty_argument_1", {"", "/ih"}, false},
                    ArgCase{"capitals_in_quotes", {"\"/IH\""}, false},
                    ArgCase{"opening_quote_only", {"\"/ih"}, false}),
    [](const testing::TestParamInfo<ArgCase>& info) { return std::string(info.param.name); });

class SessionEndRun : public testing::TestWithParam<int> {};

TEST_P(SessionEndRun, SignalEndsTheRunningProgramWithExitCodeZero) {
  QProcessEnvironment env = HeadlessEnvironment();
  env.insert("PW_TEST_QUIT_AFTER_MS", "120000");  // only for the "shown" line
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(ProgramPath(), {});
  ASSERT_TRUE(p.waitForStarted(10000)) << ProgramPath().toStdString();
  std::string out;
  while (!Has(out, "shown:") && p.waitForReadyRead(30000)) out += p.readAllStandardOutput().toStdString();
  ASSERT_TRUE(Has(out, "shown:")) << "the window never came up";

  ::kill(static_cast<pid_t>(p.processId()), GetParam());
  const bool finished = p.waitForFinished(10000);
  if (!finished) {
    p.kill();
    p.waitForFinished(5000);
  }
  ASSERT_TRUE(finished) << "the signal did not end the program";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndRun, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

TEST(NoDisplayRun, SaysSoAndHowToRunItInsteadOfCrashing) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
  for (const QStringList& args : {QStringList{}, QStringList{"/ih"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const ProcessResult r = RunProgram(args, env);
    ASSERT_TRUE(r.finished) << "did not start or did not end: " << ProgramPath().toStdString();
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(Has(r.err, "No display found")) << r.err;
    EXPECT_TRUE(Has(r.err, "xvfb-run -a ")) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
