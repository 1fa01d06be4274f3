// The document as the project database's ZeltRunDocument reads it (see DocumentZeltView).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/data/project_db/zelt_db_document.h"

namespace vantrel {

class DocumentZeltView;

class ZeltViewRun final : public data::ZeltRunDocument {
 public:
  explicit ZeltViewRun(const DocumentZeltView& view) : view_(view) {}

  void AddMessage(int itemIndex, std::string_view text) const override;
  platform::ProgressSink* Progress() const override;
  // The settings' UseMultiThread: the process's processors, else 1.
  unsigned WorkerThreads() const override;
  bool DiagnosticMode() const override;
  bool IsQuiet() const override;
  // The database's log lines go to the document's log; its commit status to the main
  // frame's status bar, which then shows the navigator selection again.
  void WriteLogLine(std::string_view text) const override;
  void ShowStatusText(std::string_view text) const override;
  void RestoreStatusText() const override;
  // Override times: the system clock, in UTC and in local time.
  platform::OleDate CurrentUtcTime() const override;
  platform::OleDate CurrentLocalTime() const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
