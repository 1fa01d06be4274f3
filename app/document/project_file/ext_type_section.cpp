/*
 * Saves row types as attributes of ExtType elements and rebuilds them, with the formulas of
 * calculated rows as nested Formula elements. LoadExtTypesFromProjectFile opens a file and hands
 * its Project element to ReadAncillaryExtTypes, which fills a fresh row per ExtType child through
 * ReadExtType; that calls ReadFormulas for calculated rows. The document is only read: it supplies
 * the calendar, the current separators, the shown hierarchy level and the default period window.
 * Writer and reader are tied together by attribute names alone, so renaming one means changing
 * both sides.
 */
#include "app/document/project_file/ext_type_section.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/definition_file.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

using platform::xml::FindAttribute;

// Writes every formula the row holds; the period window is applied on reading, not here. Date is
// for people: ReadFormulas takes the period from Periods alone.
void WriteFormulas(const CScriptDoc& document, pugi::xml_node element, const ExtType& row) {
  for (const auto& [period, cell] : row.formulas) {
    pugi::xml_node formula = element.append_child("Formula");
    AddAttr(formula, "Date", FormatRowPeriodLabel(document, period));
    AddAttrInt(formula, "Periods", period);
    AddAttr(formula, "Value", cell.text);
    AddAttr(formula, "Comment", cell.comment);
    AddAttr(formula, "LastUser", cell.lastUser);
    AddAttrInt(formula, "LastUpdated", app::OleDateToTime(cell.lastUpdated));
  }
}

// Any non-zero number in the file counts as true; the default passes through the integer read as 1
// or 0.
bool MapFlag(const AttributeMap& map, std::string_view name, bool defaultValue) {
  return map.GetInt(name, defaultValue ? 1 : 0) != 0;
}

// The time a formula was last changed; the time of reading when the file has none.
platform::OleDate ReadLastUpdated(const AttributeMap& map) {
  // An attribute that is present but empty gives the same empty text as a missing one, so both
  // take the current time.
  const std::string text = map.GetString("LastUpdated", {});
  return app::TimeToOleDate(text.empty() ? static_cast<app::TimeValue>(std::time(nullptr))
                                         : ParseInt64Value(text));
}

// Formula texts are held in the project's current separators, so each text is converted before it
// is stored in the row. Comments and user names are kept as read.
void ReadFormulas(const CScriptDoc& document, pugi::xml_node element, ExtType& row, FileSeparators separators,
                  const PeriodWindow& window) {
  const ProjectSettingsRecord& settings = document.ProjectSettings();
  // One differing separator is enough to convert. A file with '.' and ',' read into a project
  // using ',' and ';' needs both replaced; a file with the same pair is taken unchanged.
  const bool convert =
      separators.decimal != settings.currentDecimalSep || separators.list != settings.currentListSep;
  for (pugi::xml_node child : element.children()) {
    if (!platform::xml::NamesEqual(child.name(), "Formula")) continue;
    const AttributeMap map(child, {});
    // Without this skip, a Formula with no attributes would be read as an empty formula for period
    // 0.
    if (map.Values().empty()) continue;
    ExtTypeCell cell;
    cell.text = map.GetString("Value", {});
    cell.comment = map.GetString("Comment", {});
    cell.lastUser = map.GetString("LastUser", {});
    cell.lastUpdated = ReadLastUpdated(map);
    if (convert) {
      ConvertSeparators(cell.text, static_cast<char>(separators.decimal), static_cast<char>(separators.list),
                        static_cast<char>(settings.currentDecimalSep),
                        static_cast<char>(settings.currentListSep));
    }
    // A missing Periods counts as period 0, which is kept only when the window includes 0, as the
    // unbounded one does.
    const int period = map.GetInt("Periods", 0);
    if (window.Contains(period)) row.SetPeriodFormula(period, std::move(cell));
  }
}

} // namespace

// The bounds are absolute period numbers (year * periods per year + period) and both are
// inclusive.
PeriodWindow GetFormulaWindow(const CScriptDoc& document) {
  if (document.GetProjectState() < kStateDataRead || document.GetMainItemCount() == 0)
    return {INT_MIN, INT_MAX};
  const ProjectCalendar& calendar = document.Calendar();
  // With 12 periods a year, last data in 2023 period 6 and a holdout of 3, origin is 2023 * 12 + 6
  // = 24282 and end is 24279. Twelve override-history periods then start at 24268, and a horizon
  // of 18 gives a last period of 24279 + 18 + 24 = 24321.
  const int origin = calendar.lastYear * calendar.periodsPerYear + calendar.lastPeriod;
  const int end = origin - calendar.Holdout;
  return {end - document.Options().OverrideHistPeriods + 1,
          end + document.Options().Horizon + 2 * calendar.periodsPerYear};
}

