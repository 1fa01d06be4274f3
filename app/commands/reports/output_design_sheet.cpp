#include "app/commands/reports/output_design_sheet.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "app/commands/registry/command_rules.h"
#include "app/commands/reports/output_format_page.h"
#include "app/commands/reports/output_include_page.h"
#include "app/commands/reports/output_layout_page.h"
#include "app/commands/reports/output_statistics_page.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

OutputDesignSheet::OutputDesignSheet(CScriptDoc& doc, bool itemReport)
    : itemReport_(itemReport), shared_(doc) {
  pages_.push_back(std::make_unique<COutputLayoutTab>(shared_, itemReport));
  pages_.push_back(std::make_unique<COutputIncludeTab>(shared_, itemReport));
  pages_.push_back(std::make_unique<COutputWSSTab>(shared_, itemReport));
  if (!itemReport) pages_.push_back(std::make_unique<COutputFormatTab>(shared_));
  pages_.front()->OnInitDialog();
}

bool OutputDesignSheet::Activate(std::size_t index) {
  if (index >= pages_.size()) return false;
  if (index == active_) return true;
  if (!pages_[active_]->OnKillActive()) return false;
  OptionPageConventions& page = *pages_[index];
  if (page.Created())
    page.OnSetActive();
  else
    page.OnInitDialog();
  active_ = index;
  return true;
}

bool OutputDesignSheet::Apply() {
  if (!pages_[active_]->OnKillActive()) return false;
  shared_.BeginApply();
  bool applied = true;
  for (const auto& page : pages_)
    if (applied && page->Created()) applied = page->OnApply();
  shared_.EndApply();
  return applied;
}

void OutputDesignSheet::Cancel() {
  for (const auto& page : pages_)
    if (page->Created()) page->OnCancel();
}

namespace {

// What a design sheet edits: the options and the report window's record.
struct DesignedState {
  _inivalex options;
  bool hideRedundancies = false;
  int discontinuedItems = 0;
  std::map<int, ViewColumnSettings> columns;
  std::set<std::string> attributes;
  std::set<std::string> rowNames;
  bool operator==(const DesignedState&) const = default;
};

DesignedState DesignedStateOf(CScriptDoc& doc, bool itemReport) {
  const CViewSlot& slot =
      doc.ProjectSettings().views[itemReport ? kViewKindItemReport : kViewKindNumericOutput];
  return {doc.Options(), slot.hideRedundancies, slot.discontinuedItems,
          slot.columns,  slot.attrFilterTypes,  slot.rowNames};
}

bool ShowDesignSheet(CScriptDoc& doc, const OutputDesignHost& host, bool itemReport, const char* command) {
  if (!doc.RunSession().ShowsWindows() || host.window == nullptr || !host.window->CanShow())
    return RefuseWithoutWindow(doc, command);
  const DesignedState opened = DesignedStateOf(doc, itemReport);
  OutputDesignSheet sheet(doc, itemReport);
  const bool ok = host.window->ShowModal(sheet); // Cancel: the pages put back what they changed
  // What OK or an Apply before Cancel changed is the project's, to be saved: the pages mark
  // the document only in some orders of creation, so the command compares.
  if (!(DesignedStateOf(doc, itemReport) == opened)) doc.SetModified(true);
  if (itemReport) return true;
  // The layouts list what the numeric output is set to, whatever the sheet's end.
  if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
  if (!ok) return true;
  // What Set as Default changed reaches the settings file now; a file that cannot be written
  // has been told by the save, and the sheet's result stands.
  (void)host.saveSettings();
  const int mode = doc.Options().ReportDataMode;
  if (mode != kDataModeOdbc && mode != kDataModeTable && mode != kDataModeSqlite)
    doc.Options().ODBCConnectOut.clear();
  return true;
}

} // namespace

bool OnNumericOutputDesign(CScriptDoc& doc, const OutputDesignHost& host) {
  return ShowDesignSheet(doc, host, false, "Numeric output format");
}

bool OnItemReportDesign(CScriptDoc& doc, const OutputDesignHost& host) {
  return ShowDesignSheet(doc, host, true, "Item report format");
}

void RegisterOutputDesignCommands(CommandRegistry& registry, CScriptDoc& document, OutputDesignHost host) {
  if (!host.window) throw std::invalid_argument("the output design commands lack their window");
  if (!host.saveSettings) throw std::invalid_argument("the output design commands lack their settings save");
  CScriptDoc* doc = &document;
  const auto shared = std::make_shared<OutputDesignHost>(std::move(host));
  // The sheets are windows: disabled, saying why, where none can be shown.
  const auto rule = WindowRule([doc, shared] {
    return WhyWindowNotShown(doc->RunSession(), shared->window != nullptr && shared->window->CanShow(),
                             "output design");
  });
  const auto add = [&](int id, bool (*command)(CScriptDoc&, const OutputDesignHost&)) {
    registry.Register(
        CommandTarget::Document, id,
        [doc, shared, command](const CommandMessage&) {
          if (!command(*doc, *shared)) doc->RunSession().RecordFailure();
        },
        rule);
  };
  add(ID_NUMERIC_OUTPUT_DESIGN, OnNumericOutputDesign);
  add(ID_ITEM_REPORT_DESIGN, OnItemReportDesign);
}

} // namespace vantrel
