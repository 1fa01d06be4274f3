// The tracking report's settings (dialog 161) without a toolkit: the tracked forecast, the
// report type, the analysis modes, the periods and the lead times followed (at most four),
// the preceding forecasts, the precisions, the columns and the graph. The periods, the
// preceding forecasts and the lead times go into the document at once (the command restores
// them after Cancel); Apply stores the rest and rebuilds the archived-forecast cache when
// the periods grew.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/commands/reports/report_settings_shell.h"
#include "app/ui/dialogs/property_page_base.h"

namespace vantrel {
class CScriptDoc;
class WindowDocument;
struct CViewSlot;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kLeadTimeDialogId = 161;
inline constexpr int kIdTrackedForecast = 1357;
inline constexpr int kIdFormForecast = 1137;
inline constexpr int kIdFormError = 1116;
inline constexpr int kIdFormPercentError = 1227;
inline constexpr int kIdAnalSeries = 1726;
inline constexpr int kIdAnalEndItems = 1725;
inline constexpr int kIdAnalComps = 1724;
inline constexpr int kIdTrackingPeriods = 1638;
inline constexpr int kIdTrackingPeriodsSpin = 1913;
inline constexpr int kIdPrecedingForecasts = 1168;
inline constexpr int kIdPercentPrecision = 1659;
inline constexpr int kIdPercentPrecisionSpin = 1934;
inline constexpr int kIdNumericPrecision = 1663;
inline constexpr int kIdNumericPrecisionSpin = 1937;
inline constexpr int kIdThousands = 1278;
inline constexpr int kIdTrackingWeights = 1719;
inline constexpr int kIdTrackingGraph = 1712;
inline constexpr int kIdTrackingColumns = 1349;
inline constexpr int kIdLeadTimes = 1493;
inline constexpr int kMaxLeadTimes = 4;

// The tracked forecast's entries: the string of each and the series it tracks.
struct TrackedForecast {
  int stringId;
  int variable;
};
const std::vector<TrackedForecast>& TrackedForecasts();

class CLeadTimeDlg {
 public:
  explicit CLeadTimeDlg(CScriptDoc& doc);

  void OnInitDialog();

  // The controls' values.
  int variable = 4;
  int form = 0;
  bool analSeries = true;
  bool analEndItems = false;
  bool analComps = false;
  std::string periodsText;
  bool preceding = false;
  std::string percentText;
  std::string numericText;
  bool thousands = false;
  bool weights = false;
  bool graph = true;
  // The check combo's entries: description, ancestors, then the project's attribute names.
  struct Column {
    std::string text;
    bool checked = false;
  };
  std::vector<Column> columns;
  // The lead-time list: 1 to the periods, each selected or not.
  struct LeadEntry {
    int lead = 0;
    bool selected = false;
  };
  std::vector<LeadEntry> leads;
  int PeriodsMax() const;

  // The periods changed: the list is filled again for them.
  void OnPeriodsChanged();
  // The selection changed; with more than four lead times the focused entry is deselected
  // and the message says why.
  std::optional<std::string> OnLeadTimesChanged(int focused);
  // Any other control changed.
  void OnChanged() { UpdateApplyState(); }
  // The graph box applies everything at once.
  void OnGraphChanged() { Apply(); }
  bool ApplyEnabled() const { return applyEnabled_; }
  std::optional<PageRefusal> RefusedInput() const;
  void Apply();

  // Rebuilds the archived-forecast cache for the tracking window (the tests count it).
  std::function<void()> rebuildCache;

 private:
  struct Applied {
    std::set<int> leadTimes;
    int periods = 0;
    int preceding = 0;
    int desc = 0;
    int ancestry = 0;
    int graph = 0;
    int weights = 0;
    int series = 0;
    int endItems = 0;
    int comps = 0;
    bool operator==(const Applied&) const = default;
  };
  // The controls into the document's periods and preceding forecasts and the working values.
  void ReadControls();
  void FillLeadTimes();
  void ReadLeadTimes();
  void UpdateApplyState();
  Applied Current() const;
  std::set<std::string> WorkingAttributes() const;
  CViewSlot& GraphSlot() const;
  CViewSlot& ReportSlot() const;

  WindowDocument& doc_;
  Applied applied_;
  bool applyEnabled_ = false;
  bool initialised_ = false;
};

// After Cancel: the document's periods, preceding forecasts and lead times as they were when
// the dialog opened.
void RestoreLeadTimeSettings(CScriptDoc& doc, const LeadTimeSettings& opened);
// After OK: what the dialog left in the document, for the command to keep.
LeadTimeSettings CurrentLeadTimeSettings(const CScriptDoc& doc);

} // namespace vantrel::ui
