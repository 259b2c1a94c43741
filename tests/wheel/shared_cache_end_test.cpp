// The process's cache holds fonts, which must not outlive Qt's font database: it
// is empty once the application object is gone, and again after a second
// application. This program makes its own applications, one after the other.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <memory>

#include "FrameStore.h"
#include "HostPicture.h"
#include "SharedCache.h"

namespace {

// A host of the process's cache showing a few values in a ring.
void Paint() {
  wheel::FrameStore store;
  wheel::WheelLook look;
  look.state.mode = wheel::ColourMode::kAngle;
  look.doneStart = 0xFFFFFF00u;
  look.doneEnd = 0xFFFF0000u;
  look.inner = 0xFFFFFFFFu;
  look.text = 0xFF000000u;
  look.font.setPixelSize(14);
  for (int v = 0; v <= 100; v += 25) {
    look.state.value = v;
    const wheel::Picture p = store.Describe(look, wheel::HostText(look.state, QLocale::c()), 80, 80, false, 0xFFEEEEEEu);
    store.Compose(p, 80, 80, 80, 80, 1, false);
  }
}

TEST(SharedCache, TheProcesssCacheIsEmptyWhenTheApplicationEnds) {
  for (int run = 0; run < 2; ++run) {
    int argc = 1;
    char name[] = "shared_cache_end_test";
    char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    Paint();
    const wheel::SharedCache::Use use = wheel::SharedCache::Process().InUse();
    EXPECT_GT(use.fits, 0u) << "run " << run;
    EXPECT_GT(use.places, 0u) << "run " << run;
    app.reset();
    const wheel::SharedCache::Use left = wheel::SharedCache::Process().InUse();
    EXPECT_EQ(left.fits, 0u) << "run " << run;
    EXPECT_EQ(left.places, 0u) << "run " << run;
    EXPECT_EQ(left.bytes, 0u) << "run " << run;
  }
}

}  // namespace
