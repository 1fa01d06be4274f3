// What the exports of a project database read of the document beside its project and items:
// the areas the export pass writes (ZeltExportDocument), the structure rows of helpers,
// conversion factors and attribute filters (ZeltStructureDocument), and the items'
// modifier texts (ZeltModifierDocument).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/items/item_records.h"
#include "platform/time/ole_date.h"

namespace vantrel::data {

// One of the project's status definitions as the stored item statuses use it.
struct ZeltStatusDefinition {
  int statusId = 0;
  bool isDefault = false; // the status an item has without a stored row
  bool permanent = false; // kept when a new forecast origin is reached
};

// An item's trained machine-learning model as the project database stores it: the error
// of its confidence limits (sigma and its growth with the lead time) and the booster dump.
struct MLModelDescription {
  double sigma = 0.0;
  double sigmaBeta = 0.0;
  std::string modelDump;
  bool operator==(const MLModelDescription&) const = default;
};

// One period of an item's safety-stock sigma series.
struct SigmaSeriesPoint {
  static constexpr double kNoWeight = -9999.0;
  double value = 0.0;
  double cumulative = 0.0;
  double original = 0.0;
  double weight = kNoWeight;
  bool operator==(const SigmaSeriesPoint&) const = default;
};

// An item's safety-stock sigma record: the error model of its forecast distribution and the
// sigma series by absolute period.
struct SigmaRecord {
  int horizon = 0;
  int modelType = 0;
  double power = 1.0;
  bool declined = false;
  double param1 = 0.0;
  double param2 = 0.0;
  double param3 = 0.0;
  std::string name;
  std::map<int, SigmaSeriesPoint> series;
  // Whether the record holds anything worth storing: a model type above 0, or type 0
  // with a series.
  bool HasValues() const { return modelType > 0 || (modelType == 0 && !series.empty()); }
  bool operator==(const SigmaRecord&) const = default;
};

// The estimated event indices of an item whose model has events, as the event-index rows
// keep them.
struct ZeltItemEvents {
  int helperIndex = -1;             // the item's event schedule in the helper collection
  std::map<double, double> indices; // event code -> index (a missing index already 1)
  int eventType = 0;                // 1 additive, 2 multiplicative, else none of them
};

// One override row's label as the override grid shows it, and whether the planner chose it.
struct ZeltRowLabel {
  bool custom = false;
  std::string label;
};

// What the project database reads of one helper series (the second item collection).
struct ZeltHelperRecord {
  std::string name;
  std::string description;
  int startYear = 0;
  int startPeriod = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  int lineKind = 0;
  int archiveId = 0;          // 0 = none yet
  std::vector<double> values; // from the first period
};

// One attribute-filter value of an item; empty when the code and number are -9999 and the
// text is empty.
struct ZeltFilterEntry {
  double code = -9999.0;
  double number = -9999.0;
  std::string text;
};

// The input attributes of an end item that the structure rows keep.
struct ZeltItemAttributes {
  bool hasAttributes = false;
  std::map<int, double> conversionFactors; // units index -> factor; -9999: no row
  std::vector<ZeltFilterEntry> filters;    // entry k: filter k
};

// Filter values of a series known only by its level keys.
struct ZeltKeyedFilterValues {
  std::vector<std::string> keys;
  std::vector<ZeltFilterEntry> filters;
};

// One of the document's rows of an archived row kind, and whether its values are kept per
// forecast origin (its archive flag) or only as the latest values of the project.
struct ZeltRowTypeRecord {
  std::string name;
  bool perOrigin = false;
};

// One of the document's calculated rows as the archive keeps it: its name, whether its
// values are kept per forecast origin (its archive flag), whether every item carries its
// own formulas (an item-specific row) and the row's own formula per absolute period.
struct ZeltCalcRowDefinition {
  std::string name;
  bool perOrigin = false;
  bool itemSpecific = false;
  std::map<int, std::string> formulas;
};

// One item-specific entry of a calculated row at one period.
struct ZeltCalcEntry {
  std::string formula;
  double value = -9999.0;
  std::string comment;
  platform::OleDate lastUpdated = platform::OleDate::Null();
  std::string lastUser;
  bool operator==(const ZeltCalcEntry&) const = default;
};
// Row number (the row's place in the document's list) -> absolute period -> entry.
using ZeltCalcEntries = std::map<int, std::map<int, ZeltCalcEntry>>;

// The areas of the export pass.
class ZeltExportDocument {
 public:
  virtual ~ZeltExportDocument() = default;

