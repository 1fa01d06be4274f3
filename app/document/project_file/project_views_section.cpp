#include "app/document/project_file/project_views_section.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/string_lists.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

constexpr int kMinColumnWidth = 1;
constexpr int kMaxColumnWidth = 999;
constexpr int kMaxHeatMapType = 6;
constexpr int kParetoDecimals = 2;

// The status columns of the numeric output and the item report live in that report's
// options (as column positions, -1 for hidden); the record keeps them for the other views.
struct StatusColumns {
  int inclStatus, itemStatusUser, itemStatusDate, itemStatusViewer, itemStatusViewDate, inclComments;
};

int Shown(std::int32_t position) { return position >= 0 ? 1 : 0; }

StatusColumns StatusColumnsToWrite(const CScriptDoc& doc, int kind, const CViewSlot& slot) {
  const ReportOptions* report = nullptr;
  if (kind == kViewKindNumericOutput) report = &doc.Options().NumericOutputSettings;
  if (kind == kViewKindItemReport) report = &doc.Options().ItemReportSettings;
  if (!report) {
    return {slot.inclStatus,       slot.itemStatusUser,     slot.itemStatusDate,
            slot.itemStatusViewer, slot.itemStatusViewDate, slot.inclComments};
  }
  return {Shown(report->ItemStatus),       Shown(report->ItemStatusUser),     Shown(report->ItemStatusDate),
          Shown(report->ItemStatusViewer), Shown(report->ItemStatusViewDate), Shown(report->ItemComments)};
}

void WriteColumn(pugi::xml_node cols, int number, const ViewColumnSettings& column) {
  pugi::xml_node col = cols.append_child("Col");
  AddAttrInt(col, "Col", number);
  AddAttrFlag(col, "Sorted", column.sorted);
  AddAttrFlag(col, "Ascending", column.ascending);
  AddAttrFlag(col, "AbsValue", column.absValue);
  AddAttrInt(col, "SortTime", column.sortTime);
  AddAttrFlag(col, "ThousSep", column.thousandsSeparator);
  AddAttrInt(col, "Precision", column.precision);
  AddAttrFlag(col, "Blanks", column.blanks);
  AddAttrFlag(col, "NAs", column.notAvailable);
  AddAttrFlag(col, "NULLs", column.nulls);
  AddAttrFlag(col, "ERRs", column.errors);
  AddAttrFlag(col, "Hidden", column.hidden);
  AddAttrFlag(col, "ParetoFilter", column.paretoFilter);
  AddAttrFlag(col, "ParetoUseTop", column.paretoUseTop);
  AddAttrInt(col, "ParetoType", column.paretoType);
  AddAttr(col, "ParetoQuantity", FormatNumberInvariant(column.paretoQuantity, kParetoDecimals));
  AddAttrInt(col, "HeatMapType", column.heatMapType);
  AddAttrInt(col, "Coldest", column.coldest);
  AddAttrInt(col, "Fulcrum", column.fulcrum);
  AddAttrInt(col, "Hottest", column.hottest);
  if (column.HasCustomFilter()) {
    AddAttr(col, "CustTarg1", column.customTarget1);
    AddAttrInt(col, "CustComp1", column.customComparison1);
    AddAttrFlag(col, "CustOR", column.customOr);
    AddAttr(col, "CustTarg2", column.customTarget2);
    AddAttrInt(col, "CustComp2", column.customComparison2);
  }
  AddAttrFlag(col, "ShowAll", column.showAll);
  if (!column.showAll) {
    pugi::xml_node values = col.append_child("Values");
    for (const std::string& value : column.selectedValues) values.append_child("v").text().set(value.c_str());
  }
}

void WriteColumns(pugi::xml_node view, const CViewSlot& slot) {
  const bool anyChanged = std::any_of(slot.columns.begin(), slot.columns.end(),
                                      [](const auto& entry) { return !entry.second.IsAtDefaults(); });
  if (!anyChanged) return;
  pugi::xml_node cols = view.append_child("Cols");
  for (const auto& [number, column] : slot.columns) {
    if (!column.IsAtDefaults()) WriteColumn(cols, number, column);
  }
}

