#pragma once

// The small records an item keeps beside its series: graph scales, unit conversions,
// attribute values, outlier settings, forecast-distribution output, its status, override
// cells (its override rows are OverrideRecord, app/core/overrides/), comments, and the data
// manager's record of one input series.
//
// -9999 (kMissingValue) marks a missing number throughout.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "app/core/overrides/override_record.h"
#include "app/core/utilities/seldom_text.h"
#include "app/core/values/formula_value.h"
#include "app/core/values/period_value_map.h"
#include "platform/time/ole_date.h"

namespace vantrel {

// The Y-axis scale of one graph of the item. nMode is the graph components page's choice
// (0, 1 or 2); the two ints travel with copies but are not stored.
struct ItemGraphScale {
  int nMode = 0;
  double dMin = 0.0;
  double dMax = 1000.0;
  int nAuxA = 1;
  int nAuxB = 1;
  bool bFlag = false;
  bool operator==(const ItemGraphScale&) const = default;
};

// The factors of one units index: per absolute period, and a constant for every period
// without one (-9999: none).
struct UnitConversion {
  std::map<int, double> factors;
  double dFactor = kMissingValue;
  bool operator==(const UnitConversion&) const = default;
};

// An attribute value in integer, number and text form; -9999 marks an absent numeric form.
struct AttributeValue {
  int nValue = -9999;
  double dValue = kMissingValue;
  std::string strValue;
  bool operator==(const AttributeValue&) const = default;
};

// Item-level outlier settings; they replace the line's outlier modifier when both ints are
// 0 or more.
struct OutlierSettings {
  int nLogic = -1;
  int nIterations = -1;
  bool bFlagA = false;
  bool bFlagB = false;
  bool bFlagC = false;
  double dThreshold = 1.0;
  bool operator==(const OutlierSettings&) const = default;
};

// What the diagnostics graph shows of the item while its Box-Jenkins settings are edited: the
// differencing and transform the settings would give, before anything is applied. A
// non-seasonal differencing of -1 switches it off, and the graph takes the project's
// differencing and the item's own transform.
struct DiagnosticsPreview {
  int nDiff = -1;
  int nSeasonalDiff = 0;
  bool bConst = false;
  bool bFixedTransform = false;
  double dPow = 1.0;
  bool IsOn() const { return nDiff != -1; }
  bool operator==(const DiagnosticsPreview&) const = default;
};

// Four values per period of the engine's forecast-distribution block: three of the engine's
// record and a weight (-9999 when none was given).
using DistributionValues = std::array<double, 4>;

// Per-period forecast-distribution output of the last fit.
struct PeriodOutputRecord {
  int nCount = 0;
  int nAux = 0;
  double dFactor = 1.0;
  int nKind = 0;
  std::int64_t nValueA = 0;
  std::int64_t nValueB = 0;
  std::int64_t nValueC = 0;
  std::string strName;
  std::map<int, DistributionValues> values;

  // Back to the constructed state.
  void Clear() { *this = PeriodOutputRecord{}; }
  bool operator==(const PeriodOutputRecord&) const = default;
};

// The workflow status of an item with who set it and when (UTC). A null date-time has
// validity state Null. Ids 0 and 1 mean no explicit status (1: not yet looked at); 2 and
// above are statuses a planner set, 3 and above may also be confirmed.
struct ItemStatusRecord {
  int nStatus = 1;
  platform::OleDate changedAt = platform::OleDate::Null();
  SeldomText changedBy; // the texts stay empty (one pointer each) until a status is set
  platform::OleDate confirmedAt = platform::OleDate::Null();
  SeldomText confirmedBy;
  SeldomText strText;
  bool bFlag = false;

  // Sets the id. An id of 2 or more stamps the change with the time and user (and, when
  // asked and the id is above 2, the confirmation too); an id below 2 clears both stamps and
  // the texts.
  void SetStatus(int id, bool alsoConfirm, platform::OleDate now, const std::string& user);
  // The same with the current UTC time and the account's user name.
  void SetStatus(int id, bool alsoConfirm);
  // confirmedBy for ids 3 and above, else empty.
  std::string GetConfirmedBy() const;
  // Called when the item is navigated to. Id 1 becomes 2 and is stamped (true: the caller
  // marks the project database's statuses as changed); id 0 clears the stamps; 2 and above
  // stamp the change again. False except for the first case.
  bool Touch(platform::OleDate now, const std::string& user);
  bool Touch();
  bool operator==(const ItemStatusRecord&) const = default;
};

// One override cell of the per-period override mode.
struct OverrideCell {
  int nRow = 0;
  int nPeriod = 0;
  double dValue = kMissingValue;
  bool bFlag = false;
  std::int64_t nAuxA = 0;
  std::int64_t nAuxB = 0;
  std::string strText;
  bool operator==(const OverrideCell&) const = default;
};

// A planner's comment on an item, belonging to a forecast origin.
struct ItemComment {
  int nOrigin = 0;
  int nExportId = 0;
  std::string strUser;
  platform::OleDate created = platform::OleDate::Null();
  platform::OleDate lastUpdated = platform::OleDate::Null();
  std::string strText;
  bool bLoaded = false;
  // The text on one line: trimmed, line breaks and tabs as blanks, runs of blanks as one,
  // at most 100 characters (item_lookups.cpp).
  std::string GetShortText() const;
  // "v1|created|origin|author|text" (item_comments.cpp): created as "%Y-%m-%d %H:%M:%S"
  // (empty when not valid), the author trimmed and lower-cased, the text trimmed without
  // CR-LF pairs and carriage returns. Comments with equal keys are the same comment.
  std::string GetSortKey() const;
  bool operator<(const ItemComment& other) const { return GetSortKey() < other.GetSortKey(); }
  bool operator==(const ItemComment&) const = default;
};

// The data manager's record of one input series.
struct InputItemRecord {
  std::string strDescription;
  int nYear = 0;
  int nPeriod = 0;
  int nPpy = 0;
  int nPpc = 0;
  int nKind = 0;
  int nId = 0;
  int nFirstRow = -1;                        // the source row in which the item first appeared
  std::string strSource;                     // the table the series was read from (database reads)
  PeriodValueMap values;                     // period -> value
  std::map<std::string, double> unitFactors; // unit name -> constant factor
  std::map<std::string, AttributeValue> attributes;
  std::map<std::string, double> definitions;
  // Item definitions and unit factors: per-period unit factors (unit name -> factors per
  // period and a constant), and definition values whose source gives an int or a text form
  // (the number form, when there is one, is also in `definitions`).
  std::map<std::string, UnitConversion> unitFactorTables;
  std::map<std::string, AttributeValue> definitionForms;

  // Any of the value maps holds an entry.
  bool HasValues() const {
    return !values.empty() || !unitFactors.empty() || !attributes.empty() || !definitions.empty() ||
           !unitFactorTables.empty() || !definitionForms.empty();
  }
};

} // namespace vantrel

namespace vantrel {

// An imported conversion-factor row: its period values, and named constants and named
// conversion tables (the import decides what the names mean).
struct ConversionRow {
  std::map<int, double> values;
  std::map<std::string, double> namedConstants;
  std::map<std::string, UnitConversion> namedTables;
};

} // namespace vantrel
