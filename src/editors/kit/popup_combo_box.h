#pragma once
// A combo box that tells when its drop-down list has closed. The signal
// comes from the event loop once the closing has finished, so a choice
// made in the list is already the current index (and its change handler
// has run) when it arrives. Closing without a choice signals too.

#include <QComboBox>

namespace lumira {

class TPopupComboBox : public QComboBox {
  Q_OBJECT

public:
  using QComboBox::QComboBox;

  void hidePopup() override;

signals:
  void popupClosed();
};

}  // namespace lumira
