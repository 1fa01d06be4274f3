// ProjectSettingsRecord: the project-wide settings that are not program options - attribute
// order, units, collaboration role, password, data sources, model definitions, stored row
// definitions, view registry, import switches, status types, users and report settings.
//
// The document holds one; reading another project's definition file builds a second one to
// compare or merge. The record is a value: copies share nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_terms.h"
#include "app/core/settings/colour.h"
#include "app/core/utilities/project_password.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/view_state/view_slot.h"
#include "platform/time/ole_date.h"

namespace vantrel {

inline constexpr int kMissingInt = -9999;

// Row categories (the row kinds of ExtType) that the record stores.
enum RowCategory : int {
  kRowStatForecast = 1,
  kRowUnits = 2,
  kRowExternal = 3,
  kRowCalculated = 4,
  kRowBlank = 5,
  kRowIntegerForecast = 6,
  kRowIntegerStatForecast = 7,
  kRowPreviousForecast = 8,
  kRowOverride = 9,
  kRowLeadTimeForecast = 11,
  kRowExplanatory = 13,
  kRowForecastHistory = 14,
  kRowCategory15 = 15,
  kRowMappedHistory = 16,
};

bool EqualsNoCase(std::string_view a, std::string_view b);

// The entry of a name-keyed map whose key equals the name regardless of case; null when none.
template <typename Definition>
const Definition* FindByNameNoCase(const std::map<std::string, Definition>& map, const std::string& name) {
  if (const auto exact = map.find(name); exact != map.end()) {
    return &exact->second;
  }
  for (const auto& [key, definition] : map) {
    if (EqualsNoCase(key, name)) {
      return &definition;
    }
  }
  return nullptr;
}

// The 19 switches of an import of settings from another project, all 1 at first.
struct ImportSwitches {
  int bImportSet = 1, bImportScript = 1, bReadData = 1, ImportMods = 1, bEraseMods = 1, bForecast = 1,
      bImportHelpers = 1, bEraseHelpers = 1, bImportArchForecasts = 1, bImportOverrides = 1,
      bImportUnnamed = 1, bImportMappedHist = 1, bImportExtData = 1, bEraseExtData = 1, bImportCGF = 1,
      bEraseCGF = 1, bImportBaselines = 1, bEraseBaselines = 1, bImportBookmarks = 1;
  void Reset() { *this = ImportSwitches{}; }
  bool operator==(const ImportSwitches&) const = default;
};

// Forecast-value-added report settings.
struct FVAReportSettings {
  std::vector<std::string> rowNames; // forecast rows offered for comparison, in order
  std::set<std::string> rowNameSet;
  std::set<std::string> FVAIncl;   // first name set: rows the report includes
  std::set<std::string> FVACompTo; // second name set: rows compared against
  int FVAShowDev = 0;
  int FVAShowPerc = 0;
  int FVAShowVal = 0;
  int FVALeadTime = 0;
  bool operator==(const FVAReportSettings&) const = default;
};

std::vector<std::string> GetFvaRowNames(const FVAReportSettings& settings);
// Inserts the text of the string id into the row-name set when the id has a text.
void AddFvaRowName(FVAReportSettings& settings, int stringId);

struct ProductMappingReportSettings {
  int InclDesc = 0, InclPareto = 0, InclDateRange = 0, InclFracAlloc = 0, InclVol = 0;
  int InclUser = 1, InclLastUpdated = 1, UseTopdownForGrpFcast = 1;
  bool operator==(const ProductMappingReportSettings&) const = default;
};

// The ERP forecast output: which roles ("Site", "Customer", "Part") identify a forecast,
// the hierarchy level that plays each role and the folder of the output file.
struct EpicorOutputSettings {
  // 0 none chosen; 1 Part; 2 Customer and Part; 3 Site and Part; 4 Site, Customer and Part.
  int templateNumber = 0;
  std::map<std::string, std::string> roles; // role name -> hierarchy level name that plays it
  std::string outputFolder;

  // The level name mapped to the role; empty when the role is not mapped.
  std::string GetPartLevel() const;
  std::string GetCustomerLevel() const;
  std::string GetSiteLevel() const;
  // The roles of the template in output order; none for code 0 and codes outside 1..4.
  static std::vector<std::string> GetRoles(int templateNumber);
  // The level names mapped to the roles of the chosen template, in output order (an unmapped
  // role gives an empty name).
  std::vector<std::string> GetMappedLevels() const;
  // "ItemId0", then the roles of the template in output order.
  static std::vector<std::string> GetKeyColumnNames(int templateNumber);
  // A template 1..4 is chosen, every role it needs has a level and a folder is set. Roles the
  // template does not use may stay mapped; they count for nothing.
  bool IsMappingComplete() const;
  bool operator==(const EpicorOutputSettings&) const = default;
};

struct ItemCommentsReportSettings {
  int InclOrigin = 0, InclCreate = 0, InclModified = 1, InclUser = 1;
  bool operator==(const ItemCommentsReportSettings&) const = default;
};

// Program and system facts recorded in a project file.
struct ProjectInformation {
  int ProductCode = 0;
  std::string Product; // product name of the program that saved the project
  std::string Version; // numbers separated by full stops
  int VsnVersion = 0;
  int ProjectLocaleID = 0;
  std::string ProjectLocaleDesc;
  std::uint16_t ProjectResourceLanguage = 0;
  std::string ProjectTermDefault;
  platform::OleDate BuildDateTime;
  std::string ClientCPU;
  std::string ClientWinVer;
  bool operator==(const ProjectInformation&) const = default;
};

class ProjectSettingsRecord {
 public:
  // Separators come from the user's locale; every fixed row is built.
  ProjectSettingsRecord();
  // Member-wise copy of another record (the record holds only values).
  void CopyConstruct(const ProjectSettingsRecord& other) { *this = other; }

