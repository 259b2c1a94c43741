/*
 * Builds the test form as a graph of components, links them by events and data points, and frees
 * them again. The constructor creates them one by one, mostly through the Make helpers, and Add
 * records each with the means to delete it. SetLinks and SetKeyboardNavigation run after that,
 * because both work through member pointers that must already be set. In the running form two
 * timers step two counters, and each counter's hub passes the count to a wheel and to the format
 * behind that wheel's position label. The edits, check boxes, combo box and colour boxes act on
 * the test wheel, its counter or its timer. The destructor works through the record backwards.
 */
#include "hiMainForm_40A3440.h"

#include "AppIcon.h"
#include "WheelSettings.h"


TClassMainForm_40A3440* ClassMainForm_40A3440 = nullptr;
std::function<void(const std::string&)> TClassMainForm_40A3440::FreedHook;

namespace {

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;

TFontSetting SansSerif(uint8_t size, uint8_t style, TColor color) {
  return TFontSetting{"MS Sans Serif", size, style, color, 1};
}

// Position, size, background and font: the base settings every windowed instance
// gets before its own.
template <class T>
void Place(T* c, const char* name, int32_t left, int32_t top, int32_t width, int32_t height, TColor back,
           TFontSetting font = SansSerif(8, 0, clBlack)) {
  // Only fields are set here. Each caller goes on to CreateControlWindow afterwards, so the
  // control is created with these values already in place.
  c->Name = name;
  c->Left = left;
  c->Top = top;
  c->Width = width;
  c->Height = height;
  c->Color = back;
  c->Font = std::move(font);
}

// Like the other Make helpers, this returns a raw pointer that the caller must own. The
// constructor hands it straight to Add, whose record later deletes it.
THILabel* MakeLabel(QWidget* parent, const char* name, int32_t left, int32_t top, int32_t width, int32_t height,
                    const char* caption) {
  auto* l = new THILabel(parent);
  Place(l, name, left, top, width, height, clBtnFace);
  l->Caption = caption;
  l->AutoSize = true;
  l->CreateControlWindow();
  return l;
}

THIEdit* MakeEdit(QWidget* parent, const char* name, int32_t left, int32_t top, const char* text, TEditInput input) {
  auto* e = new THIEdit(parent);
  Place(e, name, left, top, 50, 20, clWindow);
  e->Text = text;
  e->Input = input;
  e->ClearAfterEnter = true;
  e->CreateControlWindow();
  return e;
}

ThiColorBox* MakeColorBox(QWidget* parent, const char* name, int32_t left, int32_t top, TColor initial) {
  auto* b = new ThiColorBox(parent);
  Place(b, name, left, top, 85, 24, clWindow);
  b->InitialColor = initial;
  b->ListKind = TColorListKind::All;
  b->CustomColors.clear();
  b->Report = TColorReport::NameAndColor;
  b->SwatchSize = 12;
  b->ItemHeight = 20;
  b->CreateControlWindow();
  return b;
}

// The argument count has to agree with the placeholders in the mask: "Position - %1" goes with 1,
// the four-line colour mask with 4. The arguments themselves stay unlinked until SetLinks.
THIFormatStr* MakeFormat(const char* mask, int32_t args) {
  auto* f = new THIFormatStr();
  f->Mask = mask;
  f->ArgCount = args;
  return f;
}

// Count starts at 0 rather than at min, which is within range because both callers pass 0 as min.
// For the demo counter, 40 steps of 5 span 0 to 200; for the test counter, 99 steps of 1 span 0 to
// 99.
THICounterEx* MakeCounter(int32_t min, int32_t max, int32_t step) {
  auto* c = new THICounterEx();
  c->CountMin = min;
  c->CountMax = max;
  c->CountStep = step;
  c->Count = 0;
  return c;
}

// The timer is already enabled when Create is called, although its OnTimer is linked only later,
// in SetLinks.
THITimer* MakeTimer(int32_t interval) {
  auto* t = new THITimer();
  t->Interval = interval;
  t->Enabled = true;
  t->AutoStop = 0;
  t->Create();
  return t;
}

// Size and font come from the settings, so the call site gives only the position. The same
// settings are then applied whole, before the window is created.
THIProgressWheel* MakeWheel(QWidget* parent, const char* name, int32_t left, int32_t top,
                            const wheel::WheelSettings& s) {
  auto* w = new THIProgressWheel(parent);
  Place(w, name, left, top, s.width, s.height, clBtnFace, s.font);
  w->ApplySettings(s);
  w->CreateControlWindow();
  return w;
}

}  // namespace

