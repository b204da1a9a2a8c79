#pragma once
// TMechanicalForm: the "Mechanical Info" window (modal): the mechanics text
// of a line array beside its picture, with the motors it flies from, the
// cable data and the warnings. It shows the real array (through a picture
// of its own) and writes cable edits to it. The widget mirrors its
// presenter (arrays/mechanics_presenter.h); the picture is a
// TMechanicsScene in the window's own viewport, moved with the scroll
// bars, a drag and the wheel.

#include <QDialog>
#include <memory>

#include "arrays/mechanics_presenter.h"
#include "editors/kit/frame_binder.h"
#include "editors/mechanics/mechanics_scene.h"

class QPlainTextEdit;
class QScrollBar;

namespace lumira {

class TFloatingWindows;
class TViewport3D;

class TMechanicalForm final : public QDialog, private IMechanicsView {
public:
  TMechanicalForm(TLineArrays& arrays, TMaterialSource* material, QWidget* parent = nullptr);
  ~TMechanicalForm() override;

  // The floating windows stay behind the window while it is shown.
  void SetFloatingWindows(TFloatingWindows* windows) { floating_ = windows; }
  // Opens on the array, modally; any failure closes the window quietly.
  void ShowModal(TCabArray& array);
  // Fills the window for the array without showing it (ShowModal's first
  // half).
  void ShowArray(TCabArray& array, bool showWarningMsg);
  // Takes the picture away (the window closed).
  void CloseAndRestoreArray();
  // The picture of the array shown, drawn off screen at `size` (the
  // report's); null without an array or OpenGL.
  QImage Picture(QSize size);

  TMechanicsPresenter& Presenter() { return presenter_; }
  TViewport3D& Viewport() { return *viewport_; }
  TMechanicsScene& Scene() { return *scene_; }

private:
  void BuildControls();
  QWidget* BuildTextColumn();
  QWidget* BuildPictureColumn();
  void BindMouse();
  void CameraOffsetChanged();
  // The labels kept whole inside the viewport at its size.
  void FitLabels();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void TextShown(const TMechanicsText& text) override;

  TMechanicsPresenter presenter_;
  TMaterialSource* material_;
  TFloatingWindows* floating_ = nullptr;
  TViewport3D* viewport_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QScrollBar* camX_ = nullptr;
  QScrollBar* camY_ = nullptr;
  std::unique_ptr<TMechanicsScene> scene_;
  std::unique_ptr<TFrameBinder> binder_;
  float lastX_ = 0;
  float lastY_ = 0;
  float offsetX_ = 0;
  float offsetY_ = 0;
};

}  // namespace lumira
