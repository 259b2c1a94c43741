// A download list: 1000 files in a QTableView, their progress drawn in the third
// column by ProgressWheelDelegate. A timer steps the files being fetched (a
// dozen at a time, each at its own speed); a file that is done makes room for the
// next one in the queue. A file still queued has no progress yet and shows an
// empty wheel.
#include <ProgressWheel/ProgressWheelDelegate.h>
#include <ProgressWheel/ProgressWheelPainter.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QRandomGenerator>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

struct Download {
  QString name;
  qint64 bytes = 0;
  qint64 received = -1;  // -1: still queued
  qint64 speed = 0;      // bytes a tick
};

class Downloads : public QAbstractTableModel {
 public:
  enum Column { kName, kSize, kProgress, kColumns };
  static constexpr int kFetching = 12;

  explicit Downloads(int count) {
    QRandomGenerator random(1000);
    const char* kinds[] = {"iso", "tar.xz", "mkv", "zip", "pdf", "deb", "flac"};
    files_.reserve(count);
    for (int i = 0; i < count; ++i) {
      Download d;
      d.name = QStringLiteral("file-%1.%2").arg(i + 1, 4, 10, QLatin1Char('0')).arg(QLatin1String(kinds[i % 7]));
      d.bytes = 200'000 + random.bounded(4'000'000'000LL);
      files_.push_back(d);
    }
    // A few done already, the next ones under way.
    for (int i = 0; i < 5; ++i) files_[i].received = files_[i].bytes;
    while (fetching_.size() < kFetching) Start();
  }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(files_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

  QVariant data(const QModelIndex& index, int role) const override {
    const Download& d = files_[index.row()];
    if (role == Qt::TextAlignmentRole && index.column() == kSize) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && index.column() == kProgress) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
      case kName:
        return d.name;
      case kSize:
        return QLocale().formattedDataSize(d.bytes);
      default:
        // Per mille, so a large file moves at each tick; queued: no value.
        return d.received < 0 ? QVariant() : QVariant(int(d.received * 1000 / d.bytes));
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
      case kName:
        return QStringLiteral("Name");
      case kSize:
        return QStringLiteral("Size");
      default:
        return QStringLiteral("Progress");
    }
  }

  // One tick of the downloads under way.
  void Step() {
    for (size_t i = 0; i < fetching_.size();) {
      const int row = fetching_[i];
      Download& d = files_[row];
      d.received = std::min(d.bytes, d.received + d.speed);
      const QModelIndex cell = index(row, kProgress);
      emit dataChanged(cell, cell, {Qt::DisplayRole});
      if (d.received == d.bytes) {
        fetching_.erase(fetching_.begin() + i);
        Start();
      } else {
        ++i;
      }
    }
  }

 private:
  void Start() {
    while (next_ < files_.size() && files_[next_].received >= 0) ++next_;
    if (next_ >= files_.size()) return;
    Download& d = files_[next_];
    d.received = 0;
    // Done in 3 to 30 seconds at 10 ticks a second.
    d.speed = std::max<qint64>(1, d.bytes / (30 + random_.bounded(270)));
    fetching_.push_back(int(next_));
    const QModelIndex cell = index(int(next_), kProgress);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }

  std::vector<Download> files_;
  std::vector<int> fetching_;
  size_t next_ = 0;
  QRandomGenerator random_{2024};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Downloads model(1000);

  QTableView view;
  view.setWindowTitle(QStringLiteral("Downloads"));
  view.setModel(&model);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setAlternatingRowColors(true);
  view.verticalHeader()->hide();
  // Rows tall enough for a wheel whose percent text can be read.
  view.verticalHeader()->setDefaultSectionSize(44);
  view.horizontalHeader()->setSectionResizeMode(Downloads::kName, QHeaderView::Stretch);
  view.horizontalHeader()->resizeSection(Downloads::kSize, 100);
  view.horizontalHeader()->resizeSection(Downloads::kProgress, 90);

  auto* wheels = new ProgressWheelDelegate(&view);
  ProgressWheelPainter look = wheels->look();
  look.setRange(0, 1000);
  look.setInnerSize(72);
  look.setGradientMode(ProgressWheel::AngleGradient);
  look.setDoneStartColor(QColor(0x1c, 0x4e, 0xa8));
  look.setDoneEndColor(QColor(0x2f, 0xb3, 0xe8));
  wheels->setLook(look);
  view.setItemDelegateForColumn(Downloads::kProgress, wheels);

  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &model, [&model] { model.Step(); });
  tick.start(100);

  view.resize(560, 720);
  view.show();
  return app.exec();
}
