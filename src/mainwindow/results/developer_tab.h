#pragma once
// The developer tab: diagnostic read-outs into its memo and tuning
// switches of the calculation. Shown only in developer mode; nothing else
// depends on it.

#include <QMetaObject>

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;
class TResultsPresenter;
class TViewController;

struct TDeveloperTabHost {
  TAcousticProject* Project = nullptr;
  TPhysicalSpace* Space = nullptr;
  TResultsPresenter* Results = nullptr;
  // Optional.
  TViewController* Views = nullptr;
  std::function<void()> RenderRequest;
  std::function<void()> RemoveSelection;
  std::function<void()> ShowOptions;
};

class TDeveloperTab {
public:
  // Adds the tab's controls to `page`, above what it holds already.
  TDeveloperTab(QWidget& page, TDeveloperTabHost host);
  ~TDeveloperTab();
  TDeveloperTab(const TDeveloperTab&) = delete;
  TDeveloperTab& operator=(const TDeveloperTab&) = delete;

  QPlainTextEdit& Memo1() { return *memo_; }

private:
  QWidget* BuildButtons(QWidget& page);
  QWidget* BuildSwitches(QWidget& page);
  QWidget* BuildBoxes(QWidget& page);
  void ShowLines(const std::vector<std::string>& lines);
  void ReadCamera();
  void RenderRequest();
  template <typename Signal, typename Widget, typename F>
  void On(Widget* widget, Signal signal, F handler);

  TDeveloperTabHost host_;
  QPlainTextEdit* memo_ = nullptr;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumira
