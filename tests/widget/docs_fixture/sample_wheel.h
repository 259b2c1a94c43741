#pragma once
// A class written the way the library's public class is documented: Qt macros,
// a notified property and an enum, a private part, a \reimp, and its \property
// block in the source file. docs_test.sh runs the reference manual's Doxygen
// settings over it.
#include <QWidget>
#include <memory>

#define SAMPLE_EXPORT __attribute__((visibility("default")))

class SampleWheelPrivate;

/*!
  \class SampleWheel
  \brief A sample of the reference manual's conventions.
*/
class SAMPLE_EXPORT SampleWheel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)

 public:
  /*! How the sample is drawn. */
  enum Mode {
    PlainMode,  //!< one colour
    ShadedMode  //!< a gradient
  };
  Q_ENUM(Mode)

  /*! Makes a sample with the parent \a parent. */
  explicit SampleWheel(QWidget* parent = nullptr);
  /*! Destroys the sample. */
  ~SampleWheel() override;

  /*! Returns the value; see \ref value. */
  int value() const;
  /*! Returns the mode; see \ref mode. */
  Mode mode() const;
  /*! Sets the mode to \a mode. */
  void setMode(Mode mode);

 public Q_SLOTS:
  /*! Sets the value to \a value. */
  void setValue(int value);

 Q_SIGNALS:
  /*! The value changed to \a value. */
  void valueChanged(int value);
  /*! The mode changed to \a mode. */
  void modeChanged(SampleWheel::Mode mode);

 protected:
  /*! \reimp */
  bool event(QEvent* event) override;

 private:
  Q_DECLARE_PRIVATE(SampleWheel)
  std::unique_ptr<SampleWheelPrivate> const d_ptr;
};
