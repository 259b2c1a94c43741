#pragma once

#include <QStyledItemDelegate>
#include <memory>

#include <ProgressWheel/ProgressWheelPainter.h>
#include <ProgressWheel/progresswheel_export.h>

class ProgressWheelDelegatePrivate;

/**
 * \class ProgressWheelDelegate
 * \brief Shows a model's progress values as wheels in an item view.
 *
 * Each cell shows the value of valueRole() as a wheel drawn by a
 * ProgressWheelPainter with the settings of look(): its range, format, colours
 * and every other picture setting. A value that is not a number, or that lies
 * outside the look's range, shows an empty wheel without text, as a fresh
 * ProgressWheel does; the range 0..0 shows the busy arc at the look's phase.
 *
 * The cell's background, selection and focus are drawn by the style, as for
 * any cell of the view; the wheel is a square of the cell's height, placed by
 * the cell's Qt::TextAlignmentRole (left, centred or right; left by default, right
 * in a right-to-left view), and its text is drawn in the cell's font and in the
 * palette's text colour (highlighted text in a selected cell).
 *
 * \code
 * auto* wheels = new ProgressWheelDelegate(view);
 * ProgressWheelPainter look = wheels->look();
 * look.setFormat(QStringLiteral("%p%"));
 * look.setGradientMode(ProgressWheel::AngleGradient);
 * wheels->setLook(look);
 * view->setItemDelegateForColumn(2, wheels);
 * \endcode
 */
class PROGRESSWHEEL_EXPORT ProgressWheelDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  /** A delegate that shows Qt::DisplayRole in a default ProgressWheelPainter's look. */
  explicit ProgressWheelDelegate(QObject* parent = nullptr);
  ~ProgressWheelDelegate() override;

  /** The role whose value each cell shows; default Qt::DisplayRole. */
  int valueRole() const;
  void setValueRole(int role);

  /** The settings every cell is drawn with; the value is each cell's own. */
  ProgressWheelPainter look() const;
  void setLook(const ProgressWheelPainter& look);

  /** Draws the style's panel for the cell, then its wheel and the focus frame. */
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  /** A square of the height the style gives the cell's row. */
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::unique_ptr<ProgressWheelDelegatePrivate> const d;
  Q_DISABLE_COPY(ProgressWheelDelegate)
};
