#pragma once
// Small widgets and builders shared by the DSP editors: named child
// controls of a given width, a label that reports clicks, and the icon of
// a band's filter shape.

#include <QLabel>
#include <QWidget>

#include "dspedit/one_peq_editor.h"

class QCheckBox;
class QLineEdit;

namespace lumira {

// A child of `parent` named `name`, `width` pixels wide (0: free).
QLineEdit* NamedEdit(QWidget& parent, const char* name, int width, Qt::Alignment alignment = Qt::AlignLeft);
QCheckBox* NamedCheckBox(QWidget& parent, const char* name, const QString& text = {});
QLabel* NamedLabel(QWidget& parent, const char* name, const QString& text, int width = 0);

// A label that can be clicked, with the hand cursor.
class TClickLabel final : public QLabel {
  Q_OBJECT

public:
  explicit TClickLabel(QWidget* parent = nullptr);

Q_SIGNALS:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The outline of a filter's shape in a 64 x 64 box.
QPainterPath PeqIconPath(TPeqIcon icon);

// A band's filter shape, stroked in the band's colour and fitted to the
// widget. The shape is the editor's "imageIndex" (a TPeqIcon).
class TPeqIconWidget final : public QWidget {
public:
  explicit TPeqIconWidget(QWidget* parent = nullptr);
  void SetColor(TAlphaColor color);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QColor color_ = Qt::white;
};

}  // namespace lumira
