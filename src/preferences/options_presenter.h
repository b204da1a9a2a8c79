#pragma once
// TOptionsPresenter: the Preferences window without widgets. Four pages:
// - Preferences: scene colour, grid opacity, phase hiding and its
//   threshold, the microphones' magnitude resolution, the memory budget
//   with the memory read-out, the coverage-line length, air absorption,
//   temperature and humidity, and the venue's grid limits;
// - Project Info: the project's four texts, stored when the window loses
//   the focus;
// - Mapping Configuration: the summation type, phase aliasing, and the
//   results' colour map, colour steps, range, maximum and normalised
//   minimum (mirrors of the main window's controls);
// - Library: the report of the last scan, removal of a file, and "Check
//   for Updates".
// Numeric boxes are editor-kit fields (committed when left, on Enter, Up
// or Down; every key marks the project modified). The window keeps its
// values between showings; FormActivate refreshes the mirrored ones, and
// the air absorption follows the document's channel. The settings the
// window changes are published there.

#include <string>
#include <string_view>
#include <vector>

#include "document/editor_context.h"
#include "document/project_document.h"
#include "editing/frame_presenter.h"
#include "preferences/options_host.h"

namespace lumira {

struct TPrefSettings;
struct TCloseSettings;
class TLibraryReport;

// The tabs, in their order.
enum class TOptionsTab : int { Preferences = 0, ProjectInfo = 1, MapConfig = 2, Library = 3 };

// Settings that live only in this window (the main window and the report
// read them here).
struct TOptionsValues {
  double OpacityGrid = 0.2;
  bool HidePhase = true;
  int PhaseThreshold = 24;  // dB
  // "High", "Mid", "Low"; -1 none. "Mid" as designed: an empty box would
  // leave the responses on a grid the box cannot name.
  int MagResoIndex = 1;
  double CoverageLinesLength = 0.3;  // metres
  int Temperature = 25;              // printed by the report only
  int Humidity = 50;
  double NormalizedMin = 80;  // dB
  int InterferencesIndex = -1;  // FreqsCombo
};

// The project's texts as the Project Info page shows them, in the form
// the project keeps them (its 8-bit code page, cut to the stored lengths).
struct TProjectTexts {
  std::string Name, CreatedBy, Coordinates, Description;
};

// The third-octave items of the hidden interference box, "20" .. "20000".
const std::vector<std::string>& InterferenceFrequencyItems();

class TOptionsPresenter final : public TFramePresenter {
public:
  // `report` is the library report the grid shows.
  TOptionsPresenter(const TEditorContext& context, TOptionsHosts hosts, const TLibraryReport& report);

  const TOptionsValues& Values() const { return values_; }

  // --- window events ---------------------------------------------------------
  // Mirrors in the main window's state, then the memory read-out.
  void FormActivate();
  // The project texts into the project.
  void FormDeactivate();

  // --- the main window's calls ---------------------------------------------------
  // The settings read at the first activation (Options keys of this
  // window; their handlers run as the controls change).
  void ApplySettings(const TPrefSettings& settings);
  // This window's part of the values written back on closing.
  void CollectCloseSettings(TCloseSettings& values) const;
  // The project's texts and scale shown (a project opened or created).
  void ShowProjectValues();
  // The texts shown; what the report prints and a save stores.
  TProjectTexts ProjectTexts() const;
  // The texts shown into the project (as the window's deactivation does).
  void StoreProjectTexts();
  // The memory figures of the main window's read-out.
  void ShowMemoryLabels(const std::string& installed, const std::string& available, const std::string& used,
                        const std::string& maps);
  // The normalised maximum arrived with the maps.
  void ShowMaxLevel(double value);
  // SetMagResolution for item 0..2: the microphones' grid's band width
  // (each drawing reads it against the graph's grid).
  void SetMagResolution(int item);

  // --- controls that are no kit controls -------------------------------------
  void OpacityBarChange(double value);
  void SceneBackgroundColorBClick();
  void MemRefreshBClick();
  // The summation radios: each one that changes runs this with its tag.
  void SPLSumTypeRBChange(int tag);
  void DescriptionMemoEdited(std::string text);
  // Any key in the description marks the project modified.
  void DescriptionKeyDown();

  // --- library page ----------------------------------------------------------------
  // A click in a cell; only the remove column acts.
  void LibraryStringGridCellClick(int column, int row);
  void CheckLibButtonClick();
  // The button's state follows the updates (shown while available, enabled
  // while idle).
  void RefreshLibraryButton();
  const TLibraryReport& Report() const { return report_; }
  // A check, a download or an import is under way: the window stays.
  bool Busy() const { return hosts_.Library.UpdatesBusy(); }

private:
  void DeclarePreferences();
  void DeclareProjectInfo();
  void DeclareMapping();
  void ShowHints();
  void DeclareGridLimit(const char* control, TVenueDimension axis, int maxLength);
  void GridLimitExit(const char* control, TVenueDimension axis, const std::string& typed);
  int VenueSize(TVenueDimension axis) const;
  void ShowVenueSizes();
  void PhaseThresholdNBChange();
  void MagResoComboBoxClosePopup(int item);
  void MaxdBuEditChange();
  void AutoScaleCheckBoxChange(bool checked);
  void ShowSumType(int type);
  bool Starting() const;
  void Publish(TFieldBits settings) const;

  TEditorContext context_;
  TOptionsHosts hosts_;
  const TLibraryReport& report_;
  TOptionsValues values_;
  std::string description_;
  TSubscription airLossShown_;
};

}  // namespace lumira