  // The labels of override rows 1 .. N.
  virtual std::vector<ZeltRowLabel> OverrideRowLabels() const = 0;
  // The project's event codes (value -> name).
  virtual std::map<double, std::string> EventCodes() const = 0;
  // The trained machine-learning model of the item, for an item that has a machine-learning
  // set and lies at or below the project's level limit; none otherwise.
  virtual std::optional<MLModelDescription> ItemMLModelDescription(int index) const = 0;
  // The sigma record of a main item at or below the project's level limit (possibly
  // without values); none for any other item.
  virtual std::optional<SigmaRecord> ItemSigmaRecord(int index) const = 0;
  // The events of a main item with data and an event schedule; none for any other item.
  virtual std::optional<ZeltItemEvents> ItemEvents(int index) const = 0;
  // The review status of a main item, and the project's status definitions in list order.
  virtual ItemStatusRecord ItemStatus(int index) const = 0;
  virtual std::vector<ZeltStatusDefinition> StatusDefinitions() const = 0;
  // The index of the external-data row type of that name (compared with case) and of the
  // calculated row type (compared without case); -1 when there is none.
  virtual int FindExternalRowIndex(std::string_view name) const = 0;
  virtual int FindCalcRowIndex(std::string_view name) const = 0;
  // The document's rows of a row kind (2 time-series conversions, 3 external data, 13
  // explanatory variables) in list order, and the values of one main item for them: row
  // index (the units index for conversions) -> absolute period -> value.
  virtual std::vector<ZeltRowTypeRecord> RowTypes(int rowKind) const = 0;
  virtual std::map<int, std::map<int, double>> ItemRowValues(int index, int rowKind) const = 0;
  // The calculated rows in list order; an item's computed values of them are ItemRowValues
  // of row kind 4.
  virtual std::vector<ZeltCalcRowDefinition> CalculatedRows() const = 0;
  // The item-specific entries of a forecastable main item (a defined end item or group that
  // is not excluded); none for any other item.
  virtual ZeltCalcEntries ItemCalcEntries(int index) const = 0;
  // Sets the given entries of a forecastable item, creating its rows and periods as needed;
  // false, nothing set, for any other item. One of the calls that change the document.
  virtual bool SetItemCalcEntries(int index, const ZeltCalcEntries& entries) const = 0;
};

// Helper series, conversion factors and attribute filters.
class ZeltStructureDocument {
 public:
  virtual ~ZeltStructureDocument() = default;

  virtual ZeltItemAttributes ItemAttributes(int index) const = 0;
  // The units names read with the conversion factors, the attribute-filter names in order,
  // and the filter values of series known only by their keys.
  virtual std::vector<std::string> ConversionUnitsNames() const = 0;
  virtual std::vector<std::string> FilterDescriptions() const = 0;
  virtual std::vector<ZeltKeyedFilterValues> KeyedFilterValues() const = 0;
  // The factor from base units to the units in force for a helper at that absolute period.
  virtual double HelperUnitFactor(int index, int absPeriod) const = 0;
  // The helper collection; the archive id is the one field given back.
  virtual int HelperCount() const = 0;
  virtual ZeltHelperRecord HelperRecord(int index) const = 0;
  virtual void SetHelperArchiveId(int index, int helperId) const = 0;
};

// The items' modifier texts.
class ZeltModifierDocument {
 public:
  virtual ~ZeltModifierDocument() = default;

  // The item's modifier text (model and options, the short form in a collaboration
  // project); empty when it has none.
  virtual std::string ModifierText(int index) const = 0;
  // Whether failed inserts of optional rows are reported.
  virtual bool ReportWarnings() const = 0;
  // Replaces the modifiers of the item's line with the text after the project's checks;
  // 0 when accepted, else the string id of the problem. The one call here that changes an
  // item beyond its archive id.
  virtual int ApplyModifiers(int index, std::string_view text) const = 0;
  // The project's collaboration kind (0: none) and its inactive items.
  virtual int CollaborationType() const = 0;
  virtual std::vector<int> InactiveItems() const = 0;
};

} // namespace vantrel::data
