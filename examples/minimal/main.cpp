// A program that uses the wheel the way any Qt program would, and checks what it
// gets: the colours it set at 50 %, the value through properties and assistive
// technology, one valueChanged per change, a busy wheel that moves, the same
// wheel painted by ProgressWheelPainter into an image, and a model's values drawn
// by ProgressWheelDelegate in a view. Exits 0 only if all of it holds.
#include <ProgressWheel/ProgressWheel.h>
#include <ProgressWheel/ProgressWheelDelegate.h>
#include <ProgressWheel/ProgressWheelPainter.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>

namespace {

int failures = 0;
void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

QImage Frame(QWidget& w) {
  QImage img(w.size(), QImage::Format_RGB32);
  w.render(&img);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  ProgressWheel wheel;
  wheel.resize(120, 120);
  wheel.setDoneEndColor(QColor(220, 30, 30));
  wheel.setRemainingColor(QColor(30, 30, 220));
  wheel.setInnerColor(Qt::white);
  wheel.setRange(0, 100);
  int changes = 0;
  QObject::connect(&wheel, &ProgressWheel::valueChanged, [&changes](int) { ++changes; });
  wheel.show();
  Wait(50);

  wheel.setValue(50);
  wheel.setValue(50);
  Check(changes == 1, "one valueChanged for a change, none for the same value");
  wheel.setValue(75);
  wheel.setValue(50);
  Check(changes == 3, "one valueChanged per change");

  Check(wheel.property("value").toInt() == 50, "value read back through its property");
  Check(wheel.property("text").toString() == QLatin1String("50%"), "text property");
  Check(wheel.property("remainingColor").value<QColor>() == QColor(30, 30, 220), "colour read back");

  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&wheel);
  Check(a != nullptr && a->role() == QAccessible::ProgressBar, "accessible as a progress bar");
  Check(a != nullptr && a->valueInterface() != nullptr && a->valueInterface()->currentValue().toInt() == 50 &&
            a->valueInterface()->maximumValue().toInt() == 100,
        "value read back through accessibility");

  // At 50 % from 12 o'clock the right half of the ring is done, the left remains;
  // the inner disk is sampled above the text.
  const QImage half = Frame(wheel);
  Check(half.pixel(100, 60) == QColor(220, 30, 30).rgb(), "done half in the colour set");
  Check(half.pixel(20, 60) == QColor(30, 30, 220).rgb(), "remaining half in the colour set");
  Check(half.pixel(60, 36) == QColor(Qt::white).rgb(), "inner disk in the colour set");

  // The painter draws what the widget shows over a transparent background.
  ProgressWheelPainter look;
  look.setValue(50);
  look.setDoneEndColor(QColor(220, 30, 30));
  look.setRemainingColor(QColor(30, 30, 220));
  look.setInnerColor(Qt::white);
  const QImage painted = look.toImage(QSize(120, 120));
  Check(painted.pixel(100, 60) == QColor(220, 30, 30).rgb() && painted.pixel(20, 60) == QColor(30, 30, 220).rgb(),
        "the painter's image in the colours set");
  Check(qAlpha(painted.pixel(1, 1)) == 0, "the painter leaves the corners transparent");

  // A delegate draws a model's value as a wheel in the cell.
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), 50);
  QTableView view;
  view.setModel(&model);
  auto* cells = new ProgressWheelDelegate(&view);
  cells->setLook(look);
  view.setItemDelegate(cells);
  // Neither selected nor focused: the style draws its selection and focus frame
  // over a cell, and this checks the wheel's own colours.
  view.setSelectionMode(QAbstractItemView::NoSelection);
  view.setFocusPolicy(Qt::NoFocus);
  view.resize(200, 120);
  view.show();
  Wait(50);
  const QRect cell = view.visualRect(model.index(0, 0));
  const QImage table = view.viewport()->grab().toImage();
  int done = 0;
  for (int x = cell.left(); x <= cell.right(); ++x) done += table.pixel(x, cell.center().y()) == QColor(220, 30, 30).rgb();
  Check(done > 0, "the delegate draws the cell's wheel");

  wheel.setRange(0, 0);
  Wait(20);
  const QImage first = Frame(wheel);
  Wait(250);
  const QImage later = Frame(wheel);
  Check(first != later, "busy wheel moves");
  Check(wheel.text().isEmpty(), "busy wheel shows no text");

  std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
  return failures == 0 ? 0 : 1;
}
