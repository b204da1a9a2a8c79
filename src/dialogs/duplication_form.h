#pragma once
// TDuplicationForm: the Offsets window, a tool window on top of the main
// window, shown without waiting. Its edits, their validation and what OK
// asks for are TOffsetsForm's; the window shows them, reads the keys
// (arrows step, Enter validates) and hands OK's request to `Apply`.

#include <QDialog>
#include <array>
#include <functional>

#include "viewport_tools/offsets_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace lumira {

class TDuplicationForm final : public QDialog {
public:
  explicit TDuplicationForm(QWidget* parent = nullptr);
  ~TDuplicationForm() override;

  TOffsetsForm& Form() { return form_; }
  std::function<void(const TOffsetsApply&)> Apply;

  // Shows the window for `opener` at `at` (screen pixels); `picture`: a
  // sound system's picture, or none.
  void ShowFor(TOffsetsOpener opener, QPoint at, const QPixmap* picture = nullptr);
  QLineEdit& Edit(TOffsetEdit edit) const { return *edits_[static_cast<std::size_t>(edit)]; }
  // The texts of the edits into the form, and back after it changed them.
  void ReadEdits();
  void ShowTexts();
  void OkClicked();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit* MakeEdit(QGroupBox& group, int row, const char* name, const QString& label, unsigned color,
                      const QString& hint);

  TOffsetsForm form_;
  std::array<QLineEdit*, 6> edits_{};
  QGroupBox* rotationGroup_ = nullptr;
  QLabel* image_ = nullptr;
};

}  // namespace lumira
