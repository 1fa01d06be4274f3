// What every area of the project database reads of its project document: the project and
// its calendar (ZeltProjectDocument), the items of the main collection (ZeltItemsDocument)
// and the run around the database work: messages, progress, the status line, the session
// log and the clock (ZeltRunDocument).
//
// The document lives in a layer above the database code, so the database sees it only
// through these narrow interfaces; the document implements them. They read; the few calls
// that give something back say so.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/periods/period_label_style.h"
#include "platform/crypto/password_hash.h"
#include "platform/time/ole_date.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel::data {

// What the project database reads of one item of the main collection.
struct ZeltItemRecord {
  int kind = 1; // 1 end item, 3 group
  bool active = true;
  bool excluded = false;
  std::vector<std::string> levelKeys; // top level first; an empty key is blank
  std::string description;
  int historyLength = 0;
  int startYear = 0;
  int startPeriod = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  int rowTypeCode = 0;   // end items only
  int rowTypeIndex = -1; // end items of class 3 or 4: the index of that row type
  int archiveItemId = 0; // 0 = none yet
};

// The per-period values of one item that the archive exports write.
struct ZeltItemValues {
  std::vector<double> history;           // from the item's first history period
  std::map<int, double> correctedValues; // outlier corrections by absolute period
  int fitOffset = 0;                     // the fit window, as history indexes
  int fitLength = 0;
  std::map<int, double> intStatForecasts; // integer forecasts by absolute period
  std::map<int, double> intForecasts;

  // Forecasts and statistics (series indexed from the first history period).
  bool forecastChanged = false;
  bool forecastDerived = false; // through the hierarchy: archived as "ADJUSTED"
  bool notForecast = false;     // dead end item skipped, or inactive group
  int horizon = 0;              // 0: the project's
  std::string modelDescription;
  int fcN = 0;
  int fcLbdf = 0;
  // FC_Complexity, FC_Mean, FC_StdDev, FC_RSqr, FC_AdjRSqr, FC_DW, FC_LB, FC_Error, FC_BIC,
  // FC_MAPE, FC_SMAPE, FC_RMSE, FC_MAD, FC_MMR, FC_AIC, FC_FStat.
  std::array<double, 16> fitStatistics{};
  std::vector<double> original, statistical, baseline, inherited, adjusted, lower, upper;
  std::vector<double> safetyStock; // by horizon step
};

// The project settings the archive keeps in ZELT_Settings.
struct ZeltArchiveSettings {
  int forecastHorizon = 0;
  double upperPercentile = 0.0;
  double lowerPercentile = 0.0;
  int includeFileGroups = 0;
  int skipDeadItems = 0;
  int overrideRows = 0;
  int overrideMode = 0;
  std::optional<platform::PasswordHash> password; // the project password's hash; none: no password
};

// The project: its ids and title, its hierarchy, units and calendar, and its settings.
class ZeltProjectDocument {
 public:
  virtual ~ZeltProjectDocument() = default;

  // The project: the number drawn when it was created, its title and script lines.
  virtual int ProjectDocId() const = 0;
  virtual std::string ProjectTitle() const = 0;
  virtual std::vector<std::string> ScriptLines() const = 0;
  // Per level, the number of the input column that defines it (empty: level n is column n).
  virtual std::vector<int> HierarchyDefinition() const = 0;
  // The project's attribute names in order.
  virtual std::vector<std::string> AttributeNames() const = 0;
  // The units list, the default units name and the units in force.
  virtual std::vector<std::string> UnitsNames() const = 0;
  virtual std::string DefaultUnitsName() const = 0;
  virtual int CurrentUnitsIndex() const = 0;
  // The forecast origin as an absolute period, and the first historic year and period and
  // periods per year of the project.
  virtual int ForecastOrigin() const = 0;
  virtual int FirstHistoricYear() const = 0;
  virtual int FirstHistoricPeriod() const = 0;
  virtual int PeriodsPerYear() const = 0;
  // The last historic period as an absolute period (year x periods per year + period).
  virtual int LastHistoricPeriod() const = 0;
  virtual int ForecastHorizon() const = 0;
  virtual std::string PeriodLabel(int absPeriod) const = 0;
  // How the project writes period labels (generic dates, month names).
  virtual const app::PeriodLabelStyle& LabelStyle() const = 0;
  virtual ZeltArchiveSettings ArchiveSettings() const = 0;
  // How far the document is loaded (2 or more: its items are read).
  virtual int DocumentState() const = 0;
  // The null token of outputs.
  virtual std::string NullOutputToken() const = 0;
  // Items per batch and transaction of the archive exports.
  virtual int MaxBatchTransItems() const = 0;
};

