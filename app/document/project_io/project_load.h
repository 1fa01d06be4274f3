// The steps of LoadProject (internal to the document). One ProjectLoad object
// lives for one call: it holds the load record (a copy of the project settings that the
// Project element reader fills), the flags the steps pass on to each other and the parsed
// file. Each phase returns std::nullopt to go on, or the result to end the load with.
#pragma once

#include <chrono>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {
class CAppSettings;
class CScriptDoc;
} // namespace vantrel

namespace vantrel::project_load {

using Outcome = std::optional<bool>;

struct LoadFlags {
  bool systemRead = false;
  bool snapshotFound = false;
  bool scriptOnly = false;
  bool legacyProduct = false;
  bool sourcesAvailable = false;
  bool sourcesUnchanged = false;
  bool upToDate = false;
  bool current = false;
  bool parentProject = false;
  bool linesBuilt = false;
  bool localeChanged = false;
  bool separatorsConverted = false; // the user agreed and every stored text was converted
  bool databaseChosen = false;
  bool result = false;
};

class ProjectLoad {
 public:
  ProjectLoad(CScriptDoc& document, std::string definitionPath, std::string projectFolder);
  bool Run();

 private:
  // A: header checks (project_load.cpp).
  Outcome CheckHeader();
  bool AskUpgrade();
  bool CheckPassword();
  void CheckSeparators();
  // Rewrites the texts the project database stores to the current separators (after the
  // user agreed); a text not converted is reported and gives false.
  [[nodiscard]] bool ConvertStoredSeparators();
  void AdoptCurrentSeparators();
  // B: the file's elements (project_load_read.cpp).
  Outcome ReadDocument();
  // True when the load ends here (with result false).
  bool ReadSystem(pugi::xml_node project, pugi::xml_node system);
  void ReadSystemAttributes(pugi::xml_node system);
  void UpgradeVersion3Sources();
  void ApplyOrigin();
  void ReadSources();
  void BuildScriptLines();
  void FindSnapshot(pugi::xml_node project);
  void ReadAncillary(pugi::xml_node project);
  void ReadCollaborationLists(pugi::xml_node project);
  void ReadListedProjects(pugi::xml_node project);
  // C to H (project_load_restore.cpp).
  Outcome CheckOutcome();
  Outcome ConnectDatabase();
  Outcome ReconnectInputDatabase();
  Outcome FindDatabaseFile(std::string& connect);
  Outcome ChooseRestore();
  Outcome RestoreSnapshot();
  Outcome Synchronise();
  Outcome CheckAfterSync(int firstStep);
  bool HasProjectDatabase() const;
  // I: finishing (project_load.cpp).
  bool Finish();
  void PostViews();

  CScriptDoc& doc_;
  std::string definitionPath_;
  std::string projectFolder_;
  ProjectSettingsRecord load_;
  std::string typedPassword_;
  LoadFlags flags_;
  int majorVersion_ = -1;
  int treeDepth_ = -1;
  bool zippedLoad_ = false;
  int readChoice_ = 0;
  std::vector<DataSourceDef> scriptSources_;
  pugi::xml_document xml_;
  std::chrono::steady_clock::time_point started_;
};

inline constexpr const char* kIncompatibleText =
    "Error - project is incompatible with this version of Vantrel. Contact Vantrel technical support for "
    "additional information.";

// The string-table text of the id, filled as app::FillFormatMarkers does.
std::string Resource(int id, const std::vector<std::string>& values = {});
// The first line of a text file without its line end; empty when unreadable.
std::string FirstLineOfFile(const std::string& path);
// The first number of a version text as written ("3.1.0" gives 3); -1 without numbers.
int MajorVersionOf(const std::string& version);
// Whether `path` lies inside `folder` (after normalising both); false for empty texts.
bool IsInsideFolder(const std::string& path, const std::string& folder);

} // namespace vantrel::project_load

namespace vantrel {

// Rebuilds the document from the definition file: header checks (compatibility, version,
// password, number format), settings and sections, data sources and script lines, the
// project database, then the snapshot or a scheduled read of the data. False when the
// project could not be loaded; the open step then discards the document. In batch mode no
// step waits for a user: questions go to the session's prompt, whose default answer refuses
// to load rather than guess.
bool LoadProject(CScriptDoc& doc, const std::string& definitionFile, const std::string& projectFolder);

// False, after an error box, when the options tie the project to the legacy database.
bool CheckProjectCompatible(CScriptDoc& doc, const _inivalex& fileOptions);

// The project password a batch run was given: the PWD switch, else the environment
// variable VANTREL_PROJECT_PASSWORD, else the first line of the file named by
// VANTREL_PROJECT_PASSWORD_FILE. Never logged.
std::string GetBatchPassword(const CAppSettings& settings);

} // namespace vantrel
