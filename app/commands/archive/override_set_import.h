// The archived override sets as data: every roadmap step of the project's archive with the
// override rows written under it, listed with its origin, hierarchy, units, project, last
// update, count and status (current, out of sync, archived), filtered and sorted as the
// planner asks; chosen sets loaded back into the project, which first switches to a set's
// hierarchy and units. Another project's archive is browsed alike, only read: its sets are
// all external. The window draws it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/settings/option_blocks.h"
#include "app/data/project_db/document/zelt_override_records.h"

namespace vantrel {

class CScriptDoc;
class OverrideReportSource;

// One override set (one roadmap step) as listed and compared; the source's decimal
// separator is the browsed project's, kept for the caller.
struct OverrideSetInfo : data::RoadmapStep {
  int sourceDecimalSeparator = '.';
};

enum class OverrideSetStatus { Current, OutOfSync, Archived, External };

// One list row as shown, columns 0 to 6, with its set.
struct OverrideSetRow {
  OverrideSetInfo set;
  OverrideSetStatus status = OverrideSetStatus::Archived;
  std::vector<std::string> cells;
};

class CZELTImportOverrideDlg {
 public:
  // The checks and the origin come from the caller's filter record; the chosen origin
  // starts at the current origin. The record is left as it was: the own archive's filters
  // are the dialog's own.
  CZELTImportOverrideDlg(CScriptDoc& doc, const OverrideReportFilterOptions& filter,
                         int sourceDecimalSeparator);
  // Another project's archive: the three filters start cleared, the current-project filter
  // is not offered, and the checks and the chosen origin go back into the caller's record
  // when the dialog closes. The archive must outlive the dialog.
  CZELTImportOverrideDlg(CScriptDoc& doc, OverrideReportFilterOptions& filter, OverrideReportSource& archive,
                         int sourceDecimalSeparator);
  ~CZELTImportOverrideDlg();
  CZELTImportOverrideDlg(const CZELTImportOverrideDlg&) = delete;
  CZELTImportOverrideDlg& operator=(const CZELTImportOverrideDlg&) = delete;

  // Fills the list; false without a connected archive.
  bool OnInitDialog();

  // The three checks and the chosen origin (kept within the history): each refills the list.
  void SetSimilarSeriesFilter(bool on);
  void SetCurrentProjectFilter(bool on);
  void SetOriginFilter(bool on);
  void SetChosenOrigin(int period);
  // The rows selected in the list (positions).
  void SelectRows(std::vector<int> rows) { selected_ = std::move(rows); }
  // The selected positions: cleared by every refill, kept by Apply.
  const std::vector<int>& SelectedRows() const { return selected_; }
  // Apply is offered with rows selected of the project's hierarchy and units only.
  bool ApplyEnabled() const;
  bool CurrentProjectFilterEnabled() const { return foreign_ == nullptr; }
  // Empty for the own archive (the window's own title); for another one string 33076 with
  // that archive's file name.
  std::string Title() const;
  // A header click: sorted by that column, then the column's direction flips.
  void OnColumnClick(int column);
  // Loads the selected sets in list order, stopping at the first that fails; the number of
  // overrides loaded (also told as message 34576).
  int OnApply();

  const std::vector<OverrideSetRow>& Rows() const { return rows_; }
  int ChosenOrigin() const { return chosenOrigin_; }
  bool SimilarSeriesFilter() const { return similarSeries_; }
  bool CurrentProjectFilter() const { return currentProject_; }
  bool OriginFilter() const { return byOrigin_; }
  // The chosen origin's range (the first to the last historical period), its period label
  // and whether it can be changed: only with the origin filter on.
  int FirstChosenOrigin() const;
  int LastChosenOrigin() const;
  std::string ChosenOriginLabel() const;
  bool ChosenOriginEnabled() const { return byOrigin_; }
  static const std::vector<std::string>& Headers();

 private:
  void LoadSetList();
  OverrideSetStatus StatusOf(const OverrideSetInfo& set) const;
  std::vector<std::string> CellsOf(const OverrideSetInfo& set, OverrideSetStatus status) const;
  int ApplySets(const std::vector<OverrideSetInfo>& sets);

  CScriptDoc& doc_;
  OverrideReportSource* source_ = nullptr;              // the archive browsed
  OverrideReportSource* foreign_ = nullptr;             // another project's archive, when that is browsed
  OverrideReportFilterOptions* callerFilter_ = nullptr; // written back for another archive
  int sourceDecimalSeparator_;
  bool similarSeries_ = false;
  bool currentProject_ = false;
  bool byOrigin_ = false;
  int chosenOrigin_ = 0;
  std::vector<OverrideSetRow> rows_;
  std::vector<int> selected_;
  std::vector<bool> secondDirection_ = std::vector<bool>(7, false);

  // The project as it stands: its ids, its in-process rows by item and their time range.
  struct CurrentSet {
    int project = 0, hierarchy = 0, units = 0, origin = 0, lastStep = 0;
    std::map<int, std::vector<data::OverrideEntry>> rows;
    platform::OleDate first = platform::OleDate::Null();
    platform::OleDate last = platform::OleDate::Null();
  };
  CurrentSet current_;
  void ReadCurrentSet();
};

// Loads one set into the project: its hierarchy and units first (refused, saying why, when
// the project cannot take them), then its overrides of the forecast horizon. `count` grows by
// the overrides loaded; false when the set was not loaded.
bool ApplyArchivedOverrideSet(CScriptDoc& doc, OverrideReportSource& archive, const OverrideSetInfo& set,
                              int& count, bool redraw);
// The set's override rows of the horizon into the project; the number loaded.
int ImportOverridesFromArchive(CScriptDoc& doc, OverrideReportSource& archive, const OverrideSetInfo& set);

} // namespace vantrel
