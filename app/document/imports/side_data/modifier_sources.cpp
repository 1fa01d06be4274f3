// The project's modifier sources (data slot 7): modifier tables in databases, the modifiers
// another project stores, and modifier files, read into one map and applied together.
#include "app/document/imports/side_data/modifier_sources.h"

#include <map>
#include <string>

#include "app/core/items/parsed_line.h"
#include "app/core/items/script_characters.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/other_projects/other_project_reads.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/side_data/modifier_tables.h"
#include "app/document/storage/open_other_project.h"
#include "platform/strings/string_ids.h"

namespace vantrel {
namespace {

// What the sources bring besides the modifiers: another project's model definitions, on
// copies of the project's own so that a failed import changes none of them.
struct ModifierImport {
  CScriptDoc::ModifierMap modifiers;
  std::map<std::string, CompModelDef> compModels;
  std::map<std::string, DynRegrModelDef> dynRegrModels;
};

char Narrow(char16_t c) { return c < 0x80 ? static_cast<char>(c) : '.'; }

// Another project's modifiers, their numbers rewritten to this project's separators when
// that project wrote them with others, and its model definitions over the copies. The map
// size afterwards, -1 when the project or its database cannot be read.
int ReadProjectModifiers(CScriptDoc& doc, const DataSourceDef& source, ModifierImport& import) {
  ProjectSettingsRecord otherSettings;
  _inivalex otherOptions;
  UnpackedFiles unpacked; // a zipped project's files go whichever way this ends
  std::string path = source.Path;
  std::string sourcePath;
  if (!OpenOtherProject(doc, doc.Settings()->Paths.ProjectDirectory, path, otherSettings, otherOptions,
                        unpacked.files, sourcePath, false, false, false, true))
    return -1;
  CScriptDoc::ModifierMap read;
  int count = 0;
  if (ReadModifiersFromProjectDatabase(doc, otherSettings.ZELTODBCConnect, read, count) < 0) return -1;
  const char decimal = Narrow(otherSettings.LastDecimalSep);
  const char list = Narrow(otherSettings.LastListSep);
  // Only that project's texts change: those of earlier sources already use this project's.
  if (decimal != GetLineDecimalChar() || list != GetListSeparatorChar()) {
    for (auto& [key, text] : read) ConvertModifierSeparators(decimal, list, text);
  }
  for (auto& [key, text] : read) import.modifiers[key] = std::move(text);
  // A new name is added; a name the project has takes every field of the other's.
  for (const auto& [name, definition] : otherSettings.compModels) import.compModels[name] = definition;
  for (const auto& [name, definition] : otherSettings.dynRegrModels) import.dynRegrModels[name] = definition;
  return static_cast<int>(import.modifiers.size());
}

// One source into the import: the count it adds to the running total, -1 when it failed.
int ReadModifierSource(CScriptDoc& doc, const DataSourceDef& source, ModifierImport& import) {
  if (source.IsODBC) {
    if (!doc.Database().Sources().ReadModifierTable(source, import.modifiers)) {
      doc.AddMessage(ImportText(platform::kIdsSourceCannotBeOpened, {source.Path}), -1);
      return -1;
    }
    return static_cast<int>(import.modifiers.size());
  }
  doc.SetStatusText(ImportText(platform::kIdsOpeningArchive, {source.Path}));
  switch (DataSourceTypeFromPath(source.Path)) {
    case kDataSourceVTZip:
    case kDataSourceVTProj: {
      const int count = ReadProjectModifiers(doc, source, import);
      if (count < 0) doc.AddMessage(ImportText(platform::kIdsSourceCannotBeOpened, {source.Path}), -1);
      return count;
    }
    case kDataSourceXls:
    case kDataSourceXlsx:
    case kDataSourceCsv:
    case kDataSourceRuz: {
      std::string path = source.Path;
      int rows = 0;
      return ImportModifierFile(doc, path, import.modifiers, rows);
    }
    default:
      return 0; // other kinds of file hold no modifiers
  }
}

} // namespace

int ImportModifiersFromSources(CScriptDoc& doc, const std::vector<DataSourceDef>& sources, bool noForecast) {
  if (sources.empty()) return 0;
  if (!CheckDatabaseConnection(doc)) return -1;
  ModifierImport import{{}, doc.ProjectSettings().compModels, doc.ProjectSettings().dynRegrModels};
  int result = 0;
  for (const DataSourceDef& source : sources) {
    if (source.IsProjectSource() && source.IsThisProject(doc.Location().PathName())) continue;
    const int count = ReadModifierSource(doc, source, import);
    if (count < 0) {
      result = -1; // the first failing source ends the import: nothing is applied
      break;
    }
    result += count;
  }
  bool forecastRan = false;
  if (result >= 0 && !import.modifiers.empty()) {
    if (ApplyModifierMap(doc, false, import.modifiers, &import.compModels, &import.dynRegrModels) >= 1) {
      doc.RunState().RequestBulkForecast();
      if (doc.GetProjectState() >= kStateForecastMade && !noForecast) forecastRan = RunForecast(doc);
    }
  }
  if (const auto& bar = doc.Services().statusBar) bar->ShowNavigatorSelectionStatus();
  UpdateEffectiveOutlierSettings(doc);
  if (!forecastRan) doc.ShowMessages();
  doc.SetModified(true);
  return result;
}

} // namespace vantrel
