// Wheels that share a cache: a text one host fitted and drew is taken from the
// cache by the next host with the same font, disk and colours (the cache's own
// entries show it: no answer or place is added, no place is made anew), while
// every host's frame is still exactly its own whole composition; hosts on
// several threads at once.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLocale>
#include <QString>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameStore.h"
#include "HostPicture.h"
#include "SharedCache.h"
#include "TextFit.h"
#include "WheelGeometry.h"
#include "WheelPainter.h"

namespace {

constexpr int kSide = 115;
constexpr QRgb kBack = 0xFFEFEFEFu;

wheel::WheelLook Look(wheel::ColourMode mode, QRgb text) {
  wheel::WheelLook look;
  look.state.maximum = 100;
  look.state.mode = mode;
  look.doneStart = 0xFFFFFF00u;
  look.doneEnd = 0xFFFF0000u;
  look.remaining = 0xFFA0A0A0u;
  look.inner = 0xFFFFFFFFu;
  look.text = text;
  look.font.setPixelSize(14);
  return look;
}

// One host: its store on the cache, and the picture it composed last.
struct Host {
  wheel::FrameStore store;
  wheel::Picture picture;
  explicit Host(wheel::SharedCache& cache) : store(cache) {}
  void Show(const wheel::WheelLook& look) {
    const QString text = wheel::HostText(look.state, QLocale::c());
    picture = store.Describe(look, text, kSide, kSide, false, kBack);
    store.Compose(picture, kSide, kSide, kSide, kSide, 1, false);
  }
  // The place the cache keeps for the text shown last.
  std::shared_ptr<const wheel::TextPatches::Place> Place(wheel::SharedCache& cache) const {
    const TRect r = wheel::TextPlace(picture.innerSize, kSide, kSide, picture.font, picture.text);
    return cache.Texts().For(picture.font, picture.text, r, store.Image());
  }
};

// What the whole composition of p is, with its text.
QImage Reference(const wheel::Picture& p) {
  QImage ref(kSide, kSide, QImage::Format_RGB32);
  ref.fill(0xFF654321u);
  std::unique_ptr<wheel::Ring> ring;
  if (p.fill == wheel::Picture::Fill::kRing) wheel::EnsureRing(ring, wheel::RingInputsOf(p, wheel::RingSide(kSide, kSide)));
  wheel::PaintFrame(p, ring.get(), ref);
  if (p.showText)
    wheel::DrawWheelText(ref, wheel::TextPlace(p.innerSize, kSide, kSide, p.font, p.text), p.text, p.font,
                         p.textColor);
  return ref;
}

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<std::size_t>(a.width()) * 4) != 0) return false;
  return true;
}

struct ShareCase {
  const char* name;
  wheel::ColourMode mode;
};

// A second host steps through the texts a first one showed, in the other
// order: the cache gains no answer, no place and no byte, and each of its places
// is the one the first host left (a text drawn again would have put a new one
// in); the second host's frames are their whole compositions. A third host in
// another text colour draws each text itself, which the same entries show.
TEST(SharedCache, HostsWithTheSameLookFitAndDrawEachTextOnce) {
  const ShareCase cases[] = {{"one_colour", wheel::ColourMode::kOneColour},
                             {"angle", wheel::ColourMode::kAngle}};
  for (const ShareCase& c : cases) {
    wheel::SharedCache cache;
    Host first(cache), second(cache), third(cache);
    wheel::WheelLook look = Look(c.mode, 0xFF000000u);
    std::vector<std::shared_ptr<const wheel::TextPatches::Place>> places;
    for (int v = 0; v <= 100; ++v) {
      look.state.value = v;
      first.Show(look);
      places.push_back(first.Place(cache));
    }
    const wheel::SharedCache::Use before = cache.InUse();
    EXPECT_EQ(before.fits, 101u) << c.name;
    EXPECT_EQ(before.places, 101u) << c.name;
    EXPECT_EQ(before.rings, c.mode == wheel::ColourMode::kAngle ? 1u : 0u) << c.name;
    for (int v = 100; v >= 0; --v) {
      look.state.value = v;
      second.Show(look);
      ASSERT_TRUE(SamePixels(second.store.Image(), Reference(second.picture))) << c.name << " value " << v;
      EXPECT_EQ(second.Place(cache).get(), places[static_cast<std::size_t>(v)].get()) << c.name << " value " << v;
    }
    const wheel::SharedCache::Use after = cache.InUse();
    EXPECT_EQ(after.fits, before.fits) << c.name;
    EXPECT_EQ(after.places, before.places) << c.name;
    EXPECT_EQ(after.bytes, before.bytes) << c.name;
    // The control: a new text colour is drawn, and its ink joins each place.
    wheel::WheelLook red = Look(c.mode, 0xFFC00000u);
    for (int v = 0; v <= 100; v += 10) {
      red.state.value = v;
      third.Show(red);
      ASSERT_TRUE(SamePixels(third.store.Image(), Reference(third.picture))) << c.name << " value " << v;
      EXPECT_NE(third.Place(cache).get(), places[static_cast<std::size_t>(v)].get()) << c.name << " value " << v;
    }
    EXPECT_EQ(cache.InUse().places, before.places) << c.name;
    EXPECT_GT(cache.InUse().bytes, before.bytes) << c.name;
  }
}

// Hosts on several threads, two looks among them, each stepping through the
// values: every frame is its own whole composition (the sanitizer run checks
// the sharing itself).
TEST(SharedCache, HostsOnSeveralThreadsComposeTheirOwnFrames) {
  constexpr int kThreads = 4;
  wheel::SharedCache cache;
  std::vector<std::thread> threads;
  std::vector<int> wrong(kThreads, 0);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &wrong, &cache] {
      Host host(cache);
      wheel::WheelLook look = Look(t % 2 == 0 ? wheel::ColourMode::kOneColour : wheel::ColourMode::kAngle,
                                   t < 2 ? 0xFF000000u : 0xFF0000C0u);
      for (int i = 0; i <= 100; ++i) {
        look.state.value = (i * 7 + t * 13) % 101;
        host.Show(look);
        if (i % 5 == 0 && !SamePixels(host.store.Image(), Reference(host.picture)))
          ++wrong[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
  // Each text at one place, whatever its colours.
  EXPECT_EQ(cache.InUse().places, 101u);
}

}  // namespace