template <class T>
T* TClassMainForm_40A3440::Add(const char* name, T* instance) {
  // The closure keeps the concrete type T, so one list can hold unrelated component types and each
  // is still deleted as what it is. The list order is the order of the Add calls, which the
  // destructor relies on.
  instances_.push_back(Instance{name, [instance] { delete instance; }});
  return instance;
}

TClassMainForm_40A3440::TClassMainForm_40A3440() {
  // Makes the form reachable while its components are still being built; members not yet assigned
  // are null at that point. RunProgram stores the same pointer again when the constructor returns.
  ClassMainForm_40A3440 = this;

  MainWindow = Add("MainWindow", new THIMainForm());
  Place(MainWindow, "MainWindow", 0, 0, 626, 439, clBtnFace);
  MainWindow->AlphaBlendValue = 255;
  MainWindow->Caption = "Test ProgressWheel";
  MainWindow->BorderStyle = 2;
  MainWindow->WindowState = 0;
  MainWindow->Icon = LoadGroupIcon("ASMA");
  MainWindow->ToolWindow = false;
  MainWindow->DragForm = false;
  MainWindow->SavePosName.clear();
  MainWindow->CenterOnScreen = true;
  MainWindow->CreateControlWindow();
  // Taken after CreateControlWindow, because this widget is the parent given to all the controls
  // created below.
  QWidget* form = MainWindow->Window();

  // The sequence from here on decides what InstanceNames returns and, reversed, the order of
  // teardown, so moving a line changes both. The name is written twice, once for the record and
  // once for the component, and the two should stay equal.
  DemoWheel = Add("DemoWheel", MakeWheel(form, "DemoWheel", 455, 40, wheel::kDemoWheel));
  DemoTextLabel = Add("DemoTextLabel", MakeLabel(form, "DemoTextLabel", 495, 15, 50, 15, "Label"));
  DemoPositionLabel = Add("DemoPositionLabel", MakeLabel(form, "DemoPositionLabel", 475, 170, 50, 15, "Label"));
  DemoPositionFormat = Add("DemoPositionFormat", MakeFormat("Position - %1", 1));
  DemoCounter = Add("DemoCounter", MakeCounter(0, 200, 5));
  // Two outputs, matching HubOut[0] and HubOut[1] in SetLinks. Linking a further output would need
  // a larger number here.
  DemoHub = Add("DemoHub", new THIHub(2));
  DemoTimer = Add("DemoTimer", MakeTimer(50));
  MinEdit = Add("MinEdit", MakeEdit(form, "MinEdit", 15, 15, "0", TEditInput::SignedInteger));
  MinLabel = Add("MinLabel", MakeLabel(form, "MinLabel", 75, 15, 25, 20, "Min"));
  MaxEdit = Add("MaxEdit", MakeEdit(form, "MaxEdit", 15, 50, "100", TEditInput::SignedInteger));
  MaxLabel = Add("MaxLabel", MakeLabel(form, "MaxLabel", 75, 50, 29, 20, "Max"));
  TestWheel = Add("TestWheel", MakeWheel(form, "TestWheel", 195, 20, wheel::kTestWheel));
  InnerSizeEdit = Add("InnerSizeEdit", MakeEdit(form, "InnerSizeEdit", 15, 85, "50", TEditInput::DigitsOnly));
  InnerSizeLabel = Add("InnerSizeLabel", MakeLabel(form, "InnerSizeLabel", 75, 85, 59, 20, "InnerSize"));
  StartAngleEdit = Add("StartAngleEdit", MakeEdit(form, "StartAngleEdit", 15, 120, "0", TEditInput::FreeText));
  StartAngleLabel = Add("StartAngleLabel", MakeLabel(form, "StartAngleLabel", 75, 120, 66, 20, "StartAngle"));

  ShowTextCheck = Add("ShowTextCheck", new THICheckBox(form));
  Place(ShowTextCheck, "ShowTextCheck", 15, 155, 115, 20, clBtnFace);
  ShowTextCheck->Caption = "ShowText";
  // OnCheck is not linked yet, so this starting value does not travel to TestWheel through it. The
  // wheel's starting look comes from wheel::kTestWheel, and a changed default has to be made in
  // both places.
  ShowTextCheck->Checked = true;
  ShowTextCheck->CreateControlWindow();

  GradientModeCombo = Add("GradientModeCombo", new THIComboBox(form));
  Place(GradientModeCombo, "GradientModeCombo", 15, 190, 85, 24, clWindow);
  // All items are in one string, each ended by CR LF. The Text set next is the third of them.
  GradientModeCombo->Strings = "gmNone\r\ngmPosition\r\ngmAngle\r\n";
  GradientModeCombo->Text = "gmAngle";
  GradientModeCombo->CreateControlWindow();

  // The counter starts with its own range, 0 to 99. A value entered in MinEdit or MaxEdit replaces
  // one end of it through the hubs.
  TestCounter = Add("TestCounter", MakeCounter(0, 99, 1));
  MinHub = Add("MinHub", new THIHub(2));
  MaxHub = Add("MaxHub", new THIHub(2));
  TestTimer = Add("TestTimer", MakeTimer(100));
  // Shows the same 100 that TestTimer was just created with. Nothing here copies one to the other,
  // so change them together.
  IntervalEdit = Add("IntervalEdit", MakeEdit(form, "IntervalEdit", 195, 140, "100", TEditInput::DigitsOnly));

  StartStopCheck = Add("StartStopCheck", new THICheckBox(form));
  Place(StartStopCheck, "StartStopCheck", 260, 140, 100, 20, clBtnFace);
  StartStopCheck->Caption = "Start/Stop";
  StartStopCheck->Checked = true;
  StartStopCheck->CreateControlWindow();

  StartStopSwitch = Add("StartStopSwitch", new THIIf_else());
  // Turns the check box's value into one of two events: a value equal to 1 goes out through OnTrue
  // and starts TestTimer, another value such as 0 goes through OnFalse and stops it.
  StartStopSwitch->CompareOp = THIIf_else::opEqual;
  StartStopSwitch->Operand2 = TData::Int(1);

  ColorDoneMinBox = Add("ColorDoneMinBox", MakeColorBox(form, "ColorDoneMinBox", 15, 225, 0x0000FFFF));
  GradientModeLabel = Add("GradientModeLabel", MakeLabel(form, "GradientModeLabel", 115, 190, 90, 20, "GradientMode"));
  ColorDoneMinLabel = Add("ColorDoneMinLabel", MakeLabel(form, "ColorDoneMinLabel", 115, 230, 90, 20, "ColorDoneMin"));
  ColorDoneMaxBox = Add("ColorDoneMaxBox", MakeColorBox(form, "ColorDoneMaxBox", 15, 260, 0x000000FF));
  ColorDoneMaxLabel = Add("ColorDoneMaxLabel", MakeLabel(form, "ColorDoneMaxLabel", 115, 265, 94, 20, "ColorDoneMax"));
  // A system colour, unlike the fixed values of the other three boxes. RunProgram loads the system
  // colours from the palette before it builds the form.
  ColorRemainBox = Add("ColorRemainBox", MakeColorBox(form, "ColorRemainBox", 15, 300, clHighlight));
  ColorRemainLabel = Add("ColorRemainLabel", MakeLabel(form, "ColorRemainLabel", 115, 305, 83, 20, "ColorRemain"));
  ColorInnerBox = Add("ColorInnerBox", MakeColorBox(form, "ColorInnerBox", 15, 340, clWhite));
  ColorInnerLabel = Add("ColorInnerLabel", MakeLabel(form, "ColorInnerLabel", 115, 345, 65, 20, "ColorInner"));
  ColorsFormat = Add("ColorsFormat", MakeFormat("%1\r\n%2\r\n%3\r\n%4", 4));
  TestPositionLabel = Add("TestPositionLabel", MakeLabel(form, "TestPositionLabel", 250, 190, 50, 15, "Label"));
  TestPositionFormat = Add("TestPositionFormat", MakeFormat("Position:  %1", 1));
  TestHub = Add("TestHub", new THIHub(2));

  SetLinks();
  SetKeyboardNavigation();
  // Names for assistive technology: the wheels by instance name, each edit by the
  // caption beside it. Nothing that is drawn changes.
  const std::pair<THIWin*, const char*> names[] = {
      {DemoWheel, "DemoWheel"},     {TestWheel, "TestWheel"},           {MinEdit, "Min"},
      {MaxEdit, "Max"},             {InnerSizeEdit, "InnerSize"},       {StartAngleEdit, "StartAngle"},
      {IntervalEdit, "Interval"}};
  for (const auto& [component, name] : names) component->Control()->setAccessibleName(QString::fromLatin1(name));
}