// Year 2023 and period 6 give "2023-06". Two ints of full length, the dash and the terminator need
// 24 characters, so the 32-byte buffer cannot cut the text.
std::string FormatRowPeriodLabel(const CScriptDoc& document, int period) {
  const auto [year, number] = SplitAbsolutePeriod(period, document.Calendar().periodsPerYear);
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d", year, number);
  return text;
}

void WriteExtType(const CScriptDoc& document, pugi::xml_node extTypes, const ExtType& row, ExtTypeForm form) {
  pugi::xml_node element = extTypes.append_child("ExtType");
  const bool full = form == ExtTypeForm::Full;
  // Counted after the append, so the new element is included and the first row gets 1; counting
  // earlier would start at 0.
  AddAttrInt(element, "Index", platform::xml::CountChildren(extTypes, "ExtType"));
  AddAttr(element, "Name", row.name);
  AddAttrInt(element, "type", row.kind);
  // Display is a number in the record but a flag in the file: a value of 2 is saved as shown and
  // comes back as 1, a negative one as hidden.
  AddAttrFlag(element, "Display", row.Display > 0);
  AddAttrInt(element, "Order", row.Order);
  // Fields left out of the display-only form do not survive a round trip: ReadExtType gives them
  // its defaults, such as PinToDate on and ArrIndex 4.
  if (full) {
    AddAttrFlag(element, "ForecastEquivalent", row.ForecastEquivalent != 0);
    AddAttrFlag(element, "Converts", row.Converts);
    AddAttrInt(element, "Aggregable", row.Aggregable);
    AddAttrFlag(element, "Disaggregate", row.Disaggregate);
    AddAttrFlag(element, "CalcRowScope", row.CalcRowScope);
    AddAttrFlag(element, "PinToDate", row.PinToDate);
    AddAttrInt(element, "ShowRowTotal", row.ShowRowTotal);
    AddAttrInt(element, "Export", row.Export);
    AddAttrInt(element, "OverrideRow", row.OverrideRow);
    AddAttrFlag(element, "Reserved", row.Reserved);
    AddAttrInt(element, "OriginOffset", row.OriginOffset);
    AddAttrInt(element, "ArrIndex", row.ArrIndex);
    AddAttrInt(element, "HierLevel", row.HierLevel);
    AddAttrInt(element, "OrigHierLevel", row.OrigHierLevel);
  }
  AddAttrInt(element, "Precision", row.Precision);
  AddAttrInt(element, "ColorType", row.ColorType);
  AddAttrInt(element, "BackgroundColor", row.backgroundColour);
  AddAttrInt(element, "Format", row.Format);
  AddAttrFlag(element, "Shared", row.Shared);
  AddAttr(element, "CurrencySymbol", row.CurrencySymbol);
  AddAttr(element, "CurrencyDesc", row.CurrencyDesc);
  AddAttrFlag(element, "Bold", row.Bold);
  AddAttrFlag(element, "Italic", row.Italic);
  AddAttrFlag(element, "RedNegative", row.RedNegative);
  if (full && row.kind == kRowCalculated) WriteFormulas(document, element, row);
}

