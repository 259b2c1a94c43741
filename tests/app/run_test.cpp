// The program's run inside this test process: which command lines show the
// information box and which the test window, what each looks like once shown, and
// that the run ends with exit code 0 after the window is closed the normal way.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "Run.h"
#include "hiMainForm_40A3440.h"

namespace {

struct Seen {
  int boxes = 0, windows = 0;
  bool boxVisible = false, windowVisible = false;
  QString boxCaption, boxText, windowCaption;
  QSize windowSize;
  QPointer<QWidget> window;
};

// Runs the program for `args` (argument 0 first) and closes whatever it shows the
// way a user would: OK on the box, a close request on the window.
int RunAndClose(std::vector<std::string> args, Seen& seen) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  RunHooks hooks;
  hooks.infoBoxShown = [&seen](QMessageBox& box) {
    ++seen.boxes;
    seen.boxVisible = box.isVisible();
    seen.boxCaption = box.windowTitle();
    seen.boxText = box.text();
    box.button(QMessageBox::Ok)->click();
  };
  hooks.windowShown = [&seen](QWidget& window) {
    ++seen.windows;
    seen.windowVisible = window.isVisible();
    seen.windowCaption = window.windowTitle();
    seen.windowSize = window.frameGeometry().size();
    seen.window = &window;
    window.close();
  };
  // A run whose hook never comes would wait for a user: close everything instead,
  // so the test fails on what it saw rather than hanging.
  QTimer failsafe;
  failsafe.setSingleShot(true);
  QObject::connect(&failsafe, &QTimer::timeout, [] { QApplication::closeAllWindows(); });
  failsafe.start(10000);
  return RunProgram(static_cast<int>(args.size()), argv.data(), hooks);
}

struct ArgCase {
  const char* name;
  std::vector<std::string> args;  // after the program's name
  bool infoBox;                   // else the test window
};
void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

class RunCommandLine : public testing::TestWithParam<ArgCase> {};

TEST_P(RunCommandLine, ShowsTheBoxOrTheWindowAndReturnsZero) {
  std::vector<std::string> args{"progresswheel"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  Seen seen;
  EXPECT_EQ(RunAndClose(args, seen), 0);
  if (GetParam().infoBox) {
    EXPECT_EQ(seen.boxes, 1);
    EXPECT_TRUE(seen.boxVisible);
    EXPECT_EQ(seen.boxCaption, "HiAsm Info");
    EXPECT_EQ(seen.boxText, QString::fromUtf8("Сделано в HiAsm."));
    EXPECT_EQ(seen.windows, 0) << "the test window opened as well";
  } else {
    EXPECT_EQ(seen.windows, 1);
    EXPECT_TRUE(seen.windowVisible);
    EXPECT_EQ(seen.windowCaption, "Test ProgressWheel");
    EXPECT_EQ(seen.windowSize, QSize(626, 439));
    EXPECT_EQ(seen.boxes, 0) << "the box opened as well";
    // Torn down after the loop: the form and its window are gone.
    EXPECT_EQ(seen.window, nullptr);
    EXPECT_EQ(ClassMainForm_40A3440, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunCommandLine,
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

TEST(RunProgram, WithoutAnyCommandLineOpensTheWindow) {
  Seen seen;
  EXPECT_EQ(RunProgram(0, nullptr, {.infoBoxShown = {}, .windowShown = [&seen](QWidget& w) {
                         ++seen.windows;
                         w.close();
                       }}),
            0);
  EXPECT_EQ(seen.windows, 1);
}

TEST(RunProgram, RunsAgainAfterAnEarlierRunEnded) {
  // The loop's end is recorded; a second run in the same process starts afresh.
  Seen first, second;
  EXPECT_EQ(RunAndClose({"progresswheel"}, first), 0);
  EXPECT_EQ(RunAndClose({"progresswheel"}, second), 0);
  EXPECT_EQ(first.windows, 1);
  EXPECT_EQ(second.windows, 1);
  EXPECT_TRUE(second.windowVisible);
}

}  // namespace
