#pragma once
// The progress wheel: a self-drawn windowed component that shows Position within
// Min..Max as a sector of a ring, with an inner disk and an optional percent text.

#include <cstdint>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "Canvas.h"
#include "Color.h"
#include "Control.h"
#include "Events.h"
#include "THIWin.h"
#include "TData.h"

// Colouring modes of the done sector; any other byte value draws no done sector.
constexpr uint8_t gmNone = 0;      // one colour, ColorDoneMax
constexpr uint8_t gmPosition = 1;  // ColorDoneMin blended towards ColorDoneMax by the position
constexpr uint8_t gmAngle = 2;     // colour changes along the ring, from GradientCache

class THIProgressWheel;

// Receives the percent text at every paint; what it leaves in text is what gets drawn.
using TWheelTextHandlerFn = void (*)(void* obj, THIProgressWheel* sender, std::string& text);
struct TWheelTextHandler {
  TWheelTextHandlerFn fn = nullptr;
  void* obj = nullptr;
  explicit operator bool() const { return fn != nullptr; }
};

class THIProgressWheel : public THIWin {
 public:
  explicit THIProgressWheel(QWidget* parent);
  ~THIProgressWheel() override;

  // State. Readable by everyone; the creator writes WheelAlign and
  // InitialGradientMode directly, everything else goes through the setters.
  std::unique_ptr<Bitmap> GradientCache;
  uint8_t WheelAlign = 0;
  TColor ColorDoneMin = 0;
  TColor ColorDoneMax = 0;
  TColor ColorRemain = 0;
  TColor ColorInner = 0;
  int32_t StartAngle = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t Position = 0;
  int32_t InnerSize = 0;
  bool ShowText = false;
  uint8_t GradientMode = gmNone;
  TWheelTextHandler TextHandler;
  TMessageHook PrevMessageHook;
  int32_t InitialGradientMode = 0;
  TEvent OnText;

  // Property setters: clamp, do nothing on an equal result, store, then act once.
  void AssignColorDoneMin(TColor value);
  void AssignColorDoneMax(TColor value);
  void AssignColorRemain(TColor value);
  void AssignColorInner(TColor value);
  void AssignStartAngle(int32_t value);
  void AssignMin(int32_t value);
  void AssignMax(int32_t value);
  void AssignPosition(int32_t value);
  void AssignInnerSize(int32_t value);
  void AssignShowText(bool value);
  void AssignGradientMode(uint8_t value);

  // Input points (index 0..7) and the data point.
  void SetPosition(TData& data, uint16_t index);
  void SetMin(TData& data, uint16_t index);
  void SetMax(TData& data, uint16_t index);
  void SetInnerSize(TData& data, uint16_t index);
  void SetStartAngle(TData& data, uint16_t index);
  void SetShowText(TData& data, uint16_t index);
  void SetGradientMode(TData& data, uint16_t index);
  void SetColors(TData& data, uint16_t index);
  void GetPosition(TData& data, uint16_t index);

  void CreateControlWindow() override;

  // One whole frame onto dc, then the percent text. The paint handler of the control.
  void PaintWheel(TControl* control, Canvas& dc);
  // Drops GradientCache and, in gmAngle with a control, draws the colour ring anew.
  void RebuildGradientCache();

  TControl* WheelControl() const;
  // How many times RebuildGradientCache has run, whatever it found to do.
  int GradientRebuildCount() const { return rebuildCount_; }

 private:
  static void PaintThunk(void* obj, TControl* sender, Canvas& dc);
  static bool WheelMessageHook(void* obj, TMsg& msg, intptr_t& result);
  static void FireTextHandler(void* obj, THIProgressWheel* sender, std::string& text);

  int rebuildCount_ = 0;
  Bitmap reducedCache_;  // GradientCache reduced 3 x 3, made with it
};