// An event field holds one target, and a second assignment would replace the first; where one
// event must reach two components, a hub stands between. Within this function a method is paired
// with the same number wherever it is linked, for example SetPosition with 0 and SetColors with 7.
void TClassMainForm_40A3440::SetLinks() {
  // 1. Demo animation chain.
  DemoWheel->OnText = MakeEvent<&THILabel::SetText>(DemoTextLabel, 0);
  DemoPositionFormat->OnFormatted = MakeEvent<&THILabel::SetText>(DemoPositionLabel, 0);
  DemoPositionFormat->Arg1 = MakeDataPoint<&THIProgressWheel::GetPosition>(DemoWheel, 0);
  DemoCounter->OnCount = MakeEvent<&THIHub::HubIn>(DemoHub, 0);
  // Output 0 moves the wheel, and output 1 builds the label text from the wheel's own position,
  // not from the count. The label is therefore current only when the wheel is set first: at
  // position 5 it reads "Position - 5".
  DemoHub->HubOut[0] = MakeEvent<&THIProgressWheel::SetPosition>(DemoWheel, 0);
  DemoHub->HubOut[1] = MakeEvent<&THIFormatStr::BuildText>(DemoPositionFormat, 0);
  DemoTimer->OnTimer = MakeEvent<&THICounterEx::Next>(DemoCounter, 0);
  // 2. Test range chain, and 3. appearance controls.
  MinEdit->OnEnter = MakeEvent<&THIHub::HubIn>(MinHub, 0);
  MaxEdit->OnEnter = MakeEvent<&THIHub::HubIn>(MaxHub, 0);
  InnerSizeEdit->OnEnter = MakeEvent<&THIProgressWheel::SetInnerSize>(TestWheel, 3);
  StartAngleEdit->OnEnter = MakeEvent<&THIProgressWheel::SetStartAngle>(TestWheel, 4);
  ShowTextCheck->OnCheck = MakeEvent<&THIProgressWheel::SetShowText>(TestWheel, 5);
  GradientModeCombo->OnSelect = MakeEvent<&THIProgressWheel::SetGradientMode>(TestWheel, 6);
  TestCounter->OnCount = MakeEvent<&THIHub::HubIn>(TestHub, 0);
  // The entered minimum goes to both the counter and the wheel, and MaxHub does the same for the
  // maximum. Entering 20 gives both the minimum 20; with only one linked, the counter could run
  // outside the range the wheel shows.
  MinHub->HubOut[0] = MakeEvent<&THICounterEx::SetCountMin>(TestCounter, 1);
  MinHub->HubOut[1] = MakeEvent<&THIProgressWheel::SetMin>(TestWheel, 1);
  MaxHub->HubOut[0] = MakeEvent<&THICounterEx::SetCountMax>(TestCounter, 2);
  MaxHub->HubOut[1] = MakeEvent<&THIProgressWheel::SetMax>(TestWheel, 2);
  // 4. and 5. Test animation, start/stop and pace.
  TestTimer->OnTimer = MakeEvent<&THICounterEx::Next>(TestCounter, 0);
  IntervalEdit->OnEnter = MakeEvent<&THITimer::SetInterval>(TestTimer, 2);
  StartStopCheck->OnCheck = MakeEvent<&THIIf_else::Compare>(StartStopSwitch, 0);
  StartStopSwitch->OnTrue = MakeEvent<&THITimer::StartTimer>(TestTimer, 0);
  StartStopSwitch->OnFalse = MakeEvent<&THITimer::StopTimer>(TestTimer, 1);
  // 6. Colours chain.
  ColorDoneMinBox->OnColor = MakeEvent<&THIFormatStr::BuildText>(ColorsFormat, 0);
  ColorDoneMaxBox->OnColor = MakeEvent<&THIFormatStr::BuildText>(ColorsFormat, 0);
  ColorRemainBox->OnColor = MakeEvent<&THIFormatStr::BuildText>(ColorsFormat, 0);
  ColorInnerBox->OnColor = MakeEvent<&THIFormatStr::BuildText>(ColorsFormat, 0);
  // The wheel takes its four colours as one text, a line for each. All four boxes trigger the same
  // format, whose arguments point at all four, so changing one colour sends the complete set. The
  // argument order fixes the line order: done minimum, done maximum, remaining, inner.
  ColorsFormat->OnFormatted = MakeEvent<&THIProgressWheel::SetColors>(TestWheel, 7);
  ColorsFormat->Arg1 = MakeDataPoint<&ThiColorBox::GetColor>(ColorDoneMinBox, 0);
  ColorsFormat->Arg2 = MakeDataPoint<&ThiColorBox::GetColor>(ColorDoneMaxBox, 0);
  ColorsFormat->Arg3 = MakeDataPoint<&ThiColorBox::GetColor>(ColorRemainBox, 0);
  ColorsFormat->Arg4 = MakeDataPoint<&ThiColorBox::GetColor>(ColorInnerBox, 0);
  TestPositionFormat->OnFormatted = MakeEvent<&THILabel::SetText>(TestPositionLabel, 0);
  TestPositionFormat->Arg1 = MakeDataPoint<&THIProgressWheel::GetPosition>(TestWheel, 0);
  TestHub->HubOut[0] = MakeEvent<&THIProgressWheel::SetPosition>(TestWheel, 0);
  TestHub->HubOut[1] = MakeEvent<&THIFormatStr::BuildText>(TestPositionFormat, 0);
}

