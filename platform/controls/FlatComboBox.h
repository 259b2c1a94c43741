#pragma once
// A drop-down list with a flat one-pixel border instead of the style's frame:
// what the combo box and the colour box are drawn as.

#include <QComboBox>
#include <QRect>

#include "Color.h"

class QPainter;

class TFlatComboBox : public QComboBox {
 public:
  explicit TFlatComboBox(QWidget* parent);

  // Colours of the field, resolved at each paint.
  void SetColors(TColor back, TColor font) {
    back_ = back;
    font_ = font;
  }
  TColor BackColor() const { return back_; }
  TColor FontColor() const { return font_; }

  // Inside the border, left of the drop-down button.
  QRect FieldRect() const;
  QRect ButtonRect() const;

  // The list is built the first time it drops: a box that is never opened costs
  // no list view. Then the list is fitted and shown.
  void showPopup() override;
  bool ListOpen() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  // Once, when the list is built: the place to give it its delegate.
  virtual void PrepareList() {}
  // Before each drop, with the list built: the place to size it.
  virtual void FitList() {}

  void paintEvent(QPaintEvent* event) override;
  // Draws the selected item into the field; the default shows its text.
  virtual void PaintField(QPainter& p, const QRect& field);

 private:
  int ButtonWidth() const;
  void BuildList();
  void ApplyPendingFont();

  TColor back_ = clWindow;
  TColor font_ = 0;
  bool listBuilt_ = false;
  // A font given before the list was built, not yet handed to the box's own
  // handling (which would build the list to give it the font).
  bool fontPending_ = false;
};
