#include "WheelModel.h"

#include <algorithm>

namespace wheel {

namespace {
constexpr Effect kNothing{};
constexpr Effect kStored{true, false, false};
constexpr Effect kRing{true, true, false};

// Stores value in field unless it is already there.
template <class T>
bool Store(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

Effect WheelModel::SetColorDoneMin(TColor value) { return Store(colorDoneMin_, value) ? kRing : kNothing; }
Effect WheelModel::SetColorDoneMax(TColor value) { return Store(colorDoneMax_, value) ? kRing : kNothing; }
// The ring is drawn from the done colours, the start angle and the size alone: the
// remaining and inner colours, the range and the mode's other settings leave it as it is.
Effect WheelModel::SetColorRemain(TColor value) { return Store(colorRemain_, value) ? kStored : kNothing; }
Effect WheelModel::SetColorInner(TColor value) { return Store(colorInner_, value) ? kStored : kNothing; }

Effect WheelModel::SetStartAngle(int32_t value) {
  return Store(startAngle_, std::clamp(value, 0, 359)) ? kRing : kNothing;
}

Effect WheelModel::SetMin(int32_t value) {
  // Max - 1 cannot overflow: Max is above some Min, or the fresh 0.
  if (value >= max_) value = max_ - 1;
  if (!Store(min_, value)) return kNothing;
  if (position_ < min_) position_ = min_;
  return kStored;
}

Effect WheelModel::SetMax(int32_t value) {
  // Min + 1 cannot overflow: Min is below some Max, or the fresh 0.
  if (value <= min_) value = min_ + 1;
  if (!Store(max_, value)) return kNothing;
  if (position_ > max_) position_ = max_;
  return kStored;
}

Effect WheelModel::SetPosition(int32_t value) {
  if (value < min_) value = min_;
  if (value > max_) value = max_;
  return Store(position_, value) ? kStored : kNothing;
}

Effect WheelModel::SetInnerSize(int32_t value) {
  return Store(innerSize_, std::clamp(value, 0, 99)) ? kStored : kNothing;
}

Effect WheelModel::SetShowText(bool value) { return Store(showText_, value) ? kStored : kNothing; }

Effect WheelModel::SetGradientMode(uint8_t value) {
  return Store(gradientMode_, value) ? Effect{true, true, true} : kNothing;
}

Effect WheelModel::SetWheelAlign(uint8_t value) { return Store(wheelAlign_, value) ? kStored : kNothing; }

}  // namespace wheel