// The list is kept by hand and nothing is filtered here, so a new windowed control must be added
// at its place in the creation order to be passed on.
void TClassMainForm_40A3440::SetKeyboardNavigation() {
  // The windowed controls in the order of creation; the form, the wheels and the
  // labels take no focus and drop out.
  const std::vector<THIWin*> windowed = {
      DemoWheel,        DemoTextLabel,     DemoPositionLabel, MinEdit,           MinLabel,
      MaxEdit,          MaxLabel,          TestWheel,         InnerSizeEdit,     InnerSizeLabel,
      StartAngleEdit,   StartAngleLabel,   ShowTextCheck,     GradientModeCombo, IntervalEdit,
      StartStopCheck,   ColorDoneMinBox,   GradientModeLabel, ColorDoneMinLabel, ColorDoneMaxBox,
      ColorDoneMaxLabel, ColorRemainBox,   ColorRemainLabel,  ColorInnerBox,     ColorInnerLabel,
      TestPositionLabel};
  std::vector<QWidget*> order;
  order.reserve(windowed.size());
  for (THIWin* w : windowed) order.push_back(w->Control());
  MainWindow->EnableKeyboardNavigation(order);
}

// Returns copies, so the result outlives the form. During teardown it names only the instances not
// yet taken off the list.
std::vector<std::string> TClassMainForm_40A3440::InstanceNames() const {
  std::vector<std::string> names;
  names.reserve(instances_.size());
  for (const Instance& i : instances_) names.push_back(i.name);
  return names;
}

TClassMainForm_40A3440::~TClassMainForm_40A3440() {
  // Reverse order of creation: TestHub first, MainWindow last.
  while (!instances_.empty()) {
    // Taken off the list before the hook and the deletion run, so neither finds the dying instance
    // in it. The public member pointers are not cleared as their objects go.
    Instance last = std::move(instances_.back());
    instances_.pop_back();
    // Tested first because calling an empty std::function throws, and an exception leaving a
    // destructor ends the process. The instance still exists while the hook runs.
    if (FreedHook) FreedHook(last.name);
    last.free();
  }
  // If another form was built after this one, the global points to that form and must stay as it
  // is.
  if (ClassMainForm_40A3440 == this) ClassMainForm_40A3440 = nullptr;
}
