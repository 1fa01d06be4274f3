// The archive control panel as data: the contents grid (one row per archive table, and per
// view when asked, with its record count, last update and first and newest period, of the
// current project or of the whole database), the three purge origins with their range and
// labels, the comments date and which buttons are offered. The window draws it.
#pragma once

#include <string>
#include <vector>

#include "app/data/project_db/archive/zelt_archive_contents.h"
#include "platform/time/ole_date.h"

namespace vantrel {

class CScriptDoc;

// One grid row as shown: a blank row (no records) has empty, covered cells 3 to 5.
struct ControlPanelRow {
  std::string table;
  std::string count; // "%ld", "NA" for a view not counted, "Error" for one that failed
  std::string lastUpdate;
  std::string first;
  std::string newest;
  bool blank = false;
  bool operator==(const ControlPanelRow&) const = default;
};

// A purge origin's spinner: its absolute period, its range and the label shown beside it.
struct PurgeOriginControl {
  int value = -1;
  int minimum = 0;
  int maximum = 0;
  std::string label;
};

class CZELTControlPanelDlg {
 public:
  // `now` is the time the panel opens: the comments date starts 30 days before it.
  CZELTControlPanelDlg(CScriptDoc& doc, platform::OleDate now);

  // Sets the purge origins, their range and labels and the comments date, then fills the grid.
  bool OnInitDialog();
  // Reads the archive into the grid; false without a connected archive. Changes nothing.
  bool FillContents();

  // The scope radios (all 1030, current project 1188) and the include-views check (1172):
  // each change refills the grid.
  void SetCurrentProjectOnly(bool currentProject);
  void SetIncludeViews(bool include);
  // A spinner moved: the value kept within its range and the label refreshed.
  void SetForecastPurgeOrigin(int period) { SetOrigin(forecastPurge_, period); }
  void SetOverridePurgeOrigin(int period) { SetOrigin(overridePurge_, period); }
  void SetMappedHistoryPurgeOrigin(int period) { SetOrigin(mappedHistoryPurge_, period); }
  void SetCommentDate(platform::OleDate date) { commentDate_ = date; }

  const std::vector<ControlPanelRow>& Grid() const { return grid_; }
  const PurgeOriginControl& ForecastPurgeOrigin() const { return forecastPurge_; }
  const PurgeOriginControl& OverridePurgeOrigin() const { return overridePurge_; }
  const PurgeOriginControl& MappedHistoryPurgeOrigin() const { return mappedHistoryPurge_; }
  platform::OleDate CommentDate() const { return commentDate_; }
  bool CurrentProjectOnly() const { return currentProject_; }
  bool IncludeViews() const { return includeViews_; }
  // Compaction exists for SQLite files only; purging items is a debugging aid.
  bool CompactEnabled() const;
  bool PurgeItemsVisible() const;

  // The grid's column headers, 1 to 5.
  static const std::vector<std::string>& Headers();

 private:
  bool DataRead() const;
  void SetOrigin(PurgeOriginControl& control, int period) const;
  std::string RangeLabel(int period) const;
  ControlPanelRow ShownRow(const data::ArchiveContentsRow& row) const;

  CScriptDoc& doc_;
  platform::OleDate now_;
  bool currentProject_ = false;
  bool includeViews_ = false;
  PurgeOriginControl forecastPurge_;
  PurgeOriginControl overridePurge_;
  PurgeOriginControl mappedHistoryPurge_;
  platform::OleDate commentDate_;
  std::vector<ControlPanelRow> grid_;
};

} // namespace vantrel
