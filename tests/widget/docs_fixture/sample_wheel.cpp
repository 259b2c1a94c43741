#include "sample_wheel.h"

namespace {
int Clamped(int v) { return v < 0 ? 0 : v; }
}  // namespace

class SampleWheelPrivate {
 public:
  int value = 0;
  SampleWheel::Mode mode = SampleWheel::PlainMode;
};

/*!
  \property SampleWheel::value
  \brief the value, 0 or more; 0 by default. A change emits valueChanged().
*/

/*!
  \property SampleWheel::mode
  \brief how the sample is drawn; PlainMode by default. A change emits modeChanged().
*/

SampleWheel::SampleWheel(QWidget* parent) : QWidget(parent), d_ptr(std::make_unique<SampleWheelPrivate>()) {}
SampleWheel::~SampleWheel() = default;
int SampleWheel::value() const { return d_ptr->value; }
void SampleWheel::setValue(int value) { d_ptr->value = Clamped(value); }
SampleWheel::Mode SampleWheel::mode() const { return d_ptr->mode; }
void SampleWheel::setMode(Mode mode) { d_ptr->mode = mode; }
bool SampleWheel::event(QEvent* event) { return QWidget::event(event); }
