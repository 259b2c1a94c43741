#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Display.h"

namespace {

struct DisplayCase {
  const char* name;
  const char* display;
  const char* wayland;
  const char* qpa;
  bool usable;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayMessageTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplayMessageTest, DecidesFromTheEnvironment) {
  const auto& c = GetParam();
  const std::string msg = NoDisplayMessage(c.display, c.wayland, c.qpa, "./build/app/progresswheel");
  if (c.usable) {
    EXPECT_EQ(msg, "");
  } else {
    EXPECT_NE(msg.find("No display found"), std::string::npos) << msg;
    EXPECT_NE(msg.find("xvfb-run -a ./build/app/progresswheel"), std::string::npos) << msg;
    EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line";
  }
}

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

TEST(NoDisplayMessage, NamesADefaultProgramWhenThePathIsUnknown) {
  EXPECT_NE(NoDisplayMessage(nullptr, nullptr, nullptr, nullptr).find("xvfb-run -a progresswheel"), std::string::npos);
}

}  // namespace
