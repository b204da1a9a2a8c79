#pragma once
// TGroupTabControl: a tab control that holds the editors of line arrays,
// clusters and beam-steering columns, one per page, made by whichever of
// them comes first. A tab reads "Array n", "Cluster n" or "Beam Steering
// n" for its object, whose Tag is the tab's index.
//
// A project may hold thousands of groups, and an open, a clear or a
// command on a selection of them changes each one's tab in turn. So the
// tabs are the editor kit's tab pages (a widget only for each tab in
// sight), a group's editor is its presenter alone until the group's page
// is first shown or asked for, when its frame is made, and the pane
// follows the current tab once the events under way have ended, and only
// while the control is on screen: a command that makes tab after tab
// current makes at most the last one's frame. While the current tab is
// hidden (the selection holds no group of the control) the pane is blank.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/kit/tab_pages.h"

class QBoxLayout;

namespace lumira {

class TControl3D;
class TObject;

// The widget's box layout, a margin-less vertical one made when it has none.
QBoxLayout& ColumnOf(QWidget& widget);

// A group's editor on its tab: its presenter, made with the tab, and the
// frame that shows the presenter, made when the tab's page is.
class TGroupEditor {
public:
  virtual ~TGroupEditor() = default;
  // The frame, a child of `parent`; the editor outlives it.
  virtual QWidget* MakeFrame(QWidget& parent) = 0;
};

template <class Presenter, class Frame>
class TGroupEditorOf final : public TGroupEditor {
public:
  template <class... Args>
  explicit TGroupEditorOf(Args&... args) : presenter_(args...) {}
  Presenter& Presented() { return presenter_; }
  QWidget* MakeFrame(QWidget& parent) override { return new Frame(presenter_, &parent); }

private:
  Presenter presenter_;
};

class TGroupTabControl final : public TTabPages {
public:
  explicit TGroupTabControl(QWidget* parent = nullptr);
  ~TGroupTabControl() override;

  // The tab control of this name on `page`, made when the page has none yet.
  static TGroupTabControl& On(QWidget& page, const char* name);

  // The object's tab with an editor of a `Presenter` made of `args`,
  // shown by a `Frame`: the tab is the last and the active one, and the
  // object's Tag its index.
  template <class Presenter, class Frame, class... Args>
  Presenter& Add(TControl3D& object, Args&... args) {
    auto editor = std::make_unique<TGroupEditorOf<Presenter, Frame>>(args...);
    Presenter& presenter = editor->Presented();
    Add(object, std::move(editor));
    return presenter;
  }
  // The object's tab goes; its page and editor once the event under way
  // (the press of a button on the page, perhaps) has ended. Nothing when
  // it has no tab.
  void Release(const TControl3D& object);
  // Every tab of an object of `Kind` goes now, with its editor (what the
  // editors serve is going).
  template <class Kind>
  void DropTabsOf() {
    for (int i = count() - 1; i >= 0; --i) {
      if (dynamic_cast<const Kind*>(ObjectAt(i)) != nullptr) Drop(i);
    }
  }
  // Every tab's text and its object's Tag follow the tab order.
  void Sort();

  // The index of the object's tab, or -1: its Tag, as a tab is found
  // thousands of times in a command.
  int IndexOf(const TControl3D& object) const;
  // The object of tab `index`, or null.
  TObject* ObjectAt(int index) const;
  // The current tab's object, or null.
  TObject* CurrentObject() const { return ObjectAt(currentIndex()); }

  // Every tab hidden: the selection shows its groups' tabs again one by one.
  void HideAll();
  // The object's tab shown and, with `choose`, made the active one (the
  // strip scrolls to it); false when it has no tab.
  bool Show(const TControl3D& object, bool choose);

protected:
  QWidget* MakePage(int index, QWidget& pane) override;
  void CurrentTabChanged(int) override { ShowCurrentLater(); }
  void showEvent(QShowEvent* event) override;

private:
  class TPage;
  struct TTab {
    TControl3D* Object = nullptr;
    std::string Caption;
    TPage* Page = nullptr;  // a child of the control: the editor and, once made, the frame
  };

  void Add(TControl3D& object, std::unique_ptr<TGroupEditor> editor);
  // Tab `index` goes now, with its page.
  void Drop(int index);
  TTab Take(int index);
  void ShowCurrentLater();
  // The pane shows the current tab's page while the tab is shown, else
  // nothing; a control off screen waits until it shows.
  void ShowCurrent();

  std::vector<TTab> tabs_;
  bool paneQueued_ = false;
};

}  // namespace lumira
