// The main form and the application: start-up list, start phase, closing.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "Application.h"
#include "THIMainForm.h"
#include "platform/recording_target.h"

namespace {

// Checks a form's creation, start and closing against state shared by the whole process: the
// application's owner, start-up list and end flag, and the two dispatch switches. Each case begins
// with that state reset and both switches off, so a switch found on later was turned on by the
// case itself. MakeForm gives a form with a window that stays hidden until Start, and the first
// form made after a reset owns the application.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application::Reset();
    dispatch::SetEventsEnabled(false);
    dispatch::SetDataEnabled(false);
  }
  // A started form leaves both switches on, which would carry over into the next test in this
  // process.
  void TearDown() override {
    dispatch::SetEventsEnabled(false);
    dispatch::SetDataEnabled(false);
    application::Reset();
  }

  static std::unique_ptr<THIMainForm> MakeForm(const char* caption) {
    auto form = std::make_unique<THIMainForm>();
    form->Name = caption;
    form->Width = 300;
    form->Height = 200;
    form->Caption = caption;
    form->CreateControlWindow();
    return form;
  }
};

// Start-up entries are plain function pointers, registered here with a null object, so they record
// their order in a global that the test clears first.
std::vector<std::string> g_ran;
void RecordA(void*) { g_ran.push_back("a"); }
void RecordB(void*) {
  g_ran.push_back("b");
  // Registered while the list runs: waits for the next start phase.
  application::RegisterStartup(&RecordA, nullptr);
}

TEST_F(MainFormTest, StartupListRunsOnceInOrderAndEmpties) {
  g_ran.clear();
  application::RegisterStartup(&RecordB, nullptr);
  application::RegisterStartup(&RecordA, nullptr);
  EXPECT_FALSE(application::StartPhaseDone());
  application::RunStartupList();
  EXPECT_EQ(g_ran, (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(application::StartPhaseDone());
  // Two entries ran, b then a; the one left is the RecordA that RecordB registered during the run.
  EXPECT_EQ(application::StartupListSize(), 1u);
}

TEST_F(MainFormTest, StartFiresCreateWithDispatchOnThenShows) {
  auto form = MakeForm("first");
  Recorder created;
  // Starts as true so that the check below also fails if the handler never runs.
  bool visibleWhenCreated = true;
  created.on_arrival = [&](TData&) { visibleWhenCreated = form->Window()->isVisible(); };
  form->OnCreate = created.Link();
  EXPECT_FALSE(form->Window()->isVisible());
  form->Start();
  EXPECT_EQ(created.values.size(), 1u);
  EXPECT_FALSE(visibleWhenCreated);
  EXPECT_TRUE(form->Window()->isVisible());
  EXPECT_TRUE(dispatch::EventsEnabled());
  EXPECT_TRUE(dispatch::DataEnabled());
}

TEST_F(MainFormTest, OnlyTheFirstFormEndsTheApplication) {
  auto first = MakeForm("first");
  auto second = MakeForm("second");
  EXPECT_EQ(application::Owner(), first.get());
  first->Start();
  Recorder closed;
  second->OnClose = closed.Link();
  EXPECT_TRUE(second->Window()->close());
  // Events have been on since the first form started, so the silence comes from the second form
  // not being the owner.
  EXPECT_TRUE(closed.values.empty());
  EXPECT_TRUE(dispatch::EventsEnabled());
  EXPECT_FALSE(application::Terminated());

  first->OnClose = closed.Link();
  EXPECT_TRUE(first->Window()->close());
  EXPECT_EQ(closed.values.size(), 1u);  // fired before dispatch goes off
  EXPECT_FALSE(dispatch::EventsEnabled());
  EXPECT_TRUE(application::Terminated());
}

TEST_F(MainFormTest, CloseQueryAnsweringZeroKeepsTheWindow) {
  auto form = MakeForm("form");
  form->Start();
  Answer no;
  no.value = TData::Int(0);
  form->CloseQuery = no.Link();
  // QWidget::close returns false when the close event is refused.
  EXPECT_FALSE(form->Window()->close());
  EXPECT_EQ(no.asked, 1);
  EXPECT_TRUE(form->Window()->isVisible());
  EXPECT_FALSE(application::Terminated());
  // Any other answer, the empty one included, lets the close go ahead.
  no.value = TData::Str("0");
  // The text "0" is not the integer 0, so it does not hold the window open.
  EXPECT_TRUE(form->Window()->close());
  EXPECT_TRUE(application::Terminated());
}

TEST_F(MainFormTest, CaptionGoesToTheApplicationAsWell) {
  auto form = MakeForm("Some Caption");
  EXPECT_EQ(form->Window()->windowTitle().toStdString(), "Some Caption");
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Some Caption");
  EXPECT_TRUE(form->Window()->windowFlags() & Qt::WindowMinMaxButtonsHint);
}

}  // namespace
