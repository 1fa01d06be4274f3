/*
 * Presents the columns of one report kind as rows of checks and writes them back on Apply. A row
 * either points at the integer option it stands for or, for an attribute, has a null pointer and
 * is kept by name. Editing touches the rows alone; Apply writes through the pointers and rebuilds
 * the attribute set. The pointers lead into the document's settings, so those objects must stay
 * where they are from OnInitDialog to Apply.
 */
#include "app/ui/report_settings/generic_settings.h"

#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/reports/report_column_flags.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kOutlierReport = 5;
constexpr int kProductMappingReport = 23;
constexpr int kItemCommentsReport = 28;

} // namespace

CGenericSettingsDlg::CGenericSettingsDlg(CScriptDoc& doc, GenericSettingsRequest& request)
    : doc_(doc), request_(request), attributes_(request.attributeColumns) {}

// Any nonzero value shows as checked, and Apply writes back exactly 0 or 1, so a stored 2 becomes
// 1.
void CGenericSettingsDlg::AddValue(int stringId, int& value) {
  rows_.push_back({platform::GetResourceString(stringId), value != 0, &value});
}

void CGenericSettingsDlg::OnInitDialog() {
  rows_.clear();
  const int kind = request_.kind;
  CViewSlot& slot = GetOrInsertViewSlot(doc_.ProjectSettings().views, kind);
  AddValue(33774, slot.inclStatus);
  AddValue(37250, slot.itemStatusUser);
  AddValue(37251, slot.itemStatusDate);
  AddValue(37252, slot.itemStatusViewer);
  AddValue(37253, slot.itemStatusViewDate);
  for (const std::string& name : doc_.Definition().FilterTypes()) {
    if (!name.empty()) rows_.push_back({name, attributes_.contains(name), nullptr});
  }
  ProductMappingReportSettings& mapping = doc_.ProjectSettings().ProductMappingSettings;
  ItemCommentsReportSettings& comments = doc_.ProjectSettings().ItemCommentsSettings;
  // Product mapping keeps this choice in its own settings record; the other kinds keep it in their
  // view slot.
  AddValue(33435, kind == kProductMappingReport ? mapping.InclDesc : slot.inclDesc);
  // The outlier report's Pareto columns follow the options' switch, which its settings sheet
  // sets too; the other two reports' follow their own.
  if (kind == kOutlierReport)
    AddValue(33681, doc_.Options().OutlierPareto);
  else
    AddValue(33681, kind == kProductMappingReport ? mapping.InclPareto : slot.inclPareto);
  if (kind != kItemCommentsReport) {
    AddValue(37214, slot.inclCommentsYN);
    AddValue(37213, slot.inclComments);
  }
  if (kind == kItemCommentsReport) {
    // Without the debug keys the origin row is missing, and its stored value stays as it is
    // because Apply writes only the rows listed.
    if (doc_.RunSession().DebugKeys()) AddValue(33665, comments.InclOrigin);
    AddValue(36920, comments.InclCreate);
    AddValue(33565, comments.InclModified);
    AddValue(34574, comments.InclUser);
  }
  if (kind == kProductMappingReport) {
    AddValue(33565, mapping.InclLastUpdated);
    AddValue(34574, mapping.InclUser);
    AddValue(33421, mapping.InclDateRange);
    AddValue(33827, mapping.InclVol);
    AddValue(36649, mapping.InclFracAlloc);
  }
  if (kind == kOutlierReport) AddValue(36729, doc_.Options().OutlierStats);
}

void CGenericSettingsDlg::Apply() {
  // The flags must be taken before the loop below overwrites the options, since FollowColumnChange
  // needs the state from before the change.
  const std::vector<int> columnsBefore = GetViewColumnFlags(doc_, request_.kind);
  attributes_.clear();
  for (const Row& row : rows_) {
    // The null pointer tells the two sorts of row apart. An unchecked attribute needs no action
    // because the set was emptied first.
    if (row.value != nullptr)
      *row.value = row.checked ? 1 : 0;
    else if (row.checked)
      attributes_.insert(row.name);
  }
  GetOrInsertViewSlot(doc_.ProjectSettings().views, request_.kind).attrFilterTypes = attributes_;
  FollowColumnChange(doc_, request_.kind, columnsBefore);
  doc_.SetModified(true);
  // A kind without registered information falls back to the hint of a default ViewKindInfo.
  doc_.UpdateView(request_.kind, GetViewKindInfo(request_.kind).value_or(ViewKindInfo{}).hint);
}

void CGenericSettingsDlg::OnOK() {
  Apply();
  request_.attributeColumns = attributes_;
}

} // namespace vantrel::ui
