/*
 * Builds the set of series styles a graph window can draw and keeps each window's set in step with
 * the document's rows. An entry is found by its code and order, so several series can share a
 * code. The catalogue is built once from fixed entries and the override rows, then copied into
 * every window's map. Syncing later edits those maps in place: it rebuilds the series that follow
 * named rows, carries settings over mostly by name, and finally fills in missing diagnostics.
 */
#include "app/document/document/graph_series_catalogue.h"

#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kComparisonText = 34494;
constexpr Colour kCustomComparisonColour = 0x678ADA;
constexpr int kOverridesText = 33672;
constexpr int kOverrideLegendText = 33671;
constexpr int kErrorText = 33461;

std::string Text(int id) { return platform::GetResourceString(id); }

// A built-in style with name and description ids (0: the description is the name).
CSeriesStyle BuiltIn(int code, int nameId, int descriptionId, bool avail, bool display, int pen) {
  return CSeriesStyle(code, nameId, descriptionId == 0 ? nameId : descriptionId, avail, display, pen);
}

// The style comes in by value, so the caller's entry stays as it was. The legend is off for both
// kinds; only the point markers differ.
CSeriesStyle Marker(CSeriesStyle style, bool showPoints) {
  style.ShowPts = showPoints;
  style.Style = kSeriesStyleScatter;
  style.ShowLegend = false;
  return style;
}

// The comparison copy of a style: order 1, its own colour, no data labels.
CSeriesStyle ComparisonCopy(CSeriesStyle style) {
  // Order 1 gives the copy a key of its own, so it stands beside the original at order 0 instead
  // of replacing it.
  style.Order = 1;
  style.ColorType = 1;
  style.CustomColor = kCustomComparisonColour;
  style.Label = false;
  return style;
}

// The name is literal text, so the name id is 0 and the name is set after construction; only the
// description comes from the string table.
CSeriesStyle Correlogram(int code, std::string name, int descriptionId) {
  CSeriesStyle style(code, 0, descriptionId, false, false, 2);
  style.Name = std::move(name);
  style.Style = kSeriesStyleBars;
  style.Use3D = true;
  return style;
}

CSeriesStyle Bound(int code, int nameId) {
  CSeriesStyle style = BuiltIn(code, nameId, 0, false, false, 2);
  style.Style = kSeriesStyleLine;
  style.Use3D = false;
  return style;
}

// The label replaces both texts the constructor set. The colour is read after the order is set, as
// for the other numbered series here.
CSeriesStyle OverrideStyle(int order, const std::string& label) {
  CSeriesStyle style(kGraphSeriesOverrides, 0, kOverrideLegendText, true, false, 2);
  style.Name = style.Description = label;
  style.Order = order;
  style.Style = kSeriesStyleScatter;
  style.ShowPts = true;
  style.CustomColor = style.GetColor();
  return style;
}

// A non-zero OverrideMode83 gives one shared series at order 1; otherwise each override row gets
// its own, with the row number as order.
void AddOverrideSeries(const CScriptDoc& doc, SeriesStyleMap& map) {
  if (doc.Options().OverrideMode83 != 0) {
    CSeriesStyle style = BuiltIn(kGraphSeriesOverrides, kOverridesText, 0, false, false, 2);
    style.Order = 1;
    style.Style = kSeriesStyleScatter;
    style.ShowPts = true;
    style.CustomColor = style.GetColor();
    map.Assign(style);
    return;
  }
  // Rows count from 1 and their grid rows start at 4: with OverrideRows 2, orders 1 and 2 take the
  // labels of grid rows 4 and 5. Zero or less adds nothing.
  for (int k = 1; k <= std::max(doc.Options().OverrideRows, 0); ++k) {
    CSeriesStyle style = OverrideStyle(k, GetRowDisplayLabel(doc, kOverrideGrid, k + 3));
    style.Avail = false;
    map.Assign(style);
  }
}

} // namespace

