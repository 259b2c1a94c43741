#pragma once
// A fresh test form for each test: the application's state back to "loaded", the
// system colours at their classic values, dispatch off, as when the program starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "Application.h"
#include "Color.h"
#include "Events.h"
#include "hiMainForm_40A3440.h"

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application::Reset();
    ResetSysColors();
    // A highlight colour that no earlier colour-list entry has (the one of current
    // Windows desktops), so the highlight entry itself is the one selected.
    SetSysColor(COLOR_HIGHLIGHT, 0x00D77800);
    dispatch::SetEventsEnabled(false);
    dispatch::SetDataEnabled(false);
    form_ = std::make_unique<TClassMainForm_40A3440>();
    f = form_.get();
  }
  void TearDown() override {
    form_.reset();
    dispatch::SetEventsEnabled(false);
    dispatch::SetDataEnabled(false);
    application::Reset();
  }

  // The start phase, without the message loop: dispatch on, window shown.
  void Start() { f->MainWindow->Start(); }

  static QLineEdit* LineEdit(THIEdit* e) { return qobject_cast<QLineEdit*>(e->Control()); }
  static QLabel* Label(THILabel* l) { return qobject_cast<QLabel*>(l->Control()); }
  static QCheckBox* Check(THICheckBox* c) { return qobject_cast<QCheckBox*>(c->Control()); }
  static QComboBox* Combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }
  static std::string Caption(THILabel* l) { return Label(l)->text().toStdString(); }

  // What a user does: select everything in the edit, type, press Enter.
  static void TypeAndEnter(THIEdit* e, const char* text) {
    QLineEdit* le = LineEdit(e);
    QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
    if (*text != '\0') QTest::keyClicks(le, text);
    else QTest::keyClick(le, Qt::Key_Delete);
    QTest::keyClick(le, Qt::Key_Return);
  }
  static void PressEnter(THIEdit* e) { QTest::keyClick(LineEdit(e), Qt::Key_Return); }

  static void Tick(THITimer* t, int n = 1) {
    for (int i = 0; i < n; ++i) t->Tick();
  }

  std::unique_ptr<TClassMainForm_40A3440> form_;
  TClassMainForm_40A3440* f = nullptr;
};
