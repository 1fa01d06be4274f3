// The diagnostic commands of the navigator.
#include "app/document/editing/diagnostic_commands.h"

#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/items/stopwatch.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// A final count: a message box at the screen, the message list in quiet and batch runs.
void Tell(CScriptDoc& doc, const std::string& text) {
  if (doc.RunSession().MayAskUser() && !doc.IsQuiet()) {
    doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Information});
  } else {
    doc.AddMessage(text);
  }
}

} // namespace

bool OnUpdateDiagnosticCommands(const CScriptDoc& doc) {
  return doc.IsDebugMode() && doc.GetMainItemCount() > 0;
}

int OnDeleteCalcRows(CScriptDoc& doc) {
  std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kRowCalculated).rows;
  const int count = static_cast<int>(rows.size());
  if (count > 0 && doc.RunSession().MayAskUser()) {
    const std::string question = std::to_string(count) + " calculated rows will be deleted.\r\n\r\n" +
                                 platform::GetResourceString(platform::kIdsOperationCannotBeUndone);
    if (doc.Prompt().Ask({question, platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                          platform::PromptAnswer::Cancel}) != platform::PromptAnswer::Ok)
      return -1;
  }
  // Only the calculated rows go: the external, converted, explanatory and system rows are
  // the project's data and stay.
  rows.clear();
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    if (CItem* item = doc.GetItem(i)) item->calculatedRows.Reset();
  }
  if (count > 0) doc.SetModified(true);
  Tell(doc, "Deleted " + std::to_string(count) + " calculated rows and associated references");
  if (doc.Services().views) doc.Services().views->UpdateView(-1, 0);
  return count;
}

int OnAuditLevelTotals(CScriptDoc& doc) {
  const CStopwatch stopwatch;
  doc.MainHierarchy().AuditLevelTotals("", kSeriesAdjusted);
  const auto elapsed = static_cast<int>(stopwatch.ElapsedMilliseconds());
  Tell(doc, "Audited level totals in " + std::to_string(elapsed) + " msec");
  doc.ShowMessages();
  return elapsed;
}

} // namespace vantrel