// The items of the main collection (index 0 .. ItemCount() - 1).
class ZeltItemsDocument {
 public:
  virtual ~ZeltItemsDocument() = default;

  // Items of the main collection, and its greatest depth (-1 when no item qualifies).
  virtual int ItemCount() const = 0;
  virtual int MaxDepth() const = 0;
  virtual ZeltItemRecord ItemRecord(int index) const = 0;
  // The archive item id is the one item field the database gives back to the document,
  // which keeps it beside the item it describes.
  virtual void SetArchiveItemId(int index, int itemId) const = 0;
  // The index of the item with these level keys ("NULL" for a blank key); -1 when none.
  virtual int FindItemByPath(const std::vector<std::string>& levelKeys) const = 0;
  // The end items of the main collection (item scope "End-items"), in hierarchy order.
  virtual std::vector<int> EndItems() const = 0;
  virtual ZeltItemValues ItemValues(int index) const = 0;
  // What ItemValues(index).forecastChanged says, told without making the values: the
  // forecast export asks it of every end item before it writes any.
  virtual bool ItemForecastChanged(int index) const = 0;
  // The factor from base units to the units in force at that absolute period; -9999 when
  // the item has none there.
  virtual double UnitFactor(int index, int absPeriod) const = 0;
  // The number of forecast periods the item's time fence covers from its first forecast
  // period (0 while the fence is off), and whether an item is dead (not forecast any more).
  virtual int ItemTimeFence(int index) const = 0;
  virtual bool IsDeadItem(int index) const = 0;
  // The history the item receives from its product mappings, by absolute period; empty
  // when it receives none.
  virtual std::map<int, double> MappedHistory(int index) const = 0;
};

// The run the database work is part of.
class ZeltRunDocument {
 public:
  virtual ~ZeltRunDocument() = default;

  // A message for the document's message list; index -1 names no item.
  virtual void AddMessage(int itemIndex, std::string_view text) const = 0;
  // The progress of long exports; null when nobody watches.
  virtual platform::ProgressSink* Progress() const = 0;
  // The worker threads the exports may compute their rows on (the run's, shared with the
  // forecast); 1 keeps everything on the calling thread. The rows are written in the same
  // order whatever the count.
  virtual unsigned WorkerThreads() const = 0;
  // The status line while a commit runs.
  virtual void ShowStatusText(std::string_view text) const = 0;
  virtual void RestoreStatusText() const = 0;
  // Session-log lines of the commit (taken under the process-wide lock by the document).
  virtual void WriteLogLine(std::string_view text) const = 0;
  // The diagnostic mode, and a quiet document (no progress).
  virtual bool DiagnosticMode() const = 0;
  virtual bool IsQuiet() const = 0;
  // The clock of override times: UTC now, and local now; tests replace them.
  virtual platform::OleDate CurrentUtcTime() const = 0;
  virtual platform::OleDate CurrentLocalTime() const = 0;
};

// The run's worker threads, 1 without a run.
inline unsigned WorkerThreadsOf(const ZeltRunDocument* run) {
  return run != nullptr ? run->WorkerThreads() : 1U;
}

} // namespace vantrel::data
