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

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Draws the selected item into the field; the default shows its text.
  virtual void PaintField(QPainter& p, const QRect& field);

 private:
  int ButtonWidth() const;

  TColor back_ = clWindow;
  TColor font_ = 0;
};
