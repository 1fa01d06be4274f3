// The row chooser (dialog 212) without a toolkit: which rows a view shows, picked from the
// candidate rows of the view kind through a category filter and a check list of row names.
// The caller's set of names is written only by OK; the working set keeps the ticks of rows
// the filter hides. The rectangle of the last chooser closed is kept for the whole run, so
// every caller's chooser opens where the last one was closed.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/utilities/view_placement.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel::ui {

inline constexpr int kRowChooserDialogId = 212;
inline constexpr int kIdcRowChooserFilter = 1349;
inline constexpr int kIdcRowChooserFilterLabel = 1348;
inline constexpr int kIdcRowChooserList = 2737;
inline constexpr int kIdcRowChooserClear = 1309;

class CExtTypeSelDlg {
 public:
  CExtTypeSelDlg(const std::vector<ExtType>& candidates, std::set<std::string>& result);

  // The filter entries (string ids of their labels), All first and chosen; the list filled,
  // the dialog ready, OK enabled only while the working set differs from the caller's set.
  void OnInitDialog();
  // --- The controls' state ---------------------------------------------------------------
  static std::vector<int> FilterEntries();
  int FilterIndex() const { return filter_; }
  const std::vector<std::string>& ListedNames() const { return listed_; }
  const std::vector<bool>& ListedChecks() const { return checks_; }
  bool IsOkEnabled() const { return working_ != *result_; }
  const std::set<std::string>& WorkingSet() const { return working_; }
  // --- The controls' notifications -------------------------------------------------------
  void OnFilterChange(int index);
  void OnCheckChange(int position, bool checked);
  void OnClear();
  // The working set becomes the caller's set.
  void OnOK();
  // The window closes at the rectangle: the next chooser of the run opens there.
  static void OnDestroy(const app::Rect& rectangle);
  static std::optional<app::Rect> SavedRectangle();
  // Forgets the saved rectangle (a test's own start).
  static void ForgetRectangle();

 private:
  void FillList();
  void CollectChecks();

  const std::vector<ExtType>& candidates_;
  std::set<std::string>* result_;
  std::set<std::string> working_;
  int filter_ = 0;
  std::vector<std::string> listed_;
  std::vector<bool> checks_;
  bool ready_ = false;
};

} // namespace vantrel::ui
