#pragma once
// What the Preferences window works on in tests: a project without running
// workers with its document, a recording host window with a settings file
// of its own, the main window's side recorded, a library report and the
// dialogs recorded.

#include <gtest/gtest.h>

#include "document/editor_context.h"
#include "document/recording_host.h"
#include "document_fixture.h"
#include "library/library_report.h"
#include "platform/headless_dialogs.h"
#include "preferences/recording_option_hosts.h"
#include "support/temp_folder.h"

namespace lumira::test {

struct TOptionsWorld : TDocumentWorld {
  TOptionsWorld() : dialogsScope(dialogs) {
    host.settings.Open(folder / "Pref.ini");
    document.SetDisableOnChange(false);
    space.SetVenueLength(50);
    space.SetVenueWidthHor(20);
    space.SetVenueHeightVer(10);
  }
  const TMemIniFile& Ini() { return *host.settings.Ini(); }

  TempFolder folder;
  THeadlessDialogs dialogs;
  TScopedDialogs dialogsScope;
  TRecordingHost host;
  TEditorContext context{*project, space, document, host};
  TRecordingHosts hosts;
  TLibraryReport report;
};

}  // namespace lumira::test