void WriteProjectView(const CScriptDoc& doc, pugi::xml_node views, int kind, const CViewSlot& slot) {
  pugi::xml_node view = views.append_child("ProjectView");
  AddAttrInt(view, "ViewType", kind);
  if (slot.frameExists && !slot.runTimeClass.empty()) AddAttr(view, "RunTimeClass", slot.runTimeClass);
  if (IsReportViewKind(kind)) AddAttrFlag(view, "HideRedundancies", slot.hideRedundancies);
  AddAttrFlag(view, "ViewOpen", slot.open);
  AddAttrInt(view, "ApplyFilter", slot.applyFilter);
  AddAttrInt(view, "Decimals", slot.decimals);
  AddAttrInt(view, "PercentPrecision", slot.percentPrecision);
  AddAttrInt(view, "ViewItems", slot.contentVariant);
  AddAttrInt(view, "DiscontItems", slot.discontinuedItems);
  AddAttr(view, "CustomTitle", slot.title);
  AddAttrInt(view, "InclDesc", slot.inclDesc);
  AddAttrInt(view, "InclPareto", slot.inclPareto);
  const StatusColumns status = StatusColumnsToWrite(doc, kind, slot);
  AddAttrInt(view, "InclStatus", status.inclStatus);
  AddAttrInt(view, "ItemStatusUser", status.itemStatusUser);
  AddAttrInt(view, "ItemStatusDate", status.itemStatusDate);
  AddAttrInt(view, "ItemStatusViewer", status.itemStatusViewer);
  AddAttrInt(view, "ItemStatusViewDate", status.itemStatusViewDate);
  AddAttrInt(view, "InclCommentsYN", slot.inclCommentsYN);
  AddAttrInt(view, "InclComments", status.inclComments);

  WriteColumns(view, slot);
  if (!slot.attrFilterTypes.empty()) {
    pugi::xml_node types = view.append_child("AttrFilterTypes");
    for (const std::string& type : slot.attrFilterTypes) {
      types.append_child("AttrFilterType").text().set(type.c_str());
    }
  }
  WriteStringSet(view.append_child("ExtTypes"), "ExtType", slot.rowNames);
  // A graph window showing chosen items shows them again when the project is opened.
  if (IsGraphViewKind(kind)) WriteGraphItems(view, slot.itemSet);
  if (!slot.columnWidths.empty()) {
    pugi::xml_node widths = view.append_child("ColWidths");
    AddAttrInt(widths, "Cols", static_cast<std::int64_t>(slot.columnWidths.size()));
    for (const auto& [label, width] : slot.columnWidths) {
      pugi::xml_node entry = widths.append_child("ColWidth");
      AddAttr(entry, "Label", label);
      AddAttrInt(entry, "Width", width);
    }
  }
}

// --- Reading ----------------------------------------------------------------------------

// The attribute's text when it is present with a non-empty value.
std::optional<std::string> NonEmpty(pugi::xml_node element, std::string_view name) {
  const pugi::xml_attribute attribute = platform::xml::FindAttribute(element, name);
  if (!attribute || attribute.value()[0] == '\0') return std::nullopt;
  return std::string(attribute.value());
}

void ApplyFlag(pugi::xml_node col, std::string_view name, bool& field) {
  if (const auto text = NonEmpty(col, name)) field = ParseIntValue(*text) != 0;
}

void ApplyInt(pugi::xml_node col, std::string_view name, int& field) {
  if (const auto text = NonEmpty(col, name)) field = ParseIntValue(*text);
}

void ReadColumn(pugi::xml_node col, ViewColumnSettings& column) {
  column.Reset();
  column.selectedValues.clear();
  ApplyFlag(col, "Sorted", column.sorted);
  ApplyFlag(col, "Ascending", column.ascending);
  ApplyFlag(col, "AbsValue", column.absValue);
  if (const auto text = NonEmpty(col, "SortTime")) column.sortTime = ParseInt64Value(*text);
  ApplyFlag(col, "ThousSep", column.thousandsSeparator);
  ApplyInt(col, "Precision", column.precision);
  ApplyFlag(col, "Blanks", column.blanks);
  ApplyFlag(col, "NAs", column.notAvailable);
  ApplyFlag(col, "NULLs", column.nulls);
  ApplyFlag(col, "ERRs", column.errors);
  ApplyFlag(col, "Hidden", column.hidden);
  ApplyFlag(col, "ParetoFilter", column.paretoFilter);
  ApplyFlag(col, "ParetoUseTop", column.paretoUseTop);
  ApplyInt(col, "ParetoType", column.paretoType);
  if (const auto text = NonEmpty(col, "ParetoQuantity")) column.paretoQuantity = ParseRealValue(*text);
  ApplyInt(col, "HeatMapType", column.heatMapType);
  column.heatMapType = std::clamp(column.heatMapType, 0, kMaxHeatMapType);
  ApplyInt(col, "Coldest", column.coldest);
  ApplyInt(col, "Fulcrum", column.fulcrum);
  ApplyInt(col, "Hottest", column.hottest);
  GetAttrString(col, "CustTarg1", {}, column.customTarget1);
  if (const auto comparison = platform::xml::FindAttribute(col, "CustComp1"))
    column.customComparison1 = ParseIntValue(comparison.value());
  GetAttrBool(col, "CustOR", false, column.customOr);
  GetAttrString(col, "CustTarg2", {}, column.customTarget2);
  if (const auto comparison = platform::xml::FindAttribute(col, "CustComp2"))
    column.customComparison2 = ParseIntValue(comparison.value());
  ApplyFlag(col, "ShowAll", column.showAll);
  if (column.showAll) return;
  const pugi::xml_node values = platform::xml::FindChild(col, "Values");
  for (pugi::xml_node value : values.children()) {
    if (platform::xml::NamesEqual(value.name(), "v")) column.selectedValues.insert(value.text().get());
  }
}

