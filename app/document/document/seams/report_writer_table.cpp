/*
 * Writers sit in a map under their exact, case-sensitive names; empty functions are never stored,
 * so a name that Has reports yields a callable writer.
 */
#include "app/document/document/seams/report_writer_table.h"

#include <utility>

namespace vantrel {

void ReportWriterTable::Register(const std::string& name, ReportWriter writer) {
  if (writer)
    writers_[name] = std::move(writer);
  else
    writers_.erase(name);
}

ReportWriter ReportWriterTable::Find(const std::string& name) const {
  const auto found = writers_.find(name);
  return found != writers_.end() ? found->second : ReportWriter{};
}

} // namespace vantrel
