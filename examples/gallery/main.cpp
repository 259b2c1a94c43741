// The looks of the wheel, side by side in one window: the colouring modes, a wheel
// that grows counter-clockwise, gauges, round ends, translucent colours over a
// patterned parent, text that shrinks to fit a small wheel, a busy wheel, and one
// whose values sweep. scripts/gallery-screenshot.sh takes the
// README's picture of it.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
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

// A cell whose background is striped, so translucent colours show what is behind.
class Stripes : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int x = -height(); x < width(); x += 12) {
      p.setPen(QPen(QColor(120, 160, 220), 5));
      p.drawLine(x, height(), x + height(), 0);
    }
  }
};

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

  ProgressWheel* gauge = Add(grid, 2, 0, QStringLiteral("spanAngle 270"));
  gauge->setSpanAngle(270);
  gauge->setStartAngle(225);
  gauge->setGradientMode(ProgressWheel::AngleGradient);
  gauge->setDoneStartColor(QColor(0, 190, 90));
  gauge->setDoneEndColor(QColor(230, 40, 0));
  gauge->setInnerSize(72);
  gauge->setValue(66);

  ProgressWheel* round = Add(grid, 2, 1, QStringLiteral("capStyle RoundCap"));
  round->setCapStyle(Qt::RoundCap);
  round->setInnerSize(76);
  round->setDoneEndColor(QColor(140, 60, 200));
  round->setValue(58);

  ProgressWheel* gaugeRound = Add(grid, 2, 2, QStringLiteral("gauge with round ends"));
  gaugeRound->setSpanAngle(240);
  gaugeRound->setStartAngle(240);
  gaugeRound->setCapStyle(Qt::RoundCap);
  gaugeRound->setInnerSize(80);
  gaugeRound->setDoneEndColor(QColor(0, 150, 160));
  gaugeRound->setValue(40);

  // Translucent colours over a striped parent: the inner disk a hole, the ring half
  // see-through.
  auto* stripes = new Stripes;
  stripes->setFixedSize(130, 130);
  auto* glass = new ProgressWheel(stripes);
  glass->setGeometry(10, 10, 110, 110);
  glass->setInnerColor(Qt::transparent);
  glass->setRemainingColor(QColor(0, 0, 0, 60));
  glass->setDoneEndColor(QColor(230, 0, 80, 170));
  glass->setValue(70);
  auto* glassCell = new QWidget;
  auto* glassBox = new QVBoxLayout(glassCell);
  glassBox->addWidget(stripes, 0, Qt::AlignHCenter);
  auto* glassLabel = new QLabel(QStringLiteral("colours with alpha"));
  glassLabel->setAlignment(Qt::AlignHCenter);
  glassBox->addWidget(glassLabel);
  grid->addWidget(glassCell, 2, 3, Qt::AlignHCenter | Qt::AlignBottom);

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