void ReadColumns(pugi::xml_node view, CViewSlot& slot) {
  if (const auto text = NonEmpty(view, "HideRedundancies")) slot.hideRedundancies = ParseIntValue(*text) != 0;
  for (pugi::xml_node col : platform::xml::FindChild(view, "Cols").children()) {
    if (!platform::xml::NamesEqual(col.name(), "Col")) continue;
    const auto number = NonEmpty(col, "Col");
    if (!number || ParseIntValue(*number) < 0) continue;
    ReadColumn(col, slot.columns[ParseIntValue(*number)]);
  }
}

void ReadLists(pugi::xml_node view, CViewSlot& slot) {
  slot.attrFilterTypes.clear();
  for (pugi::xml_node type : platform::xml::FindChild(view, "AttrFilterTypes").children()) {
    if (platform::xml::NamesEqual(type.name(), "AttrFilterType"))
      slot.attrFilterTypes.insert(type.text().get());
  }
  slot.rowNames.clear();
  ReadStringSet(platform::xml::FindChild(view, "ExtTypes"), "ExtType", slot.rowNames);
  slot.columnWidths.clear();
  for (pugi::xml_node entry : platform::xml::FindChild(view, "ColWidths").children()) {
    if (!platform::xml::NamesEqual(entry.name(), "ColWidth")) continue;
    std::string label;
    int width = 0;
    if (!GetAttrString(entry, "Label", {}, label) || !GetAttrInt(entry, "Width", 0, width)) continue;
    if (width >= kMinColumnWidth && width <= kMaxColumnWidth) slot.columnWidths[label] = width;
  }
}

void ReadProjectView(const CScriptDoc& doc, pugi::xml_node view, ViewRegistry& target,
                     std::vector<int>& openKinds) {
  const auto kindText = NonEmpty(view, "ViewType");
  const int kind = kindText ? ParseIntValue(*kindText) : -1;
  const auto own = doc.ProjectSettings().views.find(kind);
  if (own == doc.ProjectSettings().views.end()) return;
  const CViewSlot copy = own->second;
  CViewSlot& slot = target.try_emplace(kind, copy).first->second;

  for (auto& [number, column] : slot.columns) column.Reset();
  if (const auto open = NonEmpty(view, "ViewOpen")) slot.open = ParseIntValue(*open) != 0;
  GetAttrInt(view, "ApplyFilter", 0, slot.applyFilter);
  GetAttrInt(view, "Decimals", doc.Options().Decimals, slot.decimals);
  GetAttrInt(view, "PercentPrecision", doc.Options().PercentPrecision, slot.percentPrecision);
  if (slot.open) openKinds.push_back(kind);
  GetAttrInt(view, "ViewItems", 2, slot.contentVariant);
  GetAttrInt(view, "DiscontItems", 1, slot.discontinuedItems);
  GetAttrString(view, "CustomTitle", {}, slot.title);
  for (auto [name, field] : {std::pair{"InclDesc", &slot.inclDesc},
                             {"InclPareto", &slot.inclPareto},
                             {"InclStatus", &slot.inclStatus},
                             {"ItemStatusUser", &slot.itemStatusUser},
                             {"ItemStatusDate", &slot.itemStatusDate},
                             {"ItemStatusViewer", &slot.itemStatusViewer},
                             {"ItemStatusViewDate", &slot.itemStatusViewDate},
                             {"InclCommentsYN", &slot.inclCommentsYN},
                             {"InclComments", &slot.inclComments}}) {
    GetAttrInt(view, name, *field, *field);
  }
  // The forecast report always comes up; the caller opens the others from the list.
  slot.open = kind == kViewKindForecastReport;
  if (IsReportViewKind(kind)) ReadColumns(view, slot);
  ReadLists(view, slot);
  if (IsGraphViewKind(kind)) ReadGraphItems(view, slot.itemSet);
}

} // namespace

void WriteProjectViews(const CScriptDoc& document, pugi::xml_node parent, const ViewRegistry& views) {
  pugi::xml_node element = parent.append_child("ProjectViews");
  for (const auto& [kind, slot] : views) WriteProjectView(document, element, kind, slot);
}

void ReadProjectViews(const CScriptDoc& document, pugi::xml_node parent, ViewRegistry& target,
                      std::vector<int>& openKinds) {
  const pugi::xml_node element = platform::xml::FindChild(parent, "ProjectViews");
  if (!element) return;
  for (pugi::xml_node view : element.children()) {
    if (platform::xml::NamesEqual(view.name(), "ProjectView"))
      ReadProjectView(document, view, target, openKinds);
  }
}

} // namespace vantrel::project_file
