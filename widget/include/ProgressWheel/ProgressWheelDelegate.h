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
 * and every other picture setting. The value may be any integer type, a
 * floating-point number (taken down to the integer below it, so the wheel is
 * full only once the value reaches the maximum) or text that reads as a number.
 * A value that is none of these, or that lies outside the look's range, shows an
 * empty wheel without text, as a fresh ProgressWheel does; the range 0..0 shows
 * the busy arc at the look's phase (step it with setLook() to animate it).
 *
 * The cell's background, selection, check box and focus frame are drawn by the
 * style, as for any cell of the view; the cell's text and icon are not drawn.
 * The wheel is a square of the cell's height, kept off the cell's edges by the
 * style's focus frame margin (QStyle::PM_FocusFrameVMargin), and placed by the
 * cell's Qt::TextAlignmentRole (left, centred or right; left by default, right
 * in a right-to-left view).
 *
 * Some settings of the look are the cell's instead, as for a ProgressWheel
 * inside the view: the text is drawn in the cell's font and in its palette's
 * text colour (Qt::ForegroundRole), and the wheel grows in the view's layout
 * direction. In a selected cell the text stands on the selection, as the text of
 * the cells beside it does: it is drawn in the highlighted text colour, and the
 * inner disk is left transparent so that the selection shows through.
 *
 * A view repaints many cells at a time, and a progress column mostly steps. The
 * delegate keeps a few painters, one for each band of the look's range (at most
 * 32 bands, fewer for large cells: some 16 MB of frames at most), and each cell
 * is drawn by the painter of its value's band: a stepped value or another cell
 * of the band composes only the thin wedge between two near values, with a text
 * the painter has fitted and drawn before, and cells of one picture (the empty
 * wheels, equal values, a busy look) are copies of one frame. setLook() drops
 * the painters.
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
  /** Shows role's value from now on. The view is not repainted by a change: call
   * QAbstractItemView::viewport()->update(). */
  void setValueRole(int role);

  /** The settings every cell is drawn with, a copy; default a default
   * ProgressWheelPainter. The value, font, text colour and layout direction are
   * each cell's own, and so is the inner colour of a selected cell (transparent). */
  ProgressWheelPainter look() const;
  /** Draws every cell with look's settings from now on, and drops the painters
   * kept for the cells. The view is not repainted by a change: call
   * QAbstractItemView::viewport()->update(). */
  void setLook(const ProgressWheelPainter& look);

  /** Draws the style's panel for the cell (CE_ItemViewItem without text and icon),
   * then its wheel, then the style's focus frame (PE_FrameFocusRect) over it. */
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  /** A square of the height the style gives a cell of one line of text in the
   * cell's font, whatever its value. */
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::unique_ptr<ProgressWheelDelegatePrivate> const d;
  Q_DISABLE_COPY(ProgressWheelDelegate)
};