// The result tells only whether the element exists; missing attributes never make it false. Most
// fields are overwritten, so values the caller set beforehand are generally lost.
bool ReadExtType(const CScriptDoc& document, pugi::xml_node element, ExtType& row, int defaultLevel,
                 FileSeparators separators, std::optional<PeriodWindow> window) {
  if (!element) return false;
  // An element with no attributes leaves the row as the caller built it, instead of overwriting it
  // with the defaults below.
  if (!element.first_attribute()) {
    row.UpdateBracedCode();
    return true;
  }
  const AttributeMap map(element, {});
  row.SetName(map.GetString("Name", {}));
  row.SetKind(map.GetInt("type", 0));
  row.Display = MapFlag(map, "Display", false) ? 1 : 0;
  row.ForecastEquivalent = MapFlag(map, "ForecastEquivalent", false) ? 1 : 0;
  row.Converts = MapFlag(map, "Converts", false);
  row.Aggregable = MapFlag(map, "Aggregable", false) ? 1 : 0;
  row.Disaggregate = MapFlag(map, "Disaggregate", false);
  // A global calculated row never disaggregates.
  bool scope = false;
  // Must come after Disaggregate is read, or the file's value would undo the reset. A false or
  // missing CalcRowScope leaves the row's own value in place.
  if (GetAttrBool(element, "CalcRowScope", false, scope) && scope) {
    row.CalcRowScope = true;
    row.Disaggregate = false;
  }
  row.PinToDate = MapFlag(map, "PinToDate", true);
  bool showTotal = true;
  GetAttrBool(element, "ShowRowTotal", true, showTotal);
  row.ShowRowTotal = showTotal ? 1 : 0;
  row.Export = MapFlag(map, "Export", false) ? 1 : 0;
  row.Order = map.GetInt("Order", 0);
  GetAttrInt(element, "OverrideRow", 0, row.OverrideRow);
  GetAttrBool(element, "Reserved", false, row.Reserved);

  const int currentLevel = document.HierarchyEditing().ShownLevel();
  // The original level is applied first and HierLevel second, so the file's HierLevel is the last
  // value set. With a default of 2 and only HierLevel="3" in the file, OrigHierLevel becomes 2 and
  // SetHierLevel receives 2, then 3.
  row.OrigHierLevel = map.GetInt("OrigHierLevel", defaultLevel);
  row.SetHierLevel(row.OrigHierLevel, currentLevel);
  row.SetHierLevel(map.GetInt("HierLevel", defaultLevel), currentLevel);

  row.OriginOffset = map.GetInt("OriginOffset", 0);
  row.ArrIndex = map.GetInt("ArrIndex", 4);
  row.Precision = map.GetInt("Precision", 0);
  // Older files said "use the default colour" instead of giving a colour type.
  if (!GetAttrInt(element, "ColorType", 0, row.ColorType))
    row.ColorType = map.Has("UseDefaultBkgColor") && map.GetInt("UseDefaultBkgColor", 1) == 0 ? 1 : 0;
  // Read as 64 bits, so an unsigned colour above 2147483647 reaches the cast whole.
  row.backgroundColour = static_cast<Colour>(map.GetInt64("BackgroundColor", 0));
  row.Format = map.GetInt("Format", 0);
  GetAttrBool(element, "Shared", false, row.Shared);
  row.CurrencySymbol = map.GetString("CurrencySymbol", {});
  row.CurrencyDesc = map.GetString("CurrencyDesc", {});
  row.Bold = MapFlag(map, "Bold", false);
  row.Italic = MapFlag(map, "Italic", false);
  row.RedNegative = MapFlag(map, "RedNegative", false);
  // Depends on the kind read above. A window passed by the caller replaces the project's own,
  // which is worked out only when none was given.
  if (row.kind == kRowCalculated)
    ReadFormulas(document, element, row, separators, window ? *window : GetFormulaWindow(document));
  row.UpdateBracedCode();
  return true;
}

void ReadAncillaryExtTypes(const CScriptDoc& document, pugi::xml_node project, std::vector<ExtType>& rows,
                           int defaultLevel, FileSeparators separators, std::optional<PeriodWindow> window) {
  rows.clear();
  const pugi::xml_node extTypes =
      platform::xml::FindChild(platform::xml::FindChild(project, "Ancillary"), "ExtTypes");
  for (pugi::xml_node child : extTypes.children()) {
    if (!platform::xml::NamesEqual(child.name(), "ExtType")) continue;
    // Each row starts from a new kind-0 type, so nothing carries over from the previous element.
    // An ExtType without attributes still adds a row.
    ExtType row = MakeRowType(0);
    ReadExtType(document, child, row, defaultLevel, separators, window);
    rows.push_back(std::move(row));
  }
}

// The document is the project that receives the rows, not the one stored at the path; its
// calendar, current separators and shown level govern the reading. Its Settings() is dereferenced
// and must not be null.
bool LoadExtTypesFromProjectFile(const CScriptDoc& document, const std::string& path,
                                 std::vector<ExtType>& rows, int defaultLevel, FileSeparators separators,
                                 std::optional<PeriodWindow> window) {
  // Cleared before the first check, so every false return leaves an empty list.
  rows.clear();
  std::error_code error;
  // The error_code overload makes an inaccessible path return false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  pugi::xml_document xml;
  if (LoadDefinitionFile(xml, path, *document.Settings()) != DefinitionRead::Loaded) return false;
  const pugi::xml_node project = platform::xml::FindChild(xml, "Project");
  if (!project) return false;
  ReadAncillaryExtTypes(document, project, rows, defaultLevel, separators, window);
  return true;
}

} // namespace vantrel::project_file