SeriesStyleMap BuildSeriesStyleCatalogue(const CScriptDoc& doc) {
  SeriesStyleMap map;
  const auto add = [&map](const CSeriesStyle& style) { map.Assign(style); };
  add(BuiltIn(0, 33537, 0, true, true, 3));
  add(Marker(BuiltIn(14, 33463, 0, true, true, 3), true));
  add(BuiltIn(4, 33500, 0, true, true, 2));
  add(BuiltIn(1, 33498, 33496, true, false, 2));
  add(BuiltIn(3, 33395, 33396, false, false, 2));
  add(BuiltIn(11, 33772, 0, false, false, 2));
  add(BuiltIn(2, 33536, 0, false, false, 2));
  add(BuiltIn(5, 34206, 0, true, false, 2));
  add(Marker(BuiltIn(15, 33832, 0, false, false, 2), false));
  add(Marker(BuiltIn(16, 33667, 0, true, true, 2), true));
  // The comparison copies read codes 14, 1 and 16 back from the map, so those entries must be
  // added before this point.
  CSeriesStyle events = ComparisonCopy(map.at({14, 0}));
  events.Name += "1";
  events.Display = false;
  add(events);
  const std::string comparison = " - " + Text(kComparisonText);
  // Code 1 is already not displayed, so only its availability is cleared here; code 16 starts with
  // both on, so its copy below clears both.
  CSeriesStyle fitted = ComparisonCopy(map.at({1, 0}));
  fitted.Name = fitted.Description = Text(33496) + comparison;
  fitted.Avail = false;
  add(fitted);
  CSeriesStyle outliers = ComparisonCopy(map.at({16, 0}));
  outliers.Name = outliers.Description = Text(33668) + comparison;
  outliers.Avail = outliers.Display = false;
  add(outliers);
  add(BuiltIn(12, 33346, 0, false, false, 2));
  add(BuiltIn(22, 33548, 0, false, false, 2));
  add(BuiltIn(21, 33547, 0, false, false, 2));
  add(BuiltIn(47, 36644, 0, true, false, 2));
  add(BuiltIn(50, 34588, 0, false, false, 2));
  add(BuiltIn(48, 33406, 0, false, false, 2));
  for (int order : {0, 2}) {
    CSeriesStyle alternative(49, "ALT" + std::to_string(order));
    alternative.Order = order;
    alternative.CustomColor = alternative.GetColor();
    add(alternative);
  }
  AddOverrideSeries(doc, map);
  add(BuiltIn(13, 37306, 0, false, false, 2));
  add(BuiltIn(30, 33791, 0, false, false, 2));
  add(BuiltIn(31, 33803, 0, false, false, 2));
  CSeriesStyle errors = BuiltIn(36, 33497, 0, false, false, 2);
  errors.Style = kSeriesStyleBars;
  errors.Use3D = true;
  add(errors);
  add(Correlogram(38, "ACF", 34320));
  add(Correlogram(39, "PACF", 34322));
  add(Correlogram(37, "EACF", 34321));
  add(Bound(42, 33582));
  add(Bound(43, 33815));
  add(BuiltIn(45, 33328, 0, false, false, 2));
  add(BuiltIn(53, 34330, 0, false, false, 2));
  return map;
}

// Replaces whatever settings the windows had; each map gets its own copy and can change
// independently afterwards.
void BuildDefaultSeriesStyles(CScriptDoc& doc) {
  const SeriesStyleMap catalogue = BuildSeriesStyleCatalogue(doc);
  for (SeriesStyleMap& map : doc.Views().GraphComponents()) map = catalogue;
}

