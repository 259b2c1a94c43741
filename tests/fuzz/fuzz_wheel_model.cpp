// The wheel model's setter table against a reference written from its rules: any
// sequence of setters with any values. After every call the state is the
// reference's, the Effect says what the reference expects, the range invariants
// hold, and the same call once more changes nothing and reports nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "WheelModel.h"
#include "fuzz_check.h"

namespace {

// The rules, in 64-bit arithmetic of their own.
struct Reference {
  int64_t min = 0, max = 0, position = 0, startAngle = 0, innerSize = 0;
  uint32_t colors[4] = {0, 0, 0, 0};
  bool showText = false;
  uint8_t mode = 0, align = 0;
};

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

bool Same(const wheel::WheelModel& m, const Reference& r) {
  return m.Min() == r.min && m.Max() == r.max && m.Position() == r.position && m.StartAngle() == r.startAngle &&
         m.InnerSize() == r.innerSize && m.ColorDoneMin() == r.colors[0] && m.ColorDoneMax() == r.colors[1] &&
         m.ColorRemain() == r.colors[2] && m.ColorInner() == r.colors[3] && m.ShowText() == r.showText &&
         m.GradientMode() == r.mode && m.WheelAlign() == r.align;
}

// What a real change reports, by the kind of value that changed.
constexpr wheel::Effect kNone{};
constexpr wheel::Effect kStored{true, false, false};
constexpr wheel::Effect kRing{true, true, false};
constexpr wheel::Effect kRingAndRepaint{true, true, true};

int32_t Value(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<int32_t>(-3, 3);
    case 1: return in.ConsumeIntegralInRange<int32_t>(-400, 400);
    case 2: return in.ConsumeBool() ? INT32_MIN + in.ConsumeIntegralInRange<int32_t>(0, 2)
                                    : INT32_MAX - in.ConsumeIntegralInRange<int32_t>(0, 2);
    default: return in.ConsumeIntegral<int32_t>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  wheel::WheelModel m;
  Reference r;
  bool rangeSet = false;
  while (in.remaining_bytes() > 0) {
    const int setter = in.ConsumeIntegralInRange<int>(0, 11);
    const int32_t v = Value(in);
    const uint8_t byte = static_cast<uint8_t>(v);
    const Reference before = r;
    wheel::Effect want = kNone;
    auto call = [&]() -> wheel::Effect {
      switch (setter) {
        case 0: return m.SetColorDoneMin(static_cast<TColor>(v));
        case 1: return m.SetColorDoneMax(static_cast<TColor>(v));
        case 2: return m.SetColorRemain(static_cast<TColor>(v));
        case 3: return m.SetColorInner(static_cast<TColor>(v));
        case 4: return m.SetStartAngle(v);
        case 5: return m.SetMin(v);
        case 6: return m.SetMax(v);
        case 7: return m.SetPosition(v);
        case 8: return m.SetInnerSize(v);
        case 9: return m.SetShowText(v & 1);
        case 10: return m.SetGradientMode(byte);
        default: return m.SetWheelAlign(byte);
      }
    };
    switch (setter) {
      case 0:
      case 1:
      case 2:
      case 3:
        r.colors[setter] = static_cast<uint32_t>(v);
        break;
      case 4: r.startAngle = Clamp(v, 0, 359); break;
      case 5:
        r.min = v < r.max ? int64_t{v} : r.max - 1;
        r.position = r.position < r.min ? r.min : r.position;
        break;
      case 6:
        r.max = v > r.min ? int64_t{v} : r.min + 1;
        r.position = r.position > r.max ? r.max : r.position;
        break;
      case 7: r.position = Clamp(v, r.min, r.max); break;
      case 8: r.innerSize = Clamp(v, 0, 99); break;
      case 9: r.showText = v & 1; break;
      case 10: r.mode = byte; break;
      default: r.align = byte; break;
    }
    const bool changed = !(before.min == r.min && before.max == r.max && before.position == r.position &&
                           before.startAngle == r.startAngle && before.innerSize == r.innerSize &&
                           before.colors[0] == r.colors[0] && before.colors[1] == r.colors[1] &&
                           before.colors[2] == r.colors[2] && before.colors[3] == r.colors[3] &&
                           before.showText == r.showText && before.mode == r.mode && before.align == r.align);
    if (changed) {
      // The done colours and the start angle rebuild the ring; a new mode also
      // repaints through the window system; the rest is only stored.
      if (setter == 0 || setter == 1 || setter == 4) want = kRing;
      else if (setter == 10) want = kRingAndRepaint;
      else want = kStored;
    }
    // The reference never leaves 32 bits: Min - 1 and Max + 1 stay inside them.
    FUZZ_CHECK(r.min >= INT32_MIN && r.max <= INT32_MAX);
    FUZZ_CHECK(call() == want);
    FUZZ_CHECK(Same(m, r));
    rangeSet = rangeSet || setter == 5 || setter == 6;
    FUZZ_CHECK(m.Min() <= m.Position() && m.Position() <= m.Max());
    if (rangeSet) FUZZ_CHECK(m.Min() < m.Max());
    FUZZ_CHECK(m.StartAngle() >= 0 && m.StartAngle() <= 359 && m.InnerSize() >= 0 && m.InnerSize() <= 99);
    // The same value again is already there.
    FUZZ_CHECK(call() == kNone);
    FUZZ_CHECK(Same(m, r));
  }
  return 0;
}
