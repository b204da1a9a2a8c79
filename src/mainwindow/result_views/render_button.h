#pragma once
// The render button: a large button with the render picture (red when the
// maps need a calculation, green when they are up to date, none while the
// calculation runs), a busy indicator inside it and the indicator's label.
// It mirrors the calculation control's button state.

#include <QToolButton>

class QLabel;

namespace lumira {

class TBusyIndicator;
struct TRenderButtonState;

class TRenderButton final : public QToolButton {
public:
  explicit TRenderButton(QWidget* parent = nullptr);

  void Mirror(const TRenderButtonState& state);

  int ImageIndex() const { return imageIndex_; }
  const QString& StyleName() const { return styleName_; }
  TBusyIndicator& RenderingIndicator() { return *indicator_; }
  QLabel& RenderBLabel() { return *label_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void PlaceChildren();

  TBusyIndicator* indicator_;
  QLabel* label_;
  int imageIndex_ = -2;
  QString styleName_;
};

}  // namespace lumira
