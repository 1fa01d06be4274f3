#include "app/document/document/adapters/document_data_host.h"

#include "app/core/settings/app_settings.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

const _inivalex& DocumentDataHost::GetOptions() const { return doc_.Options(); }

void DocumentDataHost::AddMessage(const std::string& text, int itemIndex) {
  doc_.AddMessage(text, itemIndex);
}

void DocumentDataHost::ShowMessageBox(const std::string& text) {
  doc_.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
}

platform::UserPrompt& DocumentDataHost::Prompt() { return doc_.Prompt(); }

bool DocumentDataHost::MayAskUser() const { return doc_.RunSession().MayAskUser(); }

void DocumentDataHost::RecordRunFailure(const std::string& cause) {
  if (use_ != Use::kProjectRead) return;
  doc_.RunSession().RecordFailure(cause);
}

bool DocumentDataHost::IsDebugMode() const { return doc_.IsDebugMode(); }

void DocumentDataHost::SetModifiedFlag(bool modified) { doc_.SetModified(modified); }

int DocumentDataHost::GetProjectVersion() const {
  const int version = doc_.ProjectSettings().information.VsnVersion;
  return version > 0 ? version : kSnapshotVersion;
}

int DocumentDataHost::GetPeriodsPerYear() const { return doc_.Calendar().periodsPerYear; }

void DocumentDataHost::SetPeriodsPerYear(int periodsPerYear) {
  if (use_ == Use::kProjectRead) doc_.Calendar().periodsPerYear = periodsPerYear;
}

int DocumentDataHost::GetDefaultPeriodsPerCycle() const {
  return doc_.ProjectSettings().defaultPeriodsPerCycle;
}

void DocumentDataHost::SetDefaultPeriodsPerCycle(int periodsPerCycle) {
  if (use_ == Use::kProjectRead) doc_.ProjectSettings().defaultPeriodsPerCycle = periodsPerCycle;
}

bool DocumentDataHost::UsesHelperDateLabels() const {
  return doc_.ProjectSettings().UseHelperDateLabels != 0;
}

void DocumentDataHost::ReplacePeriodLabels(const std::map<int, std::string>& labels) {
  doc_.ReadState().ReplaceDateLabels(labels);
}

std::string DocumentDataHost::FormatDateSerial(double serial, int periodsPerYear) const {
  return vantrel::FormatDateSerial(serial, periodsPerYear);
}

const app::PeriodLabelStyle& DocumentDataHost::LabelStyle() const { return doc_.LabelStyle(); }

std::string DocumentDataHost::GetPeriodLabel(int absolutePeriod) const {
  return vantrel::GetPeriodLabel(doc_, absolutePeriod);
}

} // namespace vantrel
