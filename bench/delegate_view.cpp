// A table of 30 wheel cells (15 rows, two progress columns beside a name), each
// stepped at 10 Hz, drawn by one of five delegates (the first argument); run by
// bench/delegate_cpu.sh, which measures the process's CPU time on an Xvfb of its
// own:
//   wheel    ProgressWheelDelegate (a painter for each band of the range);
//   shared   one ProgressWheelPainter for every cell, set to each cell's value in
//            turn;
//   percell  a ProgressWheelPainter for each cell;
//   peer     the ring a Qt developer would draw with QPainter (RingPicture of
//            bench/RingWidget.h: anti-aliased disks, the done pie, the percent);
//   floor    the style's panel alone, what every variant draws under its wheel.
// shared and percell are the two other ways the delegate could keep painters.
// All draw the panel with the style, and the wheels in the same colours. The
// window's title is "Delegate bench VARIANT".
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

#include <ProgressWheel/ProgressWheelDelegate.h>
#include <ProgressWheel/ProgressWheelPainter.h>

#include "RingWidget.h"

namespace {

constexpr int kRows = 15;
constexpr int kWheelColumns[] = {1, 2};
constexpr int kRowHeight = 36;

// The style's panel of a cell without its text: what every variant draws first.
void DrawPanel(QPainter* painter, QStyleOptionViewItem& opt) {
  opt.text.clear();
  opt.icon = QIcon();
  opt.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
  const QWidget* widget = opt.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

class FloorDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    DrawPanel(painter, opt);
  }
};

QRectF Square(const QRect& cell) {
  const int side = std::min(cell.width(), cell.height());
  return QRectF(cell.x(), cell.y(), side, side);
}

class PeerDelegate : public QStyledItemDelegate {
 public:
  explicit PeerDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    DrawPanel(painter, opt);
    painter->save();
    ring_.Paint(*painter, Square(opt.rect), index.data().toInt(), opt.font);
    painter->restore();
  }

 private:
  RingPicture ring_;
};

class SharedDelegate : public QStyledItemDelegate {
 public:
  SharedDelegate(const ProgressWheelPainter& look, QObject* parent) : QStyledItemDelegate(parent), wheel_(look) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    DrawPanel(painter, opt);
    wheel_.setValue(index.data().toInt());
    wheel_.setFont(opt.font);
    wheel_.paint(painter, Square(opt.rect));
  }

 private:
  mutable ProgressWheelPainter wheel_;
};

class PerCellDelegate : public QStyledItemDelegate {
 public:
  PerCellDelegate(const ProgressWheelPainter& look, QObject* parent)
      : QStyledItemDelegate(parent), wheels_(kRows * 3, look) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    DrawPanel(painter, opt);
    ProgressWheelPainter& wheel = wheels_[index.row() * 3 + index.column()];
    wheel.setValue(index.data().toInt());
    wheel.setFont(opt.font);
    wheel.paint(painter, Square(opt.rect));
  }

 private:
  mutable std::vector<ProgressWheelPainter> wheels_;
};

// The wheel in RingPicture's colours and proportions.
ProgressWheelPainter RingLook() {
  const RingPicture ring;
  ProgressWheelPainter look;
  look.setDoneEndColor(ring.doneEnd);
  look.setDoneStartColor(ring.doneStart);
  look.setRemainingColor(ring.remaining);
  look.setInnerColor(ring.inner);
  look.setTextColor(ring.text);
  look.setInnerSize(50);
  return look;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* variant = argc > 1 ? argv[1] : "wheel";
  QStandardItemModel model(kRows, 3);
  // Values of no order, as the files of a download list have: a painter shared
  // by the cells then goes from one value to an unrelated one at each cell.
  QRandomGenerator random(30);
  for (int row = 0; row < kRows; ++row) {
    model.setData(model.index(row, 0), QStringLiteral("file-%1.iso").arg(row + 1));
    for (int column : kWheelColumns) model.setData(model.index(row, column), random.bounded(101));
  }

  QTableView view;
  view.setModel(&model);
  view.verticalHeader()->setDefaultSectionSize(kRowHeight);
  view.horizontalHeader()->resizeSection(0, 160);
  for (int column : kWheelColumns) view.horizontalHeader()->resizeSection(column, kRowHeight + 20);

  QStyledItemDelegate* delegate = nullptr;
  if (std::strcmp(variant, "wheel") == 0) {
    auto* wheels = new ProgressWheelDelegate(&view);
    wheels->setLook(RingLook());
    delegate = wheels;
  } else if (std::strcmp(variant, "shared") == 0) {
    delegate = new SharedDelegate(RingLook(), &view);
  } else if (std::strcmp(variant, "percell") == 0) {
    delegate = new PerCellDelegate(RingLook(), &view);
  } else if (std::strcmp(variant, "peer") == 0) {
    delegate = new PeerDelegate(&view);
  } else if (std::strcmp(variant, "floor") == 0) {
    delegate = new FloorDelegate(&view);
  } else {
    std::fprintf(stderr, "usage: delegate_view wheel|shared|percell|peer|floor\n");
    return 2;
  }
  for (int column : kWheelColumns) view.setItemDelegateForColumn(column, delegate);

  // Every cell one step on, ten times a second (past 100 back to 0).
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &model, [&model] {
    for (int row = 0; row < kRows; ++row)
      for (int column : kWheelColumns) {
        const QModelIndex cell = model.index(row, column);
        model.setData(cell, (cell.data().toInt() + 1) % 101);
      }
  });
  tick.start(100);

  view.setWindowTitle(QStringLiteral("Delegate bench %1").arg(QString::fromLatin1(variant)));
  view.resize(160 + 2 * (kRowHeight + 20) + 40, kRows * kRowHeight + 60);
  view.show();
  return app.exec();
}
