// The looks of the wheel, side by side in one window: the colouring modes, a wheel
// that grows counter-clockwise, text that shrinks to fit a small wheel, a busy
// wheel, and one whose values sweep. scripts/gallery-screenshot.sh takes the
// README's picture of it.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <ProgressWheel/ProgressWheel.h>

namespace {

// A wheel with its caption under it.
ProgressWheel* Add(QGridLayout* grid, int row, int column, const QString& caption, int side = 110) {
  auto* cell = new QWidget;
  auto* box = new QVBoxLayout(cell);
  auto* wheel = new ProgressWheel;
  wheel->setFixedSize(side, side);
  box->addWidget(wheel, 0, Qt::AlignHCenter);
  auto* label = new QLabel(caption);
  label->setAlignment(Qt::AlignHCenter);
  box->addWidget(label);
  grid->addWidget(cell, row, column, Qt::AlignHCenter | Qt::AlignBottom);
  return wheel;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("ProgressWheel gallery"));
  auto* grid = new QGridLayout(&window);

  ProgressWheel* solid = Add(grid, 0, 0, QStringLiteral("NoGradient"));
  solid->setValue(62);

  ProgressWheel* position = Add(grid, 0, 1, QStringLiteral("PositionGradient"));
  position->setGradientMode(ProgressWheel::PositionGradient);
  position->setDoneStartColor(QColor(255, 200, 0));
  position->setDoneEndColor(QColor(220, 0, 0));
  position->setValue(45);

  ProgressWheel* angle = Add(grid, 0, 2, QStringLiteral("AngleGradient"));
  angle->setGradientMode(ProgressWheel::AngleGradient);
  angle->setDoneStartColor(QColor(0, 200, 0));
  angle->setDoneEndColor(QColor(0, 80, 255));
  angle->setInnerSize(70);
  angle->setValue(80);

  ProgressWheel* inverted = Add(grid, 0, 3, QStringLiteral("invertedAppearance"));
  inverted->setInvertedAppearance(true);
  inverted->setStartAngle(90);
  inverted->setValue(30);

  ProgressWheel* files = Add(grid, 1, 0, QStringLiteral("format \"%v of %m\""));
  files->setRange(0, 240);
  files->setFormat(QStringLiteral("%v of %m"));
  files->setInnerSize(75);
  files->setValue(97);

  ProgressWheel* small = Add(grid, 1, 1, QStringLiteral("text fitted at 40 px"), 40);
  small->setValue(73);

  ProgressWheel* busy = Add(grid, 1, 2, QStringLiteral("busy (range 0..0)"));
  busy->setRange(0, 0);

  ProgressWheel* sweep = Add(grid, 1, 3, QStringLiteral("animationDuration 600"));
  sweep->setAnimationDuration(600);
  sweep->setGradientMode(ProgressWheel::AngleGradient);
  sweep->setValue(10);
  // Each second a new value, swept to.
  QTimer timer;
  int step = 0;
  QObject::connect(&timer, &QTimer::timeout, sweep, [&] { sweep->setValue((step = (step + 1) % 4) * 30 + 10); });
  timer.start(1000);

  window.show();
  return QApplication::exec();
}
