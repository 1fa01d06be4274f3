// The archive control panel as data: the contents grid (one row per archive table, and per
// view when asked, with its record count, last update and first and newest period, of the
// current project or of the whole database), the three purge origins with their range and
// labels, the comments date and which buttons are offered. The window draws it.
#pragma once

#include <map>
#include <string>
#include <utility>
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
  // The contents group's caption: string 33390 with the archive database's file name (empty
  // without a connected archive).
  std::string GroupCaption() const;

  // The grid's column headers, 1 to 5.
  static const std::vector<std::string>& Headers();

  // ---- housekeeping (archive_housekeeping.cpp) ----
  // Each counts what it deletes, asks once (and, for the whole database, once more) and
  // refills the grid; false when cancelled, refused or failed (the failure in the
  // document's messages).
  // 1239, 1243: the archived forecast values, or the override rows, before their origin.
  bool OnPurgeForecasts();
  bool OnPurgeOverrides();
  // 1242 (debug mode): this project's archive items the document no longer has.
  bool OnPurgeItems();
  // 3195: every item's remapped history before its origin; the project forecasts again.
  bool OnClearMappedHistory();
  // 3196: every item's comments last updated before the comments date.
  bool OnClearComments();
  // 1063: with Shift the unused regression model definitions go first; an SQLite file is
  // then compacted.
  bool OnCompact(bool shiftHeld);

  // ---- the grid's table commands ----
  // The grid row whose table the commands below take (the current cell's row).
  void SetCurrentRow(int row) { currentRow_ = row; }
  // Whether "open in the spreadsheet" is offered: the row's table was saved as a workbook.
  bool CanOpenTableInExcel() const;
  // A right click on the row: it becomes the current row; the menu's commands in order
  // (2340, 2312, 2342, 2341) with whether each is offered.
  std::vector<std::pair<int, bool>> OnGridContextMenu(int row);
  // 2340: the table as "<project>_<table>.xlsx" in the output folder; 2312 opens it.
  bool OnSaveTableToExcel();
  bool OnOpenTableInExcel();
  // 2342: into an SQLite file the user chooses; 2341: into the project's input database.
  bool OnSaveTableToSqlite();
  bool OnSaveTableToOdbc();
  // Table name -> workbook written by 2340 while the panel is open.
  const std::map<std::string, std::string>& SavedFiles() const { return savedFiles_; }

 private:
  bool DataRead() const;
  void SetOrigin(PurgeOriginControl& control, int period) const;
  std::string RangeLabel(int period) const;
  ControlPanelRow ShownRow(const data::ArchiveContentsRow& row) const;
  std::string CurrentTable() const;
  // The purges' one question with the count, and the second for the whole database.
  bool ConfirmPurge(const std::string& countText, int count);

  CScriptDoc& doc_;
  platform::OleDate now_;
  bool currentProject_ = false;
  bool includeViews_ = false;
  PurgeOriginControl forecastPurge_;
  PurgeOriginControl overridePurge_;
  PurgeOriginControl mappedHistoryPurge_;
  platform::OleDate commentDate_;
  std::vector<ControlPanelRow> grid_;
  // The archive's periods per year, read for the grid's labels when the project knows none.
  int archivePeriodsPerYear_ = 0;
  int currentRow_ = -1;
  std::map<std::string, std::string> savedFiles_;
};

} // namespace vantrel