namespace {

// The override series follow the numbered override rows; a style whose custom label stayed
// keeps its settings.
void SyncOverrideSeries(const CScriptDoc& doc, SeriesStyleMap& map) {
  const int count = GetFixedOverrideRowCount(doc.Options());
  std::vector<std::string> labels;
  for (int j = 1; j <= count; ++j) labels.push_back(GetOverrideRowLabel(doc, j));
  std::vector<std::string> names;
  // Starting at INT_MIN covers every order of the code. Names come out by ascending order, so the
  // comparison below is by position: the same labels in another sequence still cause a rebuild.
  for (auto at = map.lower_bound({kGraphSeriesOverrides, INT_MIN});
       at != map.end() && at->first.first == kGraphSeriesOverrides; ++at)
    names.push_back(at->second.Name);
  if (labels == names) return;
  // Copies are needed because RemoveCode drops the entries next. When two share a name, the one
  // with the lower order is kept.
  std::map<std::string, CSeriesStyle> kept;
  if (HasCustomOverrideLabels(doc)) {
    for (auto at = map.lower_bound({kGraphSeriesOverrides, INT_MIN});
         at != map.end() && at->first.first == kGraphSeriesOverrides; ++at)
      kept.try_emplace(at->second.Name, at->second);
  }
  map.RemoveCode(kGraphSeriesOverrides);
  for (int j = 1; j <= count; ++j) {
    const std::string& label = labels[static_cast<std::size_t>(j - 1)];
    const auto found = kept.find(label);
    if (found != kept.end() && IsCustomOverrideLabel(doc, j + 3)) {
      CSeriesStyle style = found->second;
      style.Order = j;
      map.Assign(style);
    } else {
      map.Assign(OverrideStyle(j, label));
    }
  }
}

// One row's wanted series; code and order together form its key in the map.
struct NamedRowSeries {
  int code;
  int descriptionId;
  std::string name;
  int order;
};

// Rebuilds the styles of the codes from the rows: a row takes the style that carries its
// name (wherever an earlier row order put it), else the style at its own position when that
// one names no row (a renamed row), else a new style. Styles no row takes are dropped, so a
// removed row never leaves its style to the row that moves into its place.
void SyncRowSeries(SeriesStyleMap& map, const std::vector<NamedRowSeries>& rows, const std::set<int>& codes) {
  std::set<std::string> names;
  for (const NamedRowSeries& row : rows) names.insert(row.name);
  SeriesStyleMap old;
  for (const auto& [key, style] : map)
    if (codes.contains(key.first)) old.insert({key, style});
  for (int code : codes) map.RemoveCode(code);
  // Each old style serves one row at most, so of two rows with the same name the second can't take
  // the first one's style.
  std::set<SeriesKey> taken;
  for (const NamedRowSeries& row : rows) {
    std::optional<CSeriesStyle> style;
    // The search spans all the given codes, so a row that moved from code 23 to 24 still finds its
    // style.
    for (const auto& [key, candidate] : old) {
      if (candidate.Name == row.name && !taken.contains(key)) {
        style = candidate;
        taken.insert(key);
        break;
      }
    }
    // Take old styles A at {18, 0} and B at {18, 1}. With rows A and C, C finds no namesake, but B
    // names no row, so C inherits B's settings. With rows B and C, B has already taken {18, 1} by
    // name, so C starts with a new style.
    const auto same = old.find({row.code, row.order});
    if (!style && same != old.end() && !taken.contains(same->first) && !names.contains(same->second.Name)) {
      style = same->second;
      taken.insert(same->first);
    }
    if (!style) {
      style = CSeriesStyle(row.code, 0, row.descriptionId, false, false, 2);
      style->Order = row.order;
      style->CustomColor = style->GetColor();
    }
    // A reused style may come from another code, position or name, so all of these are rewritten
    // before it is stored.
    style->type = row.code;
    style->Order = row.order;
    style->Name = style->Description = row.name;
    map.Assign(*style);
  }
}

std::vector<NamedRowSeries> RowSeriesOf(const CScriptDoc& doc, int category, int code, int descriptionId) {
  std::vector<NamedRowSeries> rows;
  int position = 0;
  for (const ExtType& row : doc.ProjectSettings().Rows(category).rows)
    rows.push_back({code, descriptionId, row.name, position++});
  return rows;
}

// Previous forecasts (kind 8) and lead-time forecasts (kind 11): the code follows the row's
// series, the name is the row's offset label.
std::vector<NamedRowSeries> ArchiveSeriesOf(const CScriptDoc& doc, int category, int firstCode,
                                            int firstText) {
  std::vector<NamedRowSeries> rows;
  int position = 0;
  for (const ExtType& row : doc.ProjectSettings().Rows(category).rows) {
    // Position counts across all rows, not per code: ArrIndex 3, 11, 3 with first code 23 gives
    // keys {23, 0}, {24, 1}, {23, 2}.
    const int shift = row.ArrIndex == 3 ? 0 : row.ArrIndex == 11 ? 1 : 2;
    rows.push_back({firstCode + shift, firstText + shift, row.GetOffsetLabel(), position++});
  }
  return rows;
}

std::set<std::string> HelperSeriesNames(const CScriptDoc& doc) {
  std::set<std::string> names;
  const ItemCollection& helpers = doc.HelperItems();
  for (int i = 0; i < helpers.GetItemCount(); ++i)
    if (const CItem* item = helpers.GetItemAt(i)) names.insert(item->line.szName);
  return names;
}

// Entries already present at order 0 keep their names and settings.
void AddMissingDiagnostics(const CScriptDoc& doc, SeriesStyleMap& map) {
  const auto addNamed = [&map](int code, int textId) {
    if (!map.Contains(code, 0)) map.Assign(BuiltIn(code, textId, 0, false, false, 2));
  };
  addNamed(31, 33803);
  addNamed(36, 33497);
  for (int code : {38, 39, 37, 42, 43}) addNamed(code, kErrorText);
  // Runs for existing entries too, so their drawing style is reset at each sync. The lookups rely
  // on the additions just above.
  for (int code : {36, 38, 39, 37}) map.at({code, 0}).Style = kSeriesStyleBars;
  for (int code : {42, 43}) map.at({code, 0}).Style = kSeriesStyleLine;
  if (!doc.IsDebugMode()) return;
  addNamed(45, 33328);
  addNamed(32, 33552);
  addNamed(10, 34597);
  addNamed(33, 33424);
  addNamed(34, 33735);
  addNamed(35, 33727);
}

} // namespace

