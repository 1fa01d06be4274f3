// What the main frame shows and refreshes when the document changes, one seam per part of the
// window: the frame with its ribbon, the views, the views' edits in progress, the status bar,
// the program's project list and the document's panes. Nothing here asks the user anything
// (that is Dialogs). A run without a main window (a batch run, the headless program) has none
// of them at all: the callers' rules say what a run without them does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/document/document/view_state/view_options.h"

namespace vantrel {

// One paragraph of the comments pane.
struct CommentParagraph {
  std::string text;
  Colour colour = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const CommentParagraph&) const = default;
};

// What the comments pane shows: disabled with a notice, or the comments newest first.
struct ItemCommentsPane {
  bool enabled = false;
  std::vector<CommentParagraph> paragraphs;
};

// The document's modeless add-comment window: at most one per document, showing the
// comments of one item and writing them to the project database after every change.
class CommentWindow {
 public:
  virtual ~CommentWindow() = default;
  virtual bool IsShown() const = 0;
  // The item whose comments the window shows.
  virtual int ItemIndex() const = 0;
  // The window holds text not yet posted (its post button is enabled).
  virtual bool HasUnpostedText() const = 0;
  // Posts the text as the post button does.
  virtual void PostComment() = 0;
  // Saves the shown item and follows the document's active item.
  virtual void FollowActiveItem() = 0;
  // Saves the shown item, closes and destroys the window; the document forgets it.
  virtual void Close() = 0;
};

// The main frame itself: its ribbon, its layout selector, its client area and sounds, and the
// application settings it keeps. A run without a main window has none; its settings are
// written when the program ends.
class MainFrameShell {
 public:
  virtual ~MainFrameShell() = default;
  // Whether a main window exists (ribbon, views, navigator can be refreshed).
  virtual bool HasMainWindow() const = 0;
  // The project state changed; the comment control is enabled only from state 3 on.
  virtual void OnProjectStateChanged(int state) = 0;
  // Ribbon galleries, layout selector, lookup caches and navigator after a new project.
  virtual void RefreshAfterNewProject() = 0;
  // The units elements of the ribbon after the units changed.
  virtual void RefreshUnits() = 0;
  virtual void RefreshRibbon() = 0;
  virtual void SelectRibbonCategory(int index) = 0;
  // The main frame's layout selector lists the document's layouts again (after an import).
  virtual void RefreshLayoutSelector() = 0;
  // Width and height of the main window's MDI client area; nullopt without a main window.
  virtual std::optional<std::pair<int, int>> GetMdiClientSize() const = 0;
  // Plays the system asterisk sound without waiting (after a long save or read).
  virtual void PlayAsteriskSound() = 0;
  // Saves the application settings file (interactive mode, at document destruction, after
  // a Set as Default). False, the user told which file, when it could not be written.
  [[nodiscard]] virtual bool SaveApplicationSettings() = 0;
};

// The view windows of the document's views (view_registry.cpp, view_placements.cpp).
class ViewWindows {
 public:
  virtual ~ViewWindows() = default;
  // Shows (creating when missing) the view of the kind and marks it open.
  virtual void ShowView(int viewKind) = 0;
  // Hides the frame of the kind when one exists (the record stays).
  virtual void HideView(int viewKind) = 0;
  // Destroys the frame window of the kind when one exists.
  virtual void DestroyView(int viewKind) = 0;
  // Sends the active view of the kind's frame an update with the hint (kind -1: every view).
  virtual void UpdateView(int viewKind, int hint) = 0;
  // A selected period range (absolute periods, first <= last) reaches the open views of
  // every kind but the sender's as the period-selection update (hint 4).
  virtual void UpdateViewsWithPeriods(int fromKind, int firstPeriod, int lastPeriod) = 0;
  // The open graph views recompute their data at their next paint.
  virtual void InvalidateGraphViews() = 0;
  // Sends the command (print, print preview) to the active view of the kind's frame.
  virtual void RouteCommandToView(int viewKind, int command) = 0;
  // The window placement of the kind's frame; nullopt when it has no visible frame or the
  // placement cannot be read. Coordinates are those of the main window's MDI client area.
  virtual std::optional<WindowPlacement> GetViewPlacement(int viewKind) const = 0;
  // Moves the kind's frame to the placement (show command and normal rectangle).
  virtual void SetViewPlacement(int viewKind, const WindowPlacement& placement) = 0;
};

