// The main window's venue page and its zones, with the host they reach
// the window through, and the language window.

#include "mainwindow/window/main_form.h"

#include <QPushButton>

#include "dialogs/language_form.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/venue_host.h"
#include "viewport/viewport3d.h"

namespace lumira {

void TMainForm::CreateVenue() {
  venueHost_ = std::make_unique<TVenueHost>(TVenueHostParts{
      *this, *this, *viewport_, *views_, *viewportInput_, *selection_, *objectMouse_, *actions_});
  zones_ = std::make_unique<TMainZones>(Context(), *venueHost_, *venueHost_, viewport_->Root(),
                                        tabs_->Page(TMainTab::VenueAndZones), *actions_, *texturePickForm_);
  languageForm_ = new TLanguageForm(this);
  if (auto* language = tabs_->Page(TMainTab::Developer).findChild<QPushButton*>(QStringLiteral("LanguageB"))) {
    language->setEnabled(true);
    connect(language, &QPushButton::clicked, this, [this] { languageForm_->show(); });
  }
}

}  // namespace lumira
