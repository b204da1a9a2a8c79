#pragma once
// TImageColorPickForm: the picture reference tool's window, "Reference
// Length and Transparent Color" (895 x 474, resizable). On the left the
// two reference points with their real length and the transparent colour
// with its tolerance; on the right the picture, stretched to the window,
// with the reference drawn over it and a magnifier of the area under the
// mouse. The window shows and drives a TPictureReference
// (zones/picture_reference.h); OK and Cancel close it with the modal
// results 1 and 2.

#include <QDialog>

class QFrame;
class QLineEdit;

namespace lumira {

class TPictureReference;
class TPictureView;
class TMagnifier;

class TImageColorPickForm final : public QDialog {
public:
  explicit TImageColorPickForm(TPictureReference& tool, QWidget* parent = nullptr);
  ~TImageColorPickForm() override;

  TPictureReference& Tool() { return tool_; }
  TPictureView& Image1() { return *image_; }
  QLineEdit& ABLengthNB() { return *length_; }
  QLineEdit& ToleranceNB() { return *tolerance_; }

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  // The tool's state shown: the length, the swatch, the picture.
  void ShowTool();
  void ABLengthNBExit();
  void ToleranceNBExit();
  // "-" typed becomes a space; Up and Down step by 1 and leave; Enter leaves.
  bool NumberKey(QLineEdit& box, QKeyEvent& key);

  TPictureReference& tool_;
  TPictureView* image_ = nullptr;
  TMagnifier* lupa_ = nullptr;
  QLineEdit* length_ = nullptr;
  QLineEdit* tolerance_ = nullptr;
  QFrame* colorBox_ = nullptr;
};

}  // namespace lumira
