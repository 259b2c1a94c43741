/*
 * Checks how NoDisplayMessage decides whether a graphical program can start, and which single line
 * it returns when it can't; an empty string means it can. The first table gives the overload that
 * takes plain strings nothing but environment values, so presence and platform name settle the
 * answer. The second adds probes, so a platform also needs its plugin and, unless headless, a
 * server that answers. Later tests cover the wording of a refusal, a null program path, and
 * PreferRequestTransfers, which works on the real process environment and so has to put it back.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Display.h"

namespace {

// A null pointer stands for an unset variable and "" for one set to nothing; the table expects
// both to count as no display.
struct DisplayCase {
  const char* name;
  const char* display;
  const char* wayland;
  const char* qpa;
  bool usable;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on a
// failure, instead of the raw bytes of the struct.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayMessageTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplayMessageTest, DecidesFromTheEnvironment) {
  const auto& c = GetParam();
  const std::string msg = NoDisplayMessage(c.display, c.wayland, c.qpa, "./build/app/progresswheel");
  if (c.usable) {
    EXPECT_EQ(msg, "");
  } else {
    // Both display variables are named, the Wayland one as the X one: a user on
    // either desktop learns which variable the program looked at.
    EXPECT_EQ(msg.rfind("No display found (none usable through DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)", 0), 0u)
        << msg;
    EXPECT_NE(msg.find("xvfb-run -a ./build/app/progresswheel"), std::string::npos) << msg;
    EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line";
  }
}

// A platform list, when given, decides alone: "xcb" with only wayland-0 set fails, since xcb needs
// DISPLAY. Options after a colon are ignored for the match, and list entries are tried until one
// works: "wayland;xcb" with :0 passes through xcb. The empty entry after the last semicolon in
// "wayland;xcb;" doesn't count as usable.
INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplayMessageTest,
    testing::Values(DisplayCase{"nothing_set", nullptr, nullptr, nullptr, false},
                    DisplayCase{"all_empty", "", "", "", false},
                    DisplayCase{"x11", ":0", nullptr, nullptr, true},
                    DisplayCase{"wayland", nullptr, "wayland-0", nullptr, true},
                    DisplayCase{"offscreen", nullptr, nullptr, "offscreen", true},
                    DisplayCase{"minimal", nullptr, nullptr, "minimal", true},
                    DisplayCase{"vnc_with_options", nullptr, nullptr, "vnc:size=800x600", true},
                    DisplayCase{"xcb_without_display", nullptr, "wayland-0", "xcb", false},
                    DisplayCase{"xcb_with_options_and_display", ":1", nullptr, "xcb:nomitshm", true},
                    DisplayCase{"wayland_without_socket", ":0", nullptr, "wayland", false},
                    DisplayCase{"wayland_egl", nullptr, "wayland-1", "wayland-egl", true},
                    DisplayCase{"list_falls_back_to_xcb", ":0", nullptr, "wayland;xcb", true},
                    DisplayCase{"list_with_nothing_usable", nullptr, nullptr, "wayland;xcb;", false}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

// The machine as the probes see it: plugins installed, an X server answering at
// ":0" only, a compositor answering at "wayland-0" only.
struct ProbeCase {
  const char* name;
  // Filled by position: X display, Wayland display and platform list come first, in the order the
  // plain overload takes them.
  DisplayEnvironment env;
  std::vector<std::string> plugins;
  bool usable;
};
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

// A fixture of its own, because a parameterized suite is bound to one parameter type.
class NoDisplayMessageProbed : public testing::TestWithParam<ProbeCase> {};

TEST_P(NoDisplayMessageProbed, NeedsAPlatformThatCanStart) {
  const auto& c = GetParam();
  // The probes are, in order, plugin installed, X server answers, compositor answers. The last two
  // build a string_view from the pointer, which is undefined for null, so they rely on being
  // called only for a variable that is set.
  const DisplayProbes probes{
      [&c](std::string_view name) { return std::find(c.plugins.begin(), c.plugins.end(), name) != c.plugins.end(); },
      [](const char* display, std::string&) { return std::string_view(display) == ":0"; },
      [](const char* wayland) { return std::string_view(wayland) == "wayland-0"; }};
  const std::string msg = NoDisplayMessage(c.env, probes, "progresswheel");
  if (c.usable) {
    EXPECT_EQ(msg, "");
  } else {
    // The X probe here never writes its refusal text, so a silent server must add nothing to the
    // line.
    EXPECT_EQ(msg, NoDisplayMessage(nullptr, nullptr, nullptr, "progresswheel")) << "the same line as with no display";
  }
}

const std::vector<std::string> kDesktop{"xcb", "wayland", "offscreen", "minimal"};
// Lacks only "wayland", so a compositor that answers is still no use without the plugin to reach
// it.
const std::vector<std::string> kNoWayland{"xcb", "offscreen", "minimal"};

// In "xcb;bogus;minimal" with display :6391, xcb fails as its server is silent, bogus as it has no
// plugin, and minimal passes because it is installed and needs no server.
INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplayMessageProbed,
    testing::Values(ProbeCase{"x11_answers", {":0", nullptr, nullptr, nullptr}, kDesktop, true},
                    ProbeCase{"x11_silent", {":6391", nullptr, nullptr, nullptr}, kDesktop, false},
                    ProbeCase{"x11_silent_wayland_answers", {":6391", "wayland-0", nullptr, nullptr}, kDesktop, true},
                    ProbeCase{"wayland_silent", {nullptr, "wayland-9", nullptr, nullptr}, kDesktop, false},
                    ProbeCase{"wayland_session_falls_back_to_x11", {":0", "wayland-9", nullptr, "wayland"}, kDesktop,
                              true},
                    ProbeCase{"wayland_answers_without_its_plugin", {nullptr, "wayland-0", nullptr, nullptr},
                              kNoWayland, false},
                    ProbeCase{"unknown_platform", {":0", nullptr, "bogus", nullptr}, kDesktop, false},
                    ProbeCase{"headless_platform", {nullptr, nullptr, "offscreen", nullptr}, kDesktop, true},
                    ProbeCase{"headless_platform_not_installed", {nullptr, nullptr, "vnc", nullptr}, kDesktop, false},
                    ProbeCase{"xcb_named_server_silent", {":6391", nullptr, "xcb:nomitshm", nullptr}, kDesktop, false},
                    ProbeCase{"xcb_without_its_plugin", {":0", nullptr, "xcb", nullptr}, {"offscreen"}, false},
                    ProbeCase{"list_falls_through_to_headless", {":6391", nullptr, "xcb;bogus;minimal", nullptr},
                              kDesktop, true}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// A server that refuses the program gives a reason of its own choosing; the line
// names it, kept to one line of plain characters.
TEST(NoDisplayMessage, NamesTheReasonOfAServerThatRefusedTheProgram) {
  struct Case {
    const char* name;
    // What the server sent, and how the line must show it. Runs of control characters become one
    // space and those at the end vanish; each byte past ASCII becomes one question mark, so the
    // two bytes of an accented letter give two. 500 characters are cut to 197 plus three dots, 200
    // in all.
    std::string sent, shown;
  } cases[] = {
      {"no_authorization", "Authorization required, but no authorization protocol specified\n\n",
       "Authorization required, but no authorization protocol specified"},
      {"wrong_cookie", "Invalid MIT-MAGIC-COOKIE-1 key", "Invalid MIT-MAGIC-COOKIE-1 key"},
      {"line_breaks_and_escapes", "one\r\ntwo\x1b[2J\tthree\x7f", "one two [2J three"},
      {"bytes_past_ascii", "caf\xc3\xa9 \x9b", "caf?? ?"},
      {"long", std::string(500, 'x'), std::string(197, 'x') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayProbes probes{{},
                               [&c](const char*, std::string& refusal) {
                                 // The reason travels through the out parameter, while the false
                                 // result still says that no connection was made.
                                 refusal = c.sent;
                                 return false;
                               },
                               {}};
    const std::string msg = NoDisplayMessage({":0", nullptr, nullptr, nullptr}, probes, "progresswheel");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(msg.rfind("No display found (", 0), 0u) << msg;
    // The reason belongs inside the parentheses, ahead of the advice on how to run the program.
    EXPECT_NE(msg.find("; the X server at :0 refused the program: " + c.shown + "): run it"), std::string::npos)
        << msg;
    EXPECT_EQ(msg.find_first_of("\r\n\x1b\x7f"), std::string::npos) << "one line of plain characters";
  }
  // A server that is not there gives no reason: the line is the usual one.
  const DisplayProbes silent{{}, [](const char*, std::string&) { return false; }, {}};
  EXPECT_EQ(NoDisplayMessage({":0", nullptr, nullptr, nullptr}, silent, "progresswheel"),
            NoDisplayMessage(nullptr, nullptr, nullptr, "progresswheel"));
}

TEST(NoDisplayMessage, NamesADefaultProgramWhenThePathIsUnknown) {
  EXPECT_NE(NoDisplayMessage(nullptr, nullptr, nullptr, nullptr).find("xvfb-run -a progresswheel"), std::string::npos);
}

// The transfer choice is the program's default only: a value the user set stays.
TEST(PreferRequestTransfers, SetsTheDefaultAndKeepsTheUsersChoice) {
  // Kept apart from the value because qgetenv gives an empty array both for an unset variable and
  // for one set to nothing.
  const bool wasSet = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  const QByteArray was = qgetenv("QT_XCB_NO_MITSHM");

  // Cleared first, so the default is tested even where the machine running the tests has the
  // variable set.
  qunsetenv("QT_XCB_NO_MITSHM");
  PreferRequestTransfers();
  EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), "1");

  // Any value other than the default would do here; it shows that a set variable is not
  // overwritten.
  qputenv("QT_XCB_NO_MITSHM", "0");
  PreferRequestTransfers();
  EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), "0");

  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore and later
  // tests see the environment unchanged.
  if (wasSet) {
    qputenv("QT_XCB_NO_MITSHM", was);
  } else {
    qunsetenv("QT_XCB_NO_MITSHM");
  }
}

}  // namespace
