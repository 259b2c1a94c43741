#pragma once
// The test form: creates the program's 39 component instances in a fixed order,
// gives each its settings, links their points and frees them in reverse order.

#include <functional>
#include <string>
#include <vector>

#include "THICheckBox.h"
#include "THIComboBox.h"
#include "THICounterEx.h"
#include "THIEdit.h"
#include "THIFormatStr.h"
#include "THIHub.h"
#include "THIIf_else.h"
#include "THILabel.h"
#include "THIMainForm.h"
#include "THITimer.h"
#include "ThiColorBox.h"
#include "hiProgressWheel.h"

class TClassMainForm_40A3440 {
 public:
  TClassMainForm_40A3440();
  ~TClassMainForm_40A3440();
  TClassMainForm_40A3440(const TClassMainForm_40A3440&) = delete;
  TClassMainForm_40A3440& operator=(const TClassMainForm_40A3440&) = delete;

  // In the order of creation.
  THIMainForm* MainWindow = nullptr;
  THIProgressWheel* DemoWheel = nullptr;
  THILabel* DemoTextLabel = nullptr;
  THILabel* DemoPositionLabel = nullptr;
  THIFormatStr* DemoPositionFormat = nullptr;
  THICounterEx* DemoCounter = nullptr;
  THIHub* DemoHub = nullptr;
  THITimer* DemoTimer = nullptr;
  THIEdit* MinEdit = nullptr;
  THILabel* MinLabel = nullptr;
  THIEdit* MaxEdit = nullptr;
  THILabel* MaxLabel = nullptr;
  THIProgressWheel* TestWheel = nullptr;
  THIEdit* InnerSizeEdit = nullptr;
  THILabel* InnerSizeLabel = nullptr;
  THIEdit* StartAngleEdit = nullptr;
  THILabel* StartAngleLabel = nullptr;
  THICheckBox* ShowTextCheck = nullptr;
  THIComboBox* GradientModeCombo = nullptr;
  THICounterEx* TestCounter = nullptr;
  THIHub* MinHub = nullptr;
  THIHub* MaxHub = nullptr;
  THITimer* TestTimer = nullptr;
  THIEdit* IntervalEdit = nullptr;
  THICheckBox* StartStopCheck = nullptr;
  THIIf_else* StartStopSwitch = nullptr;
  ThiColorBox* ColorDoneMinBox = nullptr;
  THILabel* GradientModeLabel = nullptr;
  THILabel* ColorDoneMinLabel = nullptr;
  ThiColorBox* ColorDoneMaxBox = nullptr;
  THILabel* ColorDoneMaxLabel = nullptr;
  ThiColorBox* ColorRemainBox = nullptr;
  THILabel* ColorRemainLabel = nullptr;
  ThiColorBox* ColorInnerBox = nullptr;
  THILabel* ColorInnerLabel = nullptr;
  THIFormatStr* ColorsFormat = nullptr;
  THILabel* TestPositionLabel = nullptr;
  THIFormatStr* TestPositionFormat = nullptr;
  THIHub* TestHub = nullptr;

  // Instance names in the order of creation.
  std::vector<std::string> InstanceNames() const;
  // Called with each instance's name just before it is freed; lets a test watch
  // the order of teardown.
  static std::function<void(const std::string&)> FreedHook;

 private:
  struct Instance {
    std::string name;
    std::function<void()> free;
  };
  template <class T>
  T* Add(const char* name, T* instance);
  void SetLinks();
  void SetKeyboardNavigation();

  std::vector<Instance> instances_;
};

// The form object of the running program; the constructor stores itself here first.
extern TClassMainForm_40A3440* ClassMainForm_40A3440;
