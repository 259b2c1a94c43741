#pragma once
// Drop-down list of named colours, each item drawn with a swatch of its colour.

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "Events.h"
#include "THIWin.h"

class QComboBox;

// Colour values of the list that are neither references nor system colours.
constexpr TColor clDefault = 0x20000000;
constexpr TColor clNone = 0x1FFFFFFF;

struct TNamedColor {
  const char* name;
  TColor value;  // as listed: system colours are 0x800000nn
};

// The standard colours, in list order.
extern const std::array<TNamedColor, 47> kStandardColors;

// What a colour list stores for a value: a system colour becomes its present RGB
// value; every other value (references, clDefault, clNone) stays as it is.
TColor ResolveListColor(TColor value);

enum class TColorListKind : uint8_t {
  All = 0,         // the 47 standard colours
  FirstSixteen = 1,
  Empty = 2,
};

enum class TColorReport : uint8_t {
  Name = 0,          // the name, with the stored colour chained as a second value
  Color = 1,         // the stored colour as an integer
  NameAndColor = 2,  // both, the name first
};

class ThiColorBox : public THIWin {
 public:
  struct CustomColor {
    std::string name;
    TColor value;
  };

  explicit ThiColorBox(QWidget* parent);

  // Settings, in the order they are given.
  TColorListKind ListKind = TColorListKind::All;
  std::vector<CustomColor> CustomColors;  // added after the standard ones
  TColorReport Report = TColorReport::Name;
  int32_t SwatchSize = 0;
  int32_t ItemHeight = 0;
  TColor InitialColor = 0;  // the item first holding this colour is selected

  // A pick by the user, as Report says.
  TEvent OnColor;
  // The selected item's stored colour as an integer; empty when the list is.
  void GetColor(TData& data, uint16_t index);

  void CreateControlWindow() override;

  QComboBox* ComboBox() const;
  // The colour stored with an item at creation.
  TColor ItemColor(int index) const;

 private:
  void Picked(int index);
};
