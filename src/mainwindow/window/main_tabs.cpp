/*
 * Builds the main tab control with nine pages, named and captioned from a table whose order is the
 * TMainTab order. Four pages get a menu column, an optional side column and a content area, and
 * Cabinets and DSP wrap their content in a scroll area. Relayout() gives each of the four a
 * content width based on the client width. The frequency-response page gets a host widget, the
 * developer page gets its row of controls, and a corner widget holding a spacer keeps room at the
 * right of the tab bar.
 */
#include "mainwindow/window/main_tabs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "editors/kit/page_scroll_area.h"
#include "settings/language_choice.h"
#include "mainwindow/window/responsive_layout.h"

namespace lumira {

namespace {

// Name becomes the page's object name, and Caption the tab's text.
struct TTabInfo {
  const char* Name;
  const char* Caption;
};

// The captions of the tabs other than "Developer" and "Beam Steering" are
// this program's own choice.
constexpr std::array<TTabInfo, 9> kTabs = {{
    {"VenueAndZonesTabItem", "Venue"},
    {"LineArrayTabItem", "Line Arrays"},
    {"CabinetsTabItem", "Cabinets"},
    {"DistributionTabItem", "Distribution"},
    {"SoundSystemTabItem", "Sound System"},
    {"FreqRespTabItem", "Frequency Response"},
    {"DSPTabItem", "DSP"},
    {"DeveloperTabItem", "Developer"},
    {"BeamSteeringTabItem", "Beam Steering"},
}};

constexpr int kMenuColumnWidth = 150;
constexpr int kZonesSideWidth = 120;
// The single cabinets' Insert Offset group.
constexpr int kCabinetsSideWidth = 132;

// A fixed width sets both the minimum and the maximum width, so FitContent can read a column's
// width back through minimumWidth().
QWidget* Column(QWidget& page, const QString& name, int width) {
  auto* column = new QWidget(&page);
  column->setObjectName(name);
  column->setFixedWidth(width);
  return column;
}

// Page, Show and the visibility calls all use this index, so kTabs must list the tabs in
// TMainTab's order.
int Index(TMainTab tab) { return static_cast<int>(tab); }

}  // namespace

TMainTabs::TMainTabs(QWidget& parent) : tabs_(new QTabWidget(&parent)) {
  tabs_->setObjectName("MainTabControl");
  for (size_t i = 0; i < kTabs.size(); ++i) {
    auto* page = new QWidget(tabs_);
    page->setObjectName(kTabs[i].Name);
    pages_[i] = page;
    tabs_->addTab(page, QString::fromUtf8(kTabs[i].Caption));
  }
  // Each: its side column, whether it is the zones page, whether it
  // scrolls. The editors of the venue objects and groups are tab pages,
  // which scroll themselves; the lists of cabinets and processes, rows
  // wider than a narrow window, scroll with their captions.
  content_[0] = MakeContentPage(Page(TMainTab::LineArray), "LineArray", {{}, false, false});
  content_[1] =
      MakeContentPage(Page(TMainTab::Cabinets), "Cabinets", {{"CabinetsSideLayout", kCabinetsSideWidth}, false, true});
  content_[2] =
      MakeContentPage(Page(TMainTab::VenueAndZones), "Zones", {{"ZonesLeftLayout", kZonesSideWidth}, true, false});
  content_[3] = MakeContentPage(Page(TMainTab::DSP), "DSP", {{}, false, true});

  // The button lives in the Cabinets page's menu column, which is content_[1].
  button22_ = new QPushButton(QStringLiteral("DSP"), content_[1].Menu);
  button22_->setObjectName("Button22");
  button22_->setToolTip(QStringLiteral("External DSP Process (User Process)"));

  // The zero-margin layout makes the panel host fill the whole frequency-response page.
  layout1_ = new QWidget(&Page(TMainTab::FreqResp));
  layout1_->setObjectName("Layout1");
  auto* freqLayout = new QVBoxLayout(&Page(TMainTab::FreqResp));
  freqLayout->setContentsMargins(0, 0, 0, 0);
  freqLayout->addWidget(layout1_);

  BuildDeveloperPage(Page(TMainTab::Developer));

  // The corner's width comes from its size hint: a layout holding a spacer.
  corner_ = new QWidget(tabs_);
  corner_->setObjectName("TabCornerRoom");
  auto* cornerLayout = new QHBoxLayout(corner_);
  cornerLayout->setContentsMargins(0, 0, 0, 0);
  // The spacer starts 0 wide, so the tab bar keeps no room until SetRightCornerRoom is called.
  cornerRoom_ = new QSpacerItem(0, 1, QSizePolicy::Fixed, QSizePolicy::Fixed);
  cornerLayout->addSpacerItem(cornerRoom_);
  tabs_->setCornerWidget(corner_, Qt::TopRightCorner);
}

// The row holds the menu, then the side column if there is one, then the area with stretch 1. A
// trailing stretch takes up the width left over when FitContent fixes the area's width.
TMainTabs::TContentPage TMainTabs::MakeContentPage(QWidget& page, const char* name, TContentKind kind) {
  TContentPage result;
  result.Zones = kind.Zones;
  auto* row = new QHBoxLayout(&page);
  row->setContentsMargins(0, 0, 0, 0);
  result.Menu = Column(page, QString::fromUtf8(name) + "MenuLayout", kMenuColumnWidth);
  row->addWidget(result.Menu);
  if (kind.Side.Name != nullptr) {
    result.Side = Column(page, QString::fromUtf8(kind.Side.Name), kind.Side.Width);
    row->addWidget(result.Side);
  }
  // For a scrolling page, Area is the scroll area and Content the widget inside it. Otherwise both
  // point to the same widget, so FitContent always sizes Area.
  if (kind.Scrolls) {
    auto* area = new TPageScrollArea(&page);
    result.Content = new QWidget(area);
    area->setWidget(result.Content);
    result.Area = area;
  } else {
    result.Content = new QWidget(&page);
    result.Area = result.Content;
  }
  result.Content->setObjectName(QString::fromUtf8(name) + "ContentLayout");
  row->addWidget(result.Area, 1);
  row->addStretch(0);
  return result;
}

void TMainTabs::BuildDeveloperPage(QWidget& page) {
  auto* layout = new QVBoxLayout(&page);
  languageSelect_ = new QComboBox(&page);
  languageSelect_->setObjectName("LanguageSelect");
  for (std::string_view code : kLanguageCodes) {
    languageSelect_->addItem(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
  }
  // An index of -1 leaves no language selected after the codes are added.
  languageSelect_->setCurrentIndex(-1);
  auto* languageButton = new QPushButton(QStringLiteral("LanguageB"), &page);
  languageButton->setObjectName("LanguageB");
  // Enabled once the window binds it to the language window.
  languageButton->setEnabled(false);
  auto* button11 = new QPushButton(QStringLiteral("Load Icons"), &page);
  button11->setObjectName("Button11");
  button11->setVisible(false);
  diagnosticLabel_ = new QLabel(&page);
  diagnosticLabel_->setObjectName("DiagnosticLabel");
  // One row under the developer controls, which take the page's height.
  auto* row = new QHBoxLayout;
  row->addWidget(languageSelect_);
  row->addWidget(languageButton);
  row->addWidget(button11);
  row->addWidget(diagnosticLabel_, 1);
  layout->addLayout(row);
}

// at() throws std::out_of_range for a value past the ninth page instead of reading outside the
// array.
QWidget& TMainTabs::Page(TMainTab tab) { return *pages_.at(static_cast<size_t>(Index(tab))); }

void TMainTabs::Show(TMainTab tab) { tabs_->setCurrentIndex(Index(tab)); }

void TMainTabs::SetTabVisible(TMainTab tab, bool visible) { tabs_->setTabVisible(Index(tab), visible); }

bool TMainTabs::IsTabVisible(TMainTab tab) const { return tabs_->isTabVisible(Index(tab)); }

void TMainTabs::SetRightCornerRoom(int width) {
  // An unchanged width returns early, so repeated calls do not trigger a relayout.
  if (cornerRoom_->sizeHint().width() == width) return;
  cornerRoom_->changeSize(width, 1, QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The layout caches its size hint, so it must be invalidated before the spacer's new width shows
  // up in the corner's hint.
  corner_->layout()->invalidate();
  // The tab control lays its bar out again for the corner's new size hint.
  corner_->updateGeometry();
}

void TMainTabs::Relayout(int clientWidth) {
  for (const TContentPage& page : content_) FitContent(page, clientWidth);
}

void TMainTabs::FitContent(const TContentPage& page, int clientWidth) {
  // Whatever the menu and side columns leave is the width free for the content. For example, a
  // 1000-pixel client on the Cabinets page leaves 1000 − 150 − 132 = 718.
  int free = clientWidth - page.Menu->minimumWidth();
  if (page.Side != nullptr) free -= page.Side->minimumWidth();
  // When ContentPageWidth gives no width, the limits are cleared so the area stretches with its
  // factor of 1 again.
  if (const std::optional<int> width = ContentPageWidth(free, page.Zones)) {
    page.Area->setFixedWidth(*width);
  } else {
    page.Area->setMinimumWidth(0);
    page.Area->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

}  // namespace lumira
