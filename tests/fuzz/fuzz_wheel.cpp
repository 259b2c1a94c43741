// The wheel as a component under the offscreen platform: any sequence of its input
// points and of control sizes. After each step its state keeps the rules the setters
// promise, GetPosition answers the position, and each SetPosition hands exactly one
// percent text on, the exact percent of every range. The colour ring exists in
// gmAngle only, with its 3 x 3 reduction beside it.
#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ColorLines.h"
#include "hiProgressWheel.h"
#include "fuzz_check.h"

namespace {

// Made once and kept for the process: the harness returns to libFuzzer, which ends
// the process with exit(), too late for Qt's objects to be destroyed in order.
QApplication* g_app = nullptr;
QWidget* g_window = nullptr;

struct Texts {
  std::vector<std::string> got;
  void In(TData& d, uint16_t) {
    FUZZ_CHECK(d.data_type == data_str);
    got.push_back(d.sdata);
  }
};

TData Draw(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: return TData();
    case 1: return TData::Int(in.ConsumeIntegralInRange<int32_t>(-300, 300));
    case 2: return TData::Int(in.ConsumeIntegral<int32_t>());
    case 3: return TData::Str(in.ConsumeRandomLengthString(40));
    default: return TData::Real(in.ConsumeFloatingPoint<double>());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_app = new QApplication(*argc, *argv);
  g_window = new QWidget;
  g_window->resize(400, 400);
  g_window->show();
  QApplication::processEvents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  dispatch::SetEventsEnabled(true);
  dispatch::SetDataEnabled(true);

  auto w = std::make_unique<THIProgressWheel>(g_window);
  w->Width = in.ConsumeIntegralInRange<int32_t>(0, 160);
  w->Height = in.ConsumeIntegralInRange<int32_t>(0, 160);
  w->Color = clBtnFace;
  w->AssignMax(100);
  w->AssignMin(0);
  w->AssignColorDoneMin(0x0000FF00);
  w->AssignColorDoneMax(0x000000FF);
  w->AssignColorRemain(0x00FF0000);
  w->AssignInnerSize(50);
  w->AssignShowText(true);
  w->InitialGradientMode = in.ConsumeIntegralInRange<int32_t>(0, 3);
  Texts texts;
  w->OnText = MakeEvent<&Texts::In>(&texts, 0);
  w->CreateControlWindow();

  for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
    TData v = Draw(in);
    const int point = in.ConsumeIntegralInRange<int>(0, 8);
    const size_t before = texts.got.size();
    switch (point) {
      case 0: w->SetPosition(v, 0); break;
      case 1: w->SetMin(v, 1); break;
      case 2: w->SetMax(v, 2); break;
      case 3: w->SetInnerSize(v, 3); break;
      case 4: w->SetStartAngle(v, 4); break;
      case 5: w->SetShowText(v, 5); break;
      case 6: w->SetGradientMode(v, 6); break;
      case 7: {
        const std::string lines = ToText(v);
        w->SetColors(v, 7);
        const std::array<TColor, 4> c = wheel::ParseColorLines(lines);
        FUZZ_CHECK(w->ColorDoneMin() == c[0] && w->ColorDoneMax() == c[1] && w->ColorRemain() == c[2] &&
                   w->ColorInner() == c[3]);
        break;
      }
      default:
        w->Control()->resize(in.ConsumeIntegralInRange<int>(0, 160), in.ConsumeIntegralInRange<int>(0, 160));
        QApplication::processEvents();
    }
    FUZZ_CHECK(w->Min() < w->Max());
    if (point == 0) {
      FUZZ_CHECK(w->Min() <= w->Position() && w->Position() <= w->Max());
      FUZZ_CHECK(texts.got.size() == before + 1);
      const int64_t dv = int64_t{w->Position()} - w->Min(), ds = int64_t{w->Max()} - w->Min();
      FUZZ_CHECK(texts.got.back() == std::to_string(dv * 100 / ds) + "%");
    }
    if (w->GradientMode() != gmAngle) FUZZ_CHECK(w->GradientCache == nullptr);
    if (w->GradientCache) {
      const ByteBitmap& full = w->GradientCache->index;
      FUZZ_CHECK(full.Width() == full.Height());
      FUZZ_CHECK(w->GradientCache->reduced.Width() == full.Width() / 3);
    }
    TData asked;
    w->GetPosition(asked, 0);
    FUZZ_CHECK(asked.data_type == data_int && asked.idata == w->Position());
  }
  return 0;
}