  bool IsIdentityAttributeMap() const;
  bool HasDefaultUnits() const { return UnitsIndex == 0; }
  bool IsDefaultHierarchyAndUnits() const { return IsIdentityAttributeMap() && HasDefaultUnits(); }
  // The units definition's name at the index; past the definitions ProjectTermDefault, or
  // the word for default when that is empty.
  std::string GetUnitsName(int index) const;
  std::string GetUnitsName() const { return GetUnitsName(UnitsIndex); }
  // Index of the first units definition named exactly so; -1 when none.
  int FindUnits(const std::string& name) const;
  // The map's entries plus one joined by "-"; an empty map gives 1-2-...-RawAttributes.
  std::string GetAttributeMapText() const;
  bool HasChildProjectRow() const;
  // The stored definition of the row's category: the fixed row, or the list's row with the
  // row's name (regardless of case); null for other categories or when not found.
  const ExtType* GetRowSettings(const ExtType& row) const;
  // The same definition, to change (a style shared with the graphs).
  ExtType* GetRowSettings(const ExtType& row);
  // A copy of the FVA settings; with `validate`, only the names of shown override rows stay.
  FVAReportSettings GetFvaSettings(bool validate) const;
  // The user's colour, adding the user (trimmed) when new.
  Colour GetAuthorColour(const std::string& name);
  bool IsProductCode3Or4() const { return information.ProductCode == 3 || information.ProductCode == 4; }

  // The list of a list category; the category must be a list category.
  RowList& Rows(int category) { return rowLists_.at(category); }
  const RowList& Rows(int category) const { return rowLists_.at(category); }
  // The fixed row of a fixed category (1, 6, 7, 14, 16); null for others.
  const ExtType* FixedRow(int category) const;
  const std::map<int, RowList>& RowLists() const { return rowLists_; }
  const std::map<int, ExtType>& FixedRows() const { return fixedRows_; }

  int RawAttributes = 0;
  int ProjCollabType = 0; // 0 ordinary project, 1 child project, other values other roles
  int SetID = 0;
  int HierLevelLimit = 0;
  int UnitsIndex = 0;
  std::vector<int> AttributeMaps;    // entry i: source attribute of hierarchy level i
  std::string password;              // the typed password while the project is open; never written to a file
  app::ProjectPassword passwordHash; // what the definition file keeps of the password
  bool passwordAccepted = false;
  std::string readerText1; // two texts the Project element reader fills
  std::string readerText2;
  std::string databaseFilePath; // another project's database file chosen directly for an import
  std::string ZELTODBCConnect;
  int LastOriginY1 = 0, LastOriginP1 = 0, LastOriginPpy = 0, LastOriginPpc = 0;
  char16_t LastDecimalSep = u'.';
  char16_t LastListSep = u',';
  char16_t LastThousandsSep = u',';
  char16_t currentDecimalSep = u'.';
  char16_t currentListSep = u',';
  int defaultPeriodsPerCycle = 0;
  int MissingBaselineStat = 0;
  int DefaultBaselineType = 1;
  int DefaultBaselineOffset = 0;
  int UseHelperDateLabels = 0;
  int NumBaselineAssignments = 0;
  ViewRegistry views;
  DataSourceList dataSources;
  std::vector<std::string> ListedProjs;
  std::map<double, std::string> eventCodes;
  std::vector<std::string> attributeLabels; // one label per attribute (hierarchy) column
  std::map<std::string, CompModelDef> compModels;
  std::map<std::string, DynRegrModelDef> dynRegrModels;
  std::map<std::string, MachLearnModelDef> machLearnModels;
  RowList customYRows;
  ImportSwitches importSwitches;
  StatusTypeList StatusTypes;
  std::vector<std::pair<std::string, Colour>> users;
  FVAReportSettings FVASettings;
  ProductMappingReportSettings ProductMappingSettings;
  EpicorOutputSettings EpicorSettings;
  ItemCommentsReportSettings ItemCommentsSettings;
  int DefinitionsMode = 0;
  ProjectInformation information;

 private:
  std::map<int, ExtType> fixedRows_;
  std::map<int, RowList> rowLists_;
};

// The project's version numbers (split at '.', ',' and blanks); unless the product code
// is 3, 4 or 11 the first number n becomes n + 5, or 14 when n is 8.
std::vector<unsigned> GetProjectVersionNumbers(const ProjectSettingsRecord& record);
// Number by number from the left; a list that equals the start of a longer one is smaller.
bool IsProjectVersionGreater(const std::vector<unsigned>& a, const std::vector<unsigned>& b);
// major + minor / 10 of a is greater than that of b (missing numbers count -1).
bool IsProjectVersionNewer(const std::vector<unsigned>& a, const std::vector<unsigned>& b);
// The numbers of a version text split at '.', ',' and blanks (at most 1023 characters read).
std::vector<unsigned> ParseVersionNumbers(std::string_view text);

} // namespace vantrel
