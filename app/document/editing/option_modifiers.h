// The option commands on the active item: its event schedule and weight series from the
// helper series, the fixed value 0 as its model (set to zero), the forecast-history reset
// (SET_FH_TO_ZERO), its own outlier mode, and the option-change commit these end with. The
// model part stays as it is, except where a command says otherwise.
#pragma once

#include <string>
#include <vector>

#include "app/core/settings/option_blocks.h"
#include "app/document/document/document_services.h"

namespace vantrel {

class CItem;
class CScriptDoc;

inline constexpr int IDM_EVENTS_EVENT0 = 2142;
inline constexpr int IDM_EVENT_SELECT_DLG = 2152;
inline constexpr int IDM_WGT_FIRST = 2385;
inline constexpr int IDM_WGT_SELECT_DLG = 2395;
inline constexpr int IDM_MODEL_SET_TO_ZERO = 3137;
inline constexpr int IDM_FIXED_VALUE_AFTER = 2292;
inline constexpr int IDM_MODEL_SET_TO_ZERO_AFTER = 3138;
inline constexpr int IDM_ITEM_SET_FORECAST_HIST_TO_ZERO = 3297;
inline constexpr int IDM_OUTLIER_CORRECT = 2313;
inline constexpr int IDM_OUTLIER_DEFAULT = 2314;
inline constexpr int IDM_OUTLIER_DETECT = 2315;
inline constexpr int IDM_OUTLIER_OFF = 2316;
inline constexpr int IDM_EXPORT_HOT_LIST = 2960;
inline constexpr int IDM_EXPORT_MODIFIERS = 2157;
inline constexpr int IDM_EXPORT_ALL = 2959;
inline constexpr int IDM_EXPORT_CURRENT_DISPLAY = 2961;
inline constexpr int kHelperListSize = 10;
inline constexpr int kOutlierDefault = -1; // the item follows the project's outlier mode

// The complete modifier text replaces the active item's modifiers (SetItemModifier on it
// alone); the count it reports.
int ApplyModifierText(CScriptDoc& doc, const std::string& text);

// The helper series becomes the active item's event schedule (`isEvent`) or weight series.
// A helper the item cannot use (its message id, 33268 for an unusable weight) or a name the
// script line cannot carry is refused with a message and the item keeps its line. True when
// the item took it.
bool ApplyHelperSchedule(CScriptDoc& doc, const std::string& name, bool isEvent);
// The plain helper series (kind 2) in name order, as the numbered entries list them.
std::vector<std::string> PlainHelperNames(const CScriptDoc& doc);
// The n-th plain helper series; nothing (false) past the list.
bool ApplyNumberedHelper(CScriptDoc& doc, int n, bool isEvent);
// The planner chooses a helper series in the list window; false when cancelled.
bool ChooseHelperSchedule(CScriptDoc& doc, bool isEvent);
// The weights' rule: the model rule and no component-model definition on the item.
std::string WhyNoWeightCommand(const CScriptDoc& doc);

// 3137: the active item's model becomes the fixed value 0 (a discontinued item loses its
// DISCONT first). Checked while its model is the fixed value 0.
bool OnSetToZero(CScriptDoc& doc);
bool IsSetToZero(const CItem& item);

// 2292, 3138: a fixed forecast value from a period on, chosen in the fixed-value dialog. It
// offers the item's own FIXEDAFT, else the project's last historic period and 0; periods up
// to a year past the horizon, values from 0 (or -100,000 where negative forecasts are allowed)
// to 100,000. The item's line gets FIXEDAFT, ZEROAFT for 0; false when cancelled or refused.
bool OnFixedValueAfter(CScriptDoc& doc);
// What the dialog offers for the item.
FixedAfterChoice InitialFixedAfter(const CScriptDoc& doc, const CItem& item);
FixedAfterRange FixedAfterRangeOf(const CScriptDoc& doc);
// The item's complete modifier text with the fixed value after the period.
std::string FixedAfterText(const CScriptDoc& doc, const CItem& item, const FixedAfterChoice& choice);

// 3297: toggles SET_FH_TO_ZERO; setting it resets the item's forecast history and shows it
// in graph 1.
bool OnSetForecastHistoryToZero(CScriptDoc& doc);
// Graph 1 offers and shows the forecast history when its components include it; a shown graph
// window redraws.
void ShowForecastHistoryInGraph(CScriptDoc& doc);
std::string WhyNoSetForecastHistoryToZero(const CScriptDoc& doc);

// The item's effective outlier settings: the project's with the item's own mode.
OutlierOptions EffectiveOutlierSettings(const CItem& item);
// After an option change: the item's label refreshed and, when its effective outlier
// settings differ from `before`, the item and its ancestors forecast-pending and, with
// forecasts made, the Forecast command posted under automatic re-forecast.
void CommitOptionChange(CScriptDoc& doc, const OutlierOptions& before);

// 2313 to 2316: the active end item's own outlier mode (kOutlierDefault removes it). Off,
// and Default where the project's mode is Off, empty the item's detected outliers at once.
bool SetItemOutlierMode(CScriptDoc& doc, int mode);
// Enabled on an end item the project may change while no group carries INDEXES; checked for
// the mode in force.
struct OutlierCommandState {
  bool enabled = false;
  bool checked = false;
  std::string reason;
};
OutlierCommandState OnUpdateOutlierCommand(const CScriptDoc& doc, int mode);

// 2959 to 2961: the export scope (2 all items, 1 hot list, 10 current display).
int ExportScopeOf(int commandId);

} // namespace vantrel
