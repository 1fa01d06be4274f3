// The layout manager (dialog 209) without a window: a working copy of the project's layouts
// and the layout being edited, the name box's entries (the commands New, Rename, Save As and
// Delete, then the layouts' names), the list of the project's views with a display and a
// settings cell each, and the four include options. Nothing reaches the project's layouts
// until Apply or OK, but for the Yes of the save question, and choosing a layout shows it in
// the windows at once. The capture, apply and store operations are the layout commands'.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/document/document/state/bookmark.h"

namespace vantrel {
class CScriptDoc;
class WindowDocument;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kBookmarksDialogId = 209;
inline constexpr int kBookmarkNameBox = 2665;
inline constexpr int kBookmarkViewList = 1510;
inline constexpr int kBookmarkDelete = 3027;
inline constexpr int kBookmarkApply = 1009;
// The include options' check boxes.
inline constexpr int kIncludeHotList = 1159;
inline constexpr int kIncludeNavigator = 2728;
inline constexpr int kIncludeSelectedItem = 2736;
inline constexpr int kIncludeProjectState = 3510;
// The view list's check columns.
inline constexpr int kDisplayColumn = 1;
inline constexpr int kSettingsColumn = 2;

enum class NameBoxCommand { None, New, Rename, SaveAs, Delete };

struct NameBoxEntry {
  std::string text;
  NameBoxCommand command = NameBoxCommand::None; // None: a layout's name
};

struct BookmarkViewRow {
  int kind = 0;
  std::string title;
  bool display = false;  // the layout shows the view
  bool settings = false; // the layout keeps the view's settings
};

class CBookmarksDlg {
 public:
  // `edited`: the active layout while the windows still show it, else nullopt (a layout
  // without a name).
  CBookmarksDlg(CScriptDoc& doc, std::optional<CBookmark> edited);

  // When the project has no layouts, the dialog starts on New.
  void OnOpen();
  // After the dialog: the main window's layout selector shows the project's layouts again.
  void OnClosed();

  const std::vector<NameBoxEntry>& NameEntries() const { return entries_; }
  int NameSelection() const { return selection_; }
  // The name box's choice: a command entry runs its command, a name edits that layout.
  void ChooseNameEntry(int index);

  // The view list shows while the edited layout has a name.
  bool ViewListShown() const { return !edited_.name.empty(); }
  const std::vector<BookmarkViewRow>& ViewRows() const { return rows_; }
  // A click on a check cell (kDisplayColumn or kSettingsColumn) of the row turns it.
  void ClickCell(int row, int column);

  bool IncludeOption(int control) const;
  void SetIncludeOption(int control, bool on);

  void Delete();
  // Apply: the working layouts become the project's; the edited layout is shown, taken again
  // from the windows and stored in the project database.
  void Apply();

  bool ApplyEnabled() const { return applyEnabled_; }
  bool DeleteEnabled() const { return selection_ != 0; }
  // The name box's tooltip.
  const std::string& Description() const { return edited_.description; }

  const BookmarkMap& Working() const { return working_; }
  const CBookmark& Edited() const { return edited_; }

 private:
  void Refill();
  void FillNameBox();
  void FillViewRows();
  void UpdateButtons();
  // The view list's cells go into the edited layout, and the layout into the working map.
  void ReadViewRows();
  void KeepInWorkingMap();
  void AskToSaveChanges();
  // The name-and-description dialog; nullopt on Cancel or for a name that cannot be kept
  // (said in a message).
  std::optional<std::pair<std::string, std::string>> AskName(int title, const std::string& name,
                                                             const std::string& description);
  void OnNew();
  void OnRename();
  void OnSaveAs();
  void ChooseLayout(const std::string& name);

  CScriptDoc& doc_;        // the layout operations
  WindowDocument& window_; // the layouts, views and options the window shows
  BookmarkMap working_;
  CBookmark edited_;
  std::vector<NameBoxEntry> entries_;
  int selection_ = 0;
  std::vector<BookmarkViewRow> rows_;
  bool applyEnabled_ = false;
};

} // namespace vantrel::ui
