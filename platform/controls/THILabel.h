#pragma once
// Static text: a caption that can follow a signal, sized to fit it.

#include <QSize>
#include <QWidget>
#include <cstdint>
#include <string>

#include "Events.h"
#include "LabelSizeCache.h"
#include "THIWin.h"

class QFont;
class QLabel;

class THILabel : public THIWin {
 public:
  explicit THILabel(QWidget* parent);

  // Settings.
  std::string Caption;  // UTF-8
  bool AutoSize = false;

  void CreateControlWindow() override;

  // Input: the caption becomes the value as text (the empty value gives "").
  void SetText(TData& data, uint16_t index);

  QLabel* Label() const;

 private:
  void ShowCaption(const std::string& caption);

  // What the control shows, to leave an unchanged caption alone.
  std::string shown_;
  bool shownOnce_ = false;
  LabelSizeCache sizes_;
};

// The size automatic sizing gives a caption: its extent in the font plus one pixel
// each way (a trailing space added for an italic font, whose last glyph leans out);
// 1 x 1 for an empty caption.
QSize LabelAutoSize(const QFont& font, const std::string& caption);
