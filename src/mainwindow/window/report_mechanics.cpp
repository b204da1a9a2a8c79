/*
 * Lets the report photograph the Mechanical Info form. ShowArray loads an array into the form and
 * returns a guard that closes and restores it, Picture renders the form at a requested size, and
 * CableIncluded reads the shown array's setting.
 */
#include "mainwindow/window/report_mechanics.h"

#include "editors/mechanics/mechanical_form.h"
#include "viewport/image_convert.h"
#include "model/cab_array.h"

namespace lumira {

TRestoreGuard TWindowReportMechanics::ShowArray(TCabArray& array) {
  form_.ShowArray(array, false);
  // The restore runs when the guard does, so callers take the picture while holding it.
  return TRestoreGuard([this] { form_.CloseAndRestoreArray(); });
}

TBitmap TWindowReportMechanics::Picture(int width, int height) {
  TBitmap picture;
  // A failed conversion yields an empty bitmap.
  if (!ImageToBitmap(form_.Picture(QSize(width, height)), picture)) return {};
  return picture;
}

bool TWindowReportMechanics::CableIncluded() const {
  const TCabArray* array = form_.Presenter().ShownArray();
  return array != nullptr && array->MechanicalData.IncludeCableInCalculation;
}

}  // namespace lumira
