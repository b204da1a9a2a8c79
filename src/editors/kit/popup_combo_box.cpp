/*
 * Emits popupClosed through the event loop once the drop-down list has closed.
 */
#include "editors/kit/popup_combo_box.h"

#include <QAbstractItemView>
#include <QMetaObject>

namespace lumira {

void TPopupComboBox::hidePopup() {
  // When the list was already hidden, nothing is signalled.
  const bool wasShown = view() != nullptr && view()->isVisible();
  QComboBox::hidePopup();
  if (wasShown) QMetaObject::invokeMethod(this, &TPopupComboBox::popupClosed, Qt::QueuedConnection);
}

}  // namespace lumira
