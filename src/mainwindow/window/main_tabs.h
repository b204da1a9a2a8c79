#pragma once
// The main tab control and its pages. Four pages (line arrays, cabinets,
// zones, DSP) have a menu column and a content area whose width follows
// the window (see responsive_layout.h), the cabinets' and the processes'
// in a frame that scrolls them in a window too small for their rows; the
// others are plain hosts that the editors and panels fill.

#include <array>

#include "document/host_services.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QWidget;

namespace lumira {

class TMainTabs {
public:
  explicit TMainTabs(QWidget& parent);
  TMainTabs(const TMainTabs&) = delete;
  TMainTabs& operator=(const TMainTabs&) = delete;

  QTabWidget& MainTabControl() { return *tabs_; }
  QWidget& Page(TMainTab tab);
  void Show(TMainTab tab);
  void SetTabVisible(TMainTab tab, bool visible);
  bool IsTabVisible(TMainTab tab) const;

  // Lays the four content pages out for a client width.
  void Relayout(int clientWidth);
  // The tab captions end `width` pixels before the control's right edge,
  // where a panel stands over them.
  void SetRightCornerRoom(int width);

  // Cabinets page header button that opens the DSP tab.
  QPushButton& Button22() { return *button22_; }
  // Developer tab.
  QComboBox& LanguageSelect() { return *languageSelect_; }
  QLabel& DiagnosticLabel() { return *diagnosticLabel_; }
  // Host of the frequency-response panel.
  QWidget& Layout1() { return *layout1_; }

private:
  struct TContentPage {
    QWidget* Menu = nullptr;
    QWidget* Side = nullptr;  // a column between the menu and the content
    QWidget* Content = nullptr;
    QWidget* Area = nullptr;  // what stands beside the columns: the content, or what scrolls it
    bool Zones = false;
  };
  struct TSideColumn {
    const char* Name = nullptr;  // none: no side column
    int Width = 0;
  };
  struct TContentKind {
    TSideColumn Side;
    bool Zones = false;
    bool Scrolls = false;  // the content scrolls where the window is too small for it
  };
  TContentPage MakeContentPage(QWidget& page, const char* name, TContentKind kind);
  void BuildDeveloperPage(QWidget& page);
  static void FitContent(const TContentPage& page, int clientWidth);

  QTabWidget* tabs_;
  QWidget* corner_ = nullptr;
  QSpacerItem* cornerRoom_ = nullptr;
  std::array<QWidget*, 9> pages_{};
  std::array<TContentPage, 4> content_{};
  QPushButton* button22_ = nullptr;
  QComboBox* languageSelect_ = nullptr;
  QLabel* diagnosticLabel_ = nullptr;
  QWidget* layout1_ = nullptr;
};

}  // namespace lumira
