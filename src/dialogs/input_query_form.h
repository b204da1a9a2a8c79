#pragma once
// TZEInputQueryForm: the three-field query a sound system is saved with
// (473 x 210, a tool window with a close box, on top, centred on its
// parent): "System Name:", "Description:" and "System version:". "Save"
// ends it with OK, "Cancel" with cancel; every showing starts without a
// result. The caller sets the caption and the texts and reads them after
// OK.

#include <QDialog>

class QLineEdit;

namespace lumira {

class TZEInputQueryForm final : public QDialog {
public:
  explicit TZEInputQueryForm(QWidget* parent = nullptr);
  ~TZEInputQueryForm() override;

  QLineEdit& Edit1() { return *edit1_; }
  QLineEdit& Edit2() { return *edit2_; }
  QLineEdit& Edit3() { return *edit3_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QLineEdit* edit3_ = nullptr;
};

}  // namespace lumira
