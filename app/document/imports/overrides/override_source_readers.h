// The document's readers of override sources: override workbooks (xls, xlsx, csv) through
// the override workbook import, data-source tables and other projects through the project
// database, and the deletion of the overrides a project holds before sources are loaded.
#pragma once

#include <memory>
#include <string>

#include "app/document/document/seams/override_source_reader.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

class CScriptDoc;

// The document's own readers of its override sources, for DocumentServices::makeOverrideSources.
std::shared_ptr<OverrideSourceReader> MakeDocumentOverrideSources(CScriptDoc& document);

// Tests derive from it to record what the import asks of the readers they play.
class DocumentOverrideSources : public OverrideSourceReader {
 public:
  explicit DocumentOverrideSources(CScriptDoc& document) : doc_(document) {}

  int CountExistingOverrides() override;
  [[nodiscard]] bool DeleteExistingOverrides() override;
  int ClearInputOverrides() override;
  bool ReadTable(const DataSourceDef& source, OverrideRowsByPath& rows, std::string& displayName) override;
  ProjectOverrideRead ReadProject(const DataSourceDef& source, OverrideRowsByPath& rows,
                                  std::string& displayName, int& pendingRecords, bool originRows) override;
  int ReadWorkbook(const std::string& path, OverrideRowsByPath& rows) override;
  int ApplyOverrides(const OverrideRowsByPath& rows, const std::string& displayName) override;
  void ApplyOverridesToAllItems() override;
  void ClearOverrideRowStore() override;
  void ImportChildArchivedForecasts() override;

 private:
  // The other project's archive shown in the override-set loader, which loads what the
  // planner picks; NotRead (said why) when no window can show it.
  ProjectOverrideRead ChooseArchivedSets(const DataSourceDef& source, const ProjectSettingsRecord& other);

  CScriptDoc& doc_;
};

// (override_source_readers.cpp, child_project_update.cpp)
// Converts every non-empty row text of the map from another project's decimal and list
// separators to this project's.
void ConvertOverrideSeparators(const CScriptDoc& doc, data::OverrideEntryMap& rows, char otherDecimal,
                               char otherListSeparator);

} // namespace vantrel
