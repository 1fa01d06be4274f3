/*
 * Binds the data-source manager's import interface to one document. Most methods pass the given
 * sources straight to the document's own import, read or forecast routine and hand its result
 * back. The conversion import does more: it saves settings, clears what is to be rebuilt, imports,
 * and then puts the settings back. The adapter holds only a reference, so the document must
 * outlive it.
 */
#include "app/ui/data_sources/data_source_imports.h"

#include "app/document/document/script_doc.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/external_data/update_external_data.h"
#include "app/document/imports/overrides/apply_overrides.h"
#include "app/document/imports/overrides/override_sources.h"
#include "app/document/imports/side_data/definition_sources.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "app/document/imports/side_data/modifier_sources.h"
#include "app/document/read/read_data.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

class DocumentDataSourceImports final : public DataSourceImports {
 public:
  explicit DocumentDataSourceImports(CScriptDoc& doc) : doc_(doc) {}

  int ImportHelpers(int slot, const std::vector<DataSourceDef>& sources) override {
    return ImportHelperVariables(doc_, slot, sources);
  }
  bool UpdateExternalData(int kind, const std::vector<DataSourceDef>& sources, bool keepTypes) override {
    return UpdateExternalDataFromSources(doc_, kind, sources, keepTypes);
  }
  // The document has no reader of mapped-history sources yet: the update says so and
  // changes nothing.
  int ReadMappedHistory(const std::vector<DataSourceDef>&) override {
    doc_.AddMessage(platform::GetResourceString(platform::kIdsMappedHistorySourcesNotBuilt), -1);
    return -1;
  }
  bool ImportConversions(int slot, const std::vector<DataSourceDef>& sources) override;
  int ImportModifiers(const std::vector<DataSourceDef>& sources, bool noForecast) override {
    return ImportModifiersFromSources(doc_, sources, noForecast);
  }
  int ImportOverrides(const std::vector<DataSourceDef>& sources) override {
    return ImportOverridesFromSource(doc_, sources);
  }
  bool ReadHistory(const std::vector<DataSourceDef>& sources, bool showMessages) override {
    // The reader takes a list object, so a temporary one carries just the sources handed in.
    // Marking the document's own list as read is left to the caller, which does it through
    // TouchSources.
    DataSourceList list;
    list.sources = sources;
    return ReadData(doc_, list, showMessages);
  }
  bool Forecast() override {
    // The bulk request is raised before the run starts, so that the run finds it set.
    doc_.RunState().RequestBulkForecast();
    return RunForecast(doc_);
  }
  void ApplyPendingOverrides() override { ApplyOverridesToAllItems(doc_, false); }

 private:
  CScriptDoc& doc_;
};

// The units definitions are made again by the import (outside a collaboration project,
// which takes them from its parent); those that existed before keep their settings. The
// attribute filters are made again too; definitions stay and take the new values.
bool DocumentDataSourceImports::ImportConversions(int slot, const std::vector<DataSourceDef>& sources) {
  // Both snapshots come before the resets below. The unit rows are copied by value, so they
  // outlast ResetUnits and can be put back after the import.
  const app::InputRecordMap existing = CollectSideDataRecords(doc_);
  const std::vector<ExtType> units = doc_.ProjectSettings().Rows(kRowUnits).rows;
  if (slot == SlotCode(DataSourceSlot::ConversionFactors) && !doc_.IsCollaborationProject())
    doc_.ResetUnits();
  if (slot == SlotCode(DataSourceSlot::Filters)) doc_.ClearAttributeFilters();
  const bool imported = ImportTimeSeriesConversions(doc_, sources, existing, slot, false);
  // This runs whatever the import returned, because the units may already have been reset by then
  // and a failed import must not cost them their settings.
  if (slot == SlotCode(DataSourceSlot::ConversionFactors)) {
    RestoreConversionRows(doc_, units);
    doc_.UpdateOpenViews();
  }
  return imported;
}

} // namespace

std::unique_ptr<DataSourceImports> MakeDocumentDataSourceImports(CScriptDoc& doc) {
  return std::make_unique<DocumentDataSourceImports>(doc);
}

} // namespace vantrel::ui
