// The document's imports that the data-source manager's Update buttons, Read & Forecast and
// Update all run: each takes the working list of the slot's active sources. The document's
// own (MakeDocumentDataSourceImports) is what the program uses; tests may record the calls.
#pragma once

#include <memory>
#include <vector>

#include "app/data/sources/data_source_def.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class DataSourceImports {
 public:
  virtual ~DataSourceImports() = default;
  // Helper (slot 2) or explanatory (slot 11) variables; negative on failure.
  virtual int ImportHelpers(int slot, const std::vector<DataSourceDef>& sources) = 0;
  // External data (kind 4) or explanatory variables (11) from their sources.
  virtual bool UpdateExternalData(int kind, const std::vector<DataSourceDef>& sources, bool keepTypes) = 0;
  // The mapped history of the sources; negative on failure.
  virtual int ReadMappedHistory(const std::vector<DataSourceDef>& sources) = 0;
  // Conversion factors (3), attribute filters (9) or definitions (10), with the items'
  // values before the import as its snapshot.
  virtual bool ImportConversions(int slot, const std::vector<DataSourceDef>& sources) = 0;
  // Modifiers; negative on failure. `noForecast` while a composite command runs.
  virtual int ImportModifiers(const std::vector<DataSourceDef>& sources, bool noForecast) = 0;
  // Overrides; negative on failure.
  virtual int ImportOverrides(const std::vector<DataSourceDef>& sources) = 0;
  // The historical data read again from the sources; the messages shown at its end when
  // asked. True when the items were built.
  virtual bool ReadHistory(const std::vector<DataSourceDef>& sources, bool showMessages) = 0;
  // A bulk forecast of every pending item.
  virtual bool Forecast() = 0;
  // The overrides waiting for a recalculation applied to every item.
  virtual void ApplyPendingOverrides() = 0;
};

std::unique_ptr<DataSourceImports> MakeDocumentDataSourceImports(CScriptDoc& doc);

} // namespace vantrel::ui