// Codes 23 to 25 and 27 to 29 are synced as groups, because a row can change code within its
// group; separate calls would lose its settings.
void SyncSeriesStyleMap(const CScriptDoc& doc, SeriesStyleMap& map) {
  SyncOverrideSeries(doc, map);
  SyncRowSeries(map, RowSeriesOf(doc, kRowUnits, 18, 0), {18});
  std::set<std::string> explanatory;
  for (const ExtType& row : doc.ProjectSettings().Rows(kRowExplanatory).rows) explanatory.insert(row.name);
  map.RefreshExplanatorySeries(explanatory);
  SyncRowSeries(map, RowSeriesOf(doc, kRowExternal, 19, 33481), {19});
  SyncRowSeries(map, RowSeriesOf(doc, kRowCalculated, 20, 33368), {20});
  SyncRowSeries(map, ArchiveSeriesOf(doc, kRowPreviousForecast, 23, 34209), {23, 24, 25});
  SyncRowSeries(map, ArchiveSeriesOf(doc, kRowLeadTimeForecast, 27, 34279), {27, 28, 29});
  const std::set<std::string> helpers = HelperSeriesNames(doc);
  // Drops the summary series whose helper item no longer exists under that name.
  std::erase_if(map, [&helpers](const auto& entry) {
    return entry.first.first == kGraphSeriesExplanatorySummary && !helpers.contains(entry.second.Name);
  });
  AddMissingDiagnostics(doc, map);
}

// Each window's map is synced on its own, so settings that differ between windows survive.
void SyncSeriesStyles(CScriptDoc& doc) {
  for (SeriesStyleMap& map : doc.Views().GraphComponents()) SyncSeriesStyleMap(doc, map);
}

} // namespace vantrel
