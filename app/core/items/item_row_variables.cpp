// Item formula variables of display rows, helper series, units, integer and archived
// forecasts, and override rows.
#include <algorithm>
#include <string>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/override_formulas.h"
#include "app/core/settings/inival.h"

namespace vantrel {

namespace {

// Gives an item's formulas the values behind the names they use: display rows, helper series, unit
// totals, archived forecasts and override rows. Each Bind method receives an ItemFormulaScope,
// looks for names the formulas reference, sets them as variables in the scope's engine and returns
// a count. The row methods share GetFormulaRowValues, which picks the source of a row's values
// from its kind and the item's level. How a missing value is passed on differs by group: a plain
// 0, a flagged 0, the missing marker or no variable at all, and a formula can see the difference.
constexpr int kSingleOverrideRowKind = 5;
// The missing marker as an int. ParseLaggedReference results must be compared with it before they
// are added to a period.
constexpr int kNoOffset = static_cast<int>(kMissingValue);

// A flagged 0: the form in which rows and override rows give a value they do not have.
FormulaValue FlaggedZero(bool error) {
  FormulaValue value = error ? FormulaValue::Error() : FormulaValue::Null();
  value.value = 0.0;
  return value;
}

// The first period after the last fitting one; override rows have values only from here on.
int ForecastOrigin(const ItemDocumentContext& doc) { return doc.GetLastFittingPeriod() + 1; }

// The reference text of a row; an external-data row without one answers to its braced name.
std::string RowReferenceText(const RowDefinition& row) {
  // An empty result means that no formula can name the row, and callers skip it.
  if (row.reference.empty() && row.kind == kRowKindExternal) return row.BracedName();
  return row.reference;
}

// Binds key and key[k] over the offsets when referenced, the value of each taken from `value`
// (-9999: leave unbound, unless `zeroForMissing`, which binds 0).
template <class ValueAt>
void BindOverOffsets(const ItemFormulaScope& scope, const std::string& key, ValueAt value,
                     bool zeroForMissing) {
  // At period 40 an offset of -3 takes the value of period 37. The name is tested first, so no
  // value is worked out for a reference nobody uses.
  for (const int offset : scope.offsets) {
    const std::string name = MakeOffsetReference(key, offset);
    if (!scope.references.contains(name)) continue;
    const double number = value(scope.period + offset);
    if (number == kMissingValue && !zeroForMissing) continue;
    scope.engine.SetVariable(name, FormulaValue::Plain(number == kMissingValue ? 0.0 : number));
  }
}

} // namespace

// Returns the row's values by period, as a copy the caller may change. Calculated and external
// rows prefer what the item holds itself; other kinds come straight from the context.
std::map<int, double> CItem::GetFormulaRowValues(int itemIndex, const RowDefinition& row) const {
  const ItemFormulaContext& context = FormulaContext();
  const int level = GetItemLevel();
  const RowReference own{row.kind, row.index};
  if (row.kind == kRowKindCalculated) {
    // Without data of its own the item yields nothing for a calculated row, whatever its level.
    if (!HasRowData(own)) return {};
    // A row level of -1 fits items of every level.
    if (row.HierLevel == level || row.HierLevel == -1) return GetRowDataMap(own);
    // An item with a lower level number than the row uses values already computed, and asks the
    // context only when there are none. A higher level number gets an empty map.
    if (level < row.HierLevel) {
      const auto computed = calculatedRows.Read().find(row.index);
      return computed != calculatedRows.Read().end() ? computed->second
                                                     : context.GetRowValues(itemIndex, row);
    }
    return {};
  }
  if (row.kind == kRowKindExternal) {
    if (row.HierLevel == level && HasRowData(own)) {
      std::map<int, double> values = GetRowDataMap(own);
      const double constant = GetUnitConstant(pDoc->GetCurrentUnitsIndex());
      // A constant of 1 would change nothing, so the pass is skipped. The scaling works on the
      // local copy and leaves the stored row data alone.
      if (row.Converts && constant != 1.0) {
        for (auto& [period, value] : values) {
          // The marker must not be scaled: -9999 times 2 would be -19998, which no later test
          // recognises as missing.
          if (value != kMissingValue) value *= constant;
        }
      }
      return values;
    }
    const RowValueMap& levelRows = levelCalcRows.Read();
    // Reached at another level or without own data: rows computed for the level come first, then
    // the context.
    const auto computed = levelRows.find(row.index);
    return computed != levelRows.end() ? computed->second : context.GetRowValues(itemIndex, row);
  }
  return context.GetRowValues(itemIndex, row);
}

// Returns the number of offsets walked, not of variables set: offsets whose name no formula uses
// count as well.
int CItem::BindRowDefinitionVariable(const ItemFormulaScope& scope, const std::string& key,
                                     const RowDefinition& row) const {
  // The whole map is fetched once, before the loop, since every offset reads from it.
  const std::map<int, double> values = GetFormulaRowValues(scope.itemIndex, row);
  int walked = 0;
  for (const int offset : scope.offsets) {
    ++walked;
    const auto found = values.find(scope.period + offset);
    const bool has = found != values.end() && found->second != kMissingValue;
    // A missing value is 0 at the period itself and NULL at any other offset.
    if (offset == 0) {
      // The period itself answers to the bare key, without an offset in brackets.
      if (scope.references.contains(key))
        scope.engine.SetVariable(key, FormulaValue::Plain(has ? found->second : 0.0));
      continue;
    }
    const std::string lagged = MakeOffsetReference(key, offset);
    if (scope.references.contains(lagged))
      scope.engine.SetVariable(lagged, has ? FormulaValue::Plain(found->second) : FlaggedZero(false));
  }
  return walked;
}

int CItem::BindRowDefinitionList(const ItemFormulaScope& scope, const RowDefinitionTable& rows) const {
  int total = 0;
  for (const RowDefinition& row : rows) {
    const std::string reference = RowReferenceText(row);
    // The base name is tested before binding so that the values of unused rows are never fetched.
    if (!reference.empty() && scope.baseNames.contains(reference))
      total += BindRowDefinitionVariable(scope, reference, row);
  }
  return total;
}

int CItem::BindRowTypeVariables(const ItemFormulaScope& scope) const {
  const ItemFormulaContext& context = FormulaContext();
  const bool defaultHierarchy = context.UsesDefaultHierarchy();
  int total = 0;
  for (const int kind : {kRowKindExternal, kRowKindExplanatory}) {
    for (const RowDefinition& row : context.GetRowTypes(kind)) {
      // The level filter applies only outside the default hierarchy, which lets all rows through.
      if (!defaultHierarchy && !row.shownAtLevel) continue;
      const std::string reference = RowReferenceText(row);
      if (!reference.empty() && scope.baseNames.contains(reference))
        total += BindRowDefinitionVariable(scope, reference, row);
    }
  }
  // Helper series: the keys the hierarchy prepared, and those the formulas name themselves.
  const auto& helpers = context.GetHelperValues();
  // A set of its own, so that a key both selected and named by a formula is handled once.
  std::set<std::string> keys = context.GetSelectedHelperKeys();
  for (const auto& [key, values] : helpers) {
    if (scope.baseNames.contains(key)) keys.insert(key);
  }
  for (const std::string& key : keys) {
    const auto helper = helpers.find(key);
    // A selected key may have no helper series, or an empty one; its references then stay unbound
    // here.
    if (helper == helpers.end() || helper->second.empty()) continue;
    for (const std::string& reference : scope.references) {
      if (reference.compare(0, key.size(), key) != 0) continue;
      // An unusable offset and a period without a value end the same way: the reference is bound
      // to the missing marker, not to 0.
      const int offset = ParseLaggedReference(reference, key);
      const auto found =
          offset == kNoOffset ? helper->second.end() : helper->second.find(scope.period + offset);
      scope.engine.SetVariable(reference,
                               FormulaValue(found == helper->second.end() ? kMissingValue : found->second));
      ++total;
    }
  }
  return total;
}

// A unit offers two names: "#" and the name gives its conversion factor, the name alone the
// adjusted series summed up in that unit.
int CItem::BindUnitsVariables(const ItemFormulaScope& scope, const UnitsDefinitions& units) const {
  const ItemFormulaContext& context = FormulaContext();
  int total = 0;
  for (const auto& [name, unitsIndex] : units) {
    // Units index 0 has no factor variable, only the series below.
    if (unitsIndex != 0) {
      const std::string key = MakeFormulaReference("#" + name, true);
      if (scope.references.contains(key)) {
        // A defined end item has a factor of its own; for other items the context supplies it.
        const FormulaValue factor =
            IsDefinedEndItem() ? FormulaValue(GetUnitFactor(unitsIndex, scope.period))
                               : context.GetConversionFactor(scope.itemIndex, scope.period, unitsIndex);
        // A missing factor is bound only for a formula that can test it.
        if (factor.value != kMissingValue || scope.references.contains("ISERROR")) {
          scope.engine.SetVariable(key, factor);
          ++total;
        }
      }
    }
    const std::string key = MakeFormulaReference(name, true);
    for (const int offset : scope.offsets) {
      const int at = scope.period + offset;
      // A limit of 1 or more hides later periods: with a limit of 40, offset 1 at period 40 is
      // skipped. A limit below 1 means none.
      if (nCalcLevelLimit >= 1 && nCalcLevelLimit < at) continue;
      const std::string lagged = MakeOffsetReference(key, offset);
      if (!scope.references.contains(lagged)) continue;
      const double value = context.GetAggregateValue(scope.itemIndex, kSeriesAdjusted, at, unitsIndex);
      // A missing total leaves the name unbound, in contrast to the helper series above.
      if (value == kMissingValue) continue;
      scope.engine.SetVariable(lagged, FormulaValue::Plain(value));
      ++total;
    }
  }
  return total;
}

// The result is the growth of the engine's variable table, so setting a name that was already
// there does not count.
int CItem::BindArchiveVariables(const ItemFormulaScope& scope, bool withIntegerForecast) const {
  const ItemFormulaContext& context = FormulaContext();
  const std::size_t before = scope.engine.Variables().size();
  const auto bindInteger = [&](const std::string& key, bool statistical) {
    // The key can be empty, since braced codes come from the context; such a key is skipped.
    if (key.empty() || !scope.baseNames.contains(key)) return;
    BindOverOffsets(
        scope, key, [&](int at) { return context.GetIntegerForecast(scope.itemIndex, at, statistical); },
        false);
  };
  bindInteger("INTSTATFC", true);
  // The same statistical values are offered a second time under the row's braced code.
  bindInteger(context.GetBracedCode(kRowKindIntegerStatForecast), true);
  if (withIntegerForecast) {
    bindInteger("INTFC", false);
    const auto& integerRows = context.GetRowTypes(kRowKindIntegerForecast);
    if (!integerRows.empty()) bindInteger(integerRows.front().BracedName(), false);
  }

  // Archived forecasts answer to their braced name and to an alias that names the series and
  // the distance from the origin; a missing archived value reads as 0.
  const int lastUsed = ForecastOrigin(*pDoc) - 1;
  const auto bindArchived = [&](const RowDefinition& row, bool leadTime) {
    // An index that is neither statistical nor baseline takes the FC names.
    const char* prefix = row.ArrIndex == kSeriesStatistical ? (leadTime ? "STLT" : "PST")
                         : row.ArrIndex == kSeriesBaseline  ? (leadTime ? "BLLT" : "PBL")
                                                            : (leadTime ? "FCLT" : "PFC");
    // With a last fitting period of 48 and an OriginOffset of -2, a previous forecast has origin
    // 46 and the statistical one answers to PST2. A lead-time row passes -2 on unchanged and
    // answers to STLT2.
    const int origin = leadTime ? row.OriginOffset : lastUsed + row.OriginOffset;
    const std::string keys[] = {prefix + std::to_string(-row.OriginOffset), row.BracedName()};
    for (const std::string& key : keys) {
      if (!scope.baseNames.contains(key)) continue;
      BindOverOffsets(
          scope, key,
          [&](int at) {
            return leadTime ? context.GetLeadTimeForecast(origin, row.ArrIndex, scope.itemIndex, at)
                            : context.GetPreviousForecast(origin, row.ArrIndex, scope.itemIndex, at);
          },
          true);
    }
  };
  for (const RowDefinition& row : context.GetRowTypes(kRowKindPreviousForecast)) bindArchived(row, false);
  for (const RowDefinition& row : context.GetRowTypes(kRowKindLeadTimeForecast)) bindArchived(row, true);
  return static_cast<int>(scope.engine.Variables().size() - before);
}

int CItem::BindOverrideRowVariables(const ItemFormulaScope& scope) const {
  const int origin = ForecastOrigin(*pDoc);
  // Nothing is bound while the formula's own period lies before the forecast origin.
  if (scope.period < origin) return 0;
  const ItemFormulaContext& context = FormulaContext();
  // emplace keeps the first entry, so if two rows share a label, the lower row number answers to
  // it.
  std::map<std::string, int> rowsByLabel;
  for (int row = 1; row <= Options().OverrideRows; ++row)
    rowsByLabel.emplace(GetOverrideRowReference(Options(), context, row), row);
  int bound = 0;
  for (const std::string& reference : scope.references) {
    // Cuts the offset off: "OVR2[-1]" gives "OVR2", and a name without a bracket stays whole.
    const std::string base = reference.substr(0, reference.find('['));
    const auto labelled = rowsByLabel.find(base);
    // A row's label goes before the numbered OVR form.
    const int row = labelled != rowsByLabel.end() ? labelled->second : ParseNumberedName("OVR", reference);
    // Only the project's rows exist: OVR99 of a three-row project stays an unknown name.
    const int rows =
        Options().OverrideMode83 != 0 ? std::max(Options().OverrideRows, 1) : Options().OverrideRows;
    if (row < 1 || row > rows) continue;
    const int offset = ParseLaggedReference(reference, base);
    // A reference whose offset cannot be read stays unbound.
    if (offset == kNoOffset) continue;
    // With an origin of 40 and a period of 40, offset -1 reads 39 and gives an error when nothing
    // is stored, while offset 1 reads 41 and gives NULL.
    const int at = scope.period + offset;
    // Values are stored by row kind: row 1 is kind 4, row 2 kind 5 and so on, but in
    // OverrideMode83 every row is kind 5.
    const int kind = Options().OverrideMode83 != 0 ? kSingleOverrideRowKind : row + 3;
    const auto& rowValues = overrideRowValues.Read();
    const auto found = rowValues.find({kind, at});
    // Before the origin an override row has no value (ERR); after it, simply none yet (NULL).
    scope.engine.SetVariable(reference, found != rowValues.end() ? found->second : FlaggedZero(at < origin));
    ++bound;
  }
  return bound;
}

} // namespace vantrel
