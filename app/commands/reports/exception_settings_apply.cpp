// The exception settings' Apply: the working options and the view's optional columns become
// the document's; a column filter stays with its column, found by heading in the report's
// numbered column list before and after the change.
#include <map>
#include <string>
#include <utility>

#include "app/commands/reports/report_settings_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/reports/report_columns.h"

namespace vantrel {
namespace {

void StoreColumnFlags(const ExceptionColumnFlags& flags, CViewSlot& slot) {
  slot.inclStatus = flags.state;
  slot.itemStatusUser = flags.assignedBy;
  slot.itemStatusDate = flags.assignedDate;
  slot.itemStatusViewer = flags.viewedBy;
  slot.itemStatusViewDate = flags.viewedDate;
  slot.inclDesc = flags.description;
  slot.inclPareto = flags.pareto;
  slot.inclCommentsYN = flags.commentsYesNo;
  slot.inclComments = flags.comments;
}

// The column settings moved from their old columns to the new columns of the same heading.
std::map<int, ViewColumnSettings> FollowHeadings(const std::map<int, ViewColumnSettings>& saved,
                                                 const std::map<std::string, int>& before,
                                                 const std::map<std::string, int>& after) {
  std::map<int, ViewColumnSettings> moved;
  for (const auto& [heading, column] : after) {
    const auto old = before.find(heading);
    if (old == before.end()) continue;
    if (const auto found = saved.find(old->second); found != saved.end()) moved[column] = found->second;
  }
  return moved;
}

} // namespace

ExceptionColumnFlags GetExceptionColumnFlags(const CViewSlot& slot) {
  return {slot.inclStatus,       slot.itemStatusUser,     slot.itemStatusDate,
          slot.itemStatusViewer, slot.itemStatusViewDate, slot.inclDesc,
          slot.inclPareto,       slot.inclCommentsYN,     slot.inclComments};
}

bool ApplyExceptionSettings(CScriptDoc& doc, const ExceptionSettingsRequest& request, bool otherChanges) {
  const int kind = ExceptionViewKind(request.exceptionType);
  CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
  const int type = request.exceptionType;
  ExceptionsReportOptions options = request.working;
  // The type is the dialog's; the document keeps the type its reports were set to.
  options.ExceptionsType = doc.Options().Exceptions.ExceptionsType;
  const bool changed = otherChanges || !(options == doc.Options().Exceptions) ||
                       !(request.columns == GetExceptionColumnFlags(slot));
  if (!changed) return false;
  const std::map<std::string, int> before =
      GetReportColumnIndexMap(doc, kind, GetAttributeSet(doc.Options().Exceptions, type));
  doc.Options().Exceptions = std::move(options);
  StoreColumnFlags(request.columns, slot);
  const std::map<std::string, int> after =
      GetReportColumnIndexMap(doc, kind, GetAttributeSet(doc.Options().Exceptions, type));
  slot.columns = FollowHeadings(slot.columns, before, after);
  doc.SetModified(true);
  if (const std::optional<ViewKindInfo> info = GetViewKindInfo(kind)) doc.UpdateViews({kind}, info->hint);
  return true;
}

} // namespace vantrel