// The edits a view window holds that the document has not taken yet: a graph's event list
// window and the override view's pending entries (views/view_panes.cpp). Only a main window
// has them.
class ViewEditWindows {
 public:
  virtual ~ViewEditWindows() = default;
  // The graph view of the kind (1, 13 to 16) shows its event list window.
  virtual bool HasEventWindow(int graphKind) const = 0;
  // The graph's event window asks to save a changed event schedule (Yes applies it); false
  // only when the user cancelled.
  virtual bool ConfirmEventChanges(int graphKind) = 0;
  // Destroys the graph's event window; the frame updates its title.
  virtual void CloseEventWindow(int graphKind) = 0;
  // The override view (kind 3) holds edits not yet saved into the items.
  virtual bool OverrideViewHasPendingEdits() const = 0;
  // The override view's commit question, asked while the document's uncommitted-edits flag
  // is set: Yes commits and asks again, No restores the items and clears the flag.
  virtual void AskToCommitOverrides() = 0;
  // The override view asks whether to keep its pending edits and saves them on Yes.
  virtual void AskToKeepOverrideEdits() = 0;
  virtual void ResetOverrideEditState() = 0;
};

// The main window's status bar (progress.cpp). Only a main window has one; a run without it
// reports its progress through the session's progress sink.
class StatusBar {
 public:
  virtual ~StatusBar() = default;
  // Pane 0 of the status bar shows the text.
  virtual void SetStatusText(const std::string& text) = 0;
  // Shows the ready text or the navigator's selected item in status pane 0.
  virtual void ShowNavigatorSelectionStatus() = 0;
  // Pane 1 becomes a progress bar of that many steps (0 removes it); the position moves.
  virtual void SetProgressBar(int range) = 0;
  virtual void SetProgressPosition(int position) = 0;
};

// The program's list of projects and windows: the desktop's other windows, the recent files,
// the last loaded project and what a closed project leaves (zipped_project.cpp,
// save_project.cpp, project_open.cpp, close_project.cpp).
class ProjectWindowList {
 public:
  virtual ~ProjectWindowList() = default;
  // The titles of the other top-level windows of the desktop (not this program's own).
  virtual std::vector<std::string> CollectWindowTitles() const = 0;
  virtual void AddToRecentFileList(const std::string& path) = 0;
  // Removes the entry equal to the path (case ignored); whether one was removed.
  virtual bool RemoveFromRecentFileList(const std::string& path) = 0;
  // The list recomputes the display name of every entry.
  virtual void RefreshRecentFileList() = 0;
  // Remembers the path as the application's last loaded project.
  virtual void RememberLoadedProject(const std::string& path) = 0;
  // After a project failed to open, whether the window has a page of its own to go on from
  // (the start page); without one the document asks for a new project in the failed one's
  // place.
  virtual bool GoesOnFromStartPage() const = 0;
  // Closing: forgets the current-project record, empties the navigator (keeping its active
  // tab in the settings), empties and disables the comments pane, closes the add-comment
  // window, hides the comparison bar and refreshes the layout selector.
  virtual void ReleaseDocumentPanes() = 0;
};

// The panes beside the views that follow the document's active item: the navigator with its
// search box, the comments pane and its add-comment window, the hot-list box and the
// comparison bar (item_navigation.cpp, document_navigator.cpp). Only a main window has them.
class DocumentPanes {
 public:
  virtual ~DocumentPanes() = default;
  // The active item changed: the status bar shows the navigator selection, open
  // product-mapping and add-comment windows follow the item and the navigator remembers
  // the item's entry as the one to show selected.
  virtual void OnActiveItemChanged(int index) = 0;
  // Gives the focus to the navigator's search box with its text selected; false when the
  // main window has no search box.
  virtual bool FocusNavigatorSearch() = 0;
  // The comments pane of the active item gets these contents.
  virtual void ShowItemComments(const ItemCommentsPane& pane) = 0;
  // Creates and shows the add-comment window for the main item; the first window of a
  // document is placed beside the navigator pane. Null when no window can be shown.
  virtual std::shared_ptr<CommentWindow> OpenCommentWindow(int item, bool firstInDocument) = 0;
  // The hot-list box shows these main items in this order (the document holds the list).
  virtual void ShowHotList(const std::vector<int>& items) = 0;
  // The comparison bar back to its initial state (no compared models, expert selection).
  virtual void ResetComparisonBar() = 0;
  // Graph window 1's series, zoom or layout were toggled: the comparison bar keeps them for
  // the mode it is in, so showing or hiding it later does not put older ones back.
  virtual void StoreComparisonGraphStyles() = 0;
  // Hides the comparison bar; the main frame lays its panes out again.
  virtual void HideComparisonBar() = 0;
};

} // namespace vantrel
