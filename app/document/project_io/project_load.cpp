// LoadProject: the header checks (A) and the finishing steps (I), the helpers
// that belong with loading, and the driver that runs the phases in order. The phases that
// read the file are in project_load_read.cpp, the restore phases in project_load_restore.cpp.
//
// Batch mode never waits: every box goes through the session's prompt, and every question whose
// answer decides whether to go on has "refuse" as its default answer, so a run without a
// user stops with a logged reason instead of guessing.
#include "app/document/project_io/project_load.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/core/items/script_characters.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/version/product_version.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/state/program_stamp.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/overrides/override_sources.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/project_io/switch_project.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::project_load {
namespace {

constexpr int kOverrideSlot = 5; // the data slot of the override sources
constexpr int IDM_AUTO_ARRANGE = 2918;
constexpr int kCmdArrangeCollabViews = 2662;
constexpr int kCmdReopenSavedViews = 2664;
constexpr int WM_SIZE = 0x0005; // window size message, wParam 0: restored
constexpr int kNormalisedVersionWithoutWarning = 12;
constexpr auto kAsteriskAfter = std::chrono::milliseconds(30999);
constexpr std::int64_t kListedProjectTolerance = 10; // seconds

constexpr const char* kUpgradeText =
    "Warning - your version %s project will be upgraded to version %s and will no longer be compatible with "
    "version %s.";

// "8.3" of "8.3.1.0": the first two numbers joined by a full stop.
std::string MajorMinorText(const std::vector<unsigned>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size() && i < 2; ++i) {
    if (i > 0) text += '.';
    text += std::to_string(numbers[i]);
  }
  return text;
}

double MajorMinor(const std::vector<unsigned>& numbers) {
  const double major = numbers.empty() ? -1.0 : numbers[0];
  const double minor = numbers.size() < 2 ? -1.0 : numbers[1];
  return major + minor / 10.0;
}

std::string JoinVersion(const std::string& version, char decimal) {
  std::string text;
  for (const unsigned number : ParseVersionNumbers(version)) {
    if (!text.empty()) text += decimal;
    text += std::to_string(number);
  }
  return text;
}

// "Demo.VTProj" -> "Demo.VTZip" (the name a zipped project is known by).
std::string ReplaceVTProj(std::string name) {
  const std::string lower = platform::ToLowerText(name);
  if (const auto at = lower.find("vtproj"); at != std::string::npos) name.replace(at, 6, "VTZip");
  return name;
}

std::string CharText(char16_t c) { return platform::Utf16ToUtf8Lenient(std::u16string(1, c)); }

char16_t FirstUnit(const std::string& text, char16_t fallback = u'.') {
  const std::u16string units = platform::Utf8ToUtf16Lenient(text);
  return units.empty() ? fallback : units.front();
}

// The separators in force on this machine, as a project saved here records them.
struct CurrentSeparators {
  char16_t decimal = FirstUnit(platform::LocaleInfo::Instance().Decimal());
  char16_t list = static_cast<char16_t>(static_cast<unsigned char>(GetListSeparatorChar()));
  char16_t thousands = FirstUnit(platform::LocaleInfo::Instance().Thousands(), u',');
};

} // namespace

// The texts in order in place of the %s, %c and %d markers of the format; a message text
// from a language module is never used as a printf format.
std::string FirstLineOfFile(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string Resource(int id, const std::vector<std::string>& values) {
  return app::FillFormatMarkers(platform::GetResourceString(id), values);
}

int MajorVersionOf(const std::string& version) {
  const std::vector<unsigned> numbers = ParseVersionNumbers(version);
  return numbers.empty() ? -1 : static_cast<int>(numbers.front());
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const auto mismatch = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  return mismatch.first == base.end() ||
         (std::next(mismatch.first) == base.end() && mismatch.first->empty()); // trailing separator
}

ProjectLoad::ProjectLoad(CScriptDoc& document, std::string definitionPath, std::string projectFolder)
    : doc_(document),
      definitionPath_(std::move(definitionPath)),
      projectFolder_(std::move(projectFolder)),
      started_(std::chrono::steady_clock::now()) {
  zippedLoad_ = platform::ToLowerText(app::GetPathExtension(doc_.Location().PathName())) == "vtzip";
}

bool ProjectLoad::Run() {
  if (const Outcome end = CheckHeader()) return *end;
  if (const Outcome end = ReadDocument()) return *end;
  if (const Outcome end = CheckOutcome()) return *end;
  if (const Outcome end = ConnectDatabase()) return *end;
  if (const Outcome end = ChooseRestore()) return *end;
  if (const Outcome end = RestoreSnapshot()) return *end;
  return Finish();
}

// --- A. Start and header checks --------------------------------------------------------

Outcome ProjectLoad::CheckHeader() {
  doc_.Location().NameProject({});
  load_ = doc_.ProjectSettings();
  std::string name = app::GetPathFileName(definitionPath_);
  if (zippedLoad_) name = ReplaceVTProj(name);
  doc_.LogText("Preparing to load project %s", name);
  doc_.LogText("   from %s", projectFolder_);
  doc_.Log(doc_.RunSession().RunningLine());
  doc_.RunState().ReforecastDone();

  if (!ReadProjectElement(doc_, definitionPath_, {}, doc_.Options(), load_, treeDepth_)) {
    doc_.ReportError(Resource(platform::kIdsCannotOpenForLoading, {definitionPath_}));
    return false;
  }
  const char decimal = static_cast<char>(FirstUnit(platform::LocaleInfo::Instance().Decimal()));
  doc_.Log("Loaded project definition file");
  doc_.LogText("Project created in version %s", JoinVersion(load_.information.Version, decimal));
  doc_.LogText("Project created in locale %s", load_.information.ProjectLocaleDesc);
  if (load_.LastOriginPpy > 0 && load_.LastOriginY1 > 0 && load_.LastOriginP1 > 0) {
    doc_.LogText("Project origin %s",
                 std::to_string(load_.LastOriginY1) + "-" + std::to_string(load_.LastOriginP1));
  }
  if (!CheckProjectCompatible(doc_, doc_.Options())) return false;
  doc_.ProjectSettings().information.ProjectTermDefault = load_.information.ProjectTermDefault;
  WarnIfNewerProjectVersion(doc_, load_);
  if (!AskUpgrade()) return false;
  majorVersion_ = MajorVersionOf(load_.information.Version);
  if (!CheckPassword()) return false;

  const std::vector<unsigned> program = ParseVersionNumbers(GetProductVersionString());
  const std::vector<unsigned> project = GetProjectVersionNumbers(load_);
  if (doc_.RunSession().MayAskUser() &&
      MajorMinor(program) > MajorMinor(ParseVersionNumbers(load_.information.Version)) &&
      (project.empty() || project.front() < kNormalisedVersionWithoutWarning)) {
    if (doc_.Services().dialogs->ConfirmOldProject(doc_)) {
      doc_.RunState().RequireReforecast();
    } else if (!doc_.RunSession().DebugKeys()) {
      return false;
    }
  }
  CheckSeparators();
  doc_.LabelStyle().SetGenericDates(doc_.Options().GenericDates != 0);
  doc_.ProjectSettings() = load_;
  doc_.RefreshRowTokens();
  if (doc_.RunSession().ShowsWindows()) doc_.SaveState().ForgetViewsToReopen();
  return std::nullopt;
}

// The project was saved by an older version: the user confirms the upgrade. Refused
// without a user, since an upgraded project no longer opens in the older program.
bool ProjectLoad::AskUpgrade() {
  if (zippedLoad_) return true;
  const std::vector<unsigned> program = ParseVersionNumbers(GetProductVersionString());
  const std::vector<unsigned> project = GetProjectVersionNumbers(load_);
  if (!IsProjectVersionGreater(program, project)) return true;
  const std::string projectText = MajorMinorText(ParseVersionNumbers(load_.information.Version));
  const std::string text =
      app::FillFormatMarkers(kUpgradeText, {projectText, MajorMinorText(program), projectText});
  const platform::PromptAnswer answer =
      doc_.Prompt().Ask({text, platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                         platform::PromptAnswer::Cancel});
  if (answer == platform::PromptAnswer::Ok) return true;
  doc_.Log("Project upgrade declined; the project was not loaded.");
  return false;
}

// Batch runs compare with the password given to the run and never ask; interactively the
// user types it until it matches or cancels. The password itself is never logged.
bool ProjectLoad::CheckPassword() {
  if (!load_.passwordHash.IsSet() || load_.passwordAccepted) return true;
  if (!doc_.RunSession().MayAskUser()) {
    const std::string given = GetBatchPassword(*doc_.Settings());
    if (given.empty() || !load_.passwordHash.Matches(given)) {
      doc_.Log("The project is password protected and the run was given no matching password.");
      return false;
    }
    typedPassword_ = given;
  } else {
    const auto dialogs = doc_.Services().dialogs;
    const bool matched = app::PromptForProjectPassword(
        load_.passwordHash,
        [&](const std::string& label) {
          std::optional<std::string> typed = dialogs->AskPassword(label);
          if (typed) typedPassword_ = *typed;
          return typed;
        },
        doc_.Prompt());
    if (!matched) return false;
  }
  load_.password = typedPassword_;
  load_.passwordAccepted = true;
  return true;
}

void ProjectLoad::CheckSeparators() {
  if (doc_.RunSession().DebugKeys() && load_.LastDecimalSep == load_.LastListSep) {
    const std::string shared = CharText(load_.LastDecimalSep);
    doc_.AddMessage(Resource(platform::kIdsSeparatorConflict, {shared, shared}));
    doc_.ShowMessages();
  }
  load_.currentDecimalSep = load_.LastDecimalSep;
  load_.currentListSep = load_.LastListSep;
  const CurrentSeparators current;
  if (load_.LastDecimalSep == current.decimal && load_.LastListSep == current.list) return;
  const std::string text =
      Resource(platform::kIdsCrossLocaleConflict,
               {load_.information.ProjectLocaleDesc, CurrentProgramStamp().ProjectLocaleDesc});
  doc_.Log(text);
  if (doc_.Options().EnableCrossLocaleProj == 0) doc_.AddMessage(text);
  flags_.localeChanged = true;
}

bool ProjectLoad::ConvertStoredSeparators() {
  if (ConvertLocaleData(doc_, static_cast<char>(load_.LastDecimalSep),
                        static_cast<char>(load_.LastListSep))) {
    doc_.Log("Converted the project database's modifiers and formulae to the current separators.");
    return true;
  }
  const std::string text =
      "Some modifiers or formulae of the project database could not be converted to the current separators.";
  doc_.Log(text);
  doc_.AddMessage(text);
  return false;
}

// The project's texts are in this machine's separators now, so the project records those:
// the next save writes them and the next load neither asks nor converts again. Done at the
// end of the load, once every step that converts from the old separators has read them.
void ProjectLoad::AdoptCurrentSeparators() {
  const CurrentSeparators current;
  ProjectSettingsRecord& settings = doc_.ProjectSettings();
  settings.LastDecimalSep = settings.currentDecimalSep = current.decimal;
  settings.LastListSep = settings.currentListSep = current.list;
  settings.LastThousandsSep = current.thousands;
}

// --- I. Finishing ---------------------------------------------------------------------

bool ProjectLoad::Finish() {
  if (flags_.separatorsConverted) AdoptCurrentSeparators();
  RefreshRowTypes(doc_);
  const BatchJobOptions& batch = doc_.Options().BatchJob;
  CommandDispatcher& dispatcher = doc_.Dispatcher();
  if (doc_.RunSession().FollowsJobOptions() && batch.NoForecast != 0) {
    doc_.Log("User specified \\NOFORECAST option.");
    // Without a forecast the batch override step imports nothing for a project that restores
    // its overrides on its own: its override sources are imported here instead.
    if (batch.RestoreOverridesAct == 1 &&
        ImportOverridesFromSource(doc_,
                                  doc_.ProjectSettings().dataSources.GetSlotSources(kOverrideSlot, true)) < 0)
      doc_.RunSession().RecordFailure();
  }
  // Such a run goes on to the batch override step; the open project shows nothing.
  if (doc_.RunSession().FollowsJobOptions() && (batch.NoForecast != 0 || batch.ImportSwitch != 0))
    return flags_.result;
  if (flags_.parentProject) {
    bool changed = !flags_.current;
    for (const auto& [path, recorded] : doc_.Collaboration().ListedProjects()) {
      const std::optional<std::int64_t> written = project_file::FileWriteTimeUtc(path);
      if (written && *written - recorded > kListedProjectTolerance) changed = true;
    }
    for (const DataSourceDef& source : doc_.ProjectSettings().dataSources.sources) {
      if (source.Active && source.IsProjectSource() && source.HasNewerFile()) changed = true;
    }
    if (changed) dispatcher.Post({ID_PROJECT_MGMT});
  }
  PostViews();
  doc_.SaveState().RecordLoadingVersion(GetProductVersionString());
  if (doc_.RunSession().ShowsWindows() && std::chrono::steady_clock::now() - started_ > kAsteriskAfter) {
    if (doc_.Services().frame) doc_.Services().frame->PlayAsteriskSound();
  }
  doc_.ShowMessages();
  if (flags_.result && doc_.Services().projectWindows)
    doc_.Services().projectWindows->RememberLoadedProject(doc_.Location().PathName());
  return flags_.result;
}

void ProjectLoad::PostViews() {
  CommandDispatcher& dispatcher = doc_.Dispatcher();
  if (!flags_.result || !doc_.RunSession().ShowsWindows() || doc_.GetProjectState() < kStateForecastMade) {
    doc_.SaveState().ForgetViewsToReopen();
    if (doc_.Services().views) doc_.Services().views->HideView(kViewKindForecastReport);
    dispatcher.Post({ID_VIEW_FORECAST_REPORT});
    dispatcher.Post({WM_SIZE});
    dispatcher.Post({IDM_AUTO_ARRANGE});
    return;
  }
  if (doc_.IsQuiet()) return;
  if (doc_.IsCollaborationProject() && doc_.SaveState().ViewsToReopen().empty()) {
    dispatcher.Post({kCmdArrangeCollabViews});
  } else if (!doc_.SaveState().ViewsToReopen().empty()) {
    dispatcher.Post({kCmdReopenSavedViews});
  }
}

} // namespace vantrel::project_load

namespace vantrel {

bool LoadProject(CScriptDoc& doc, const std::string& definitionFile, const std::string& projectFolder) {
  project_load::ProjectLoad load(doc, definitionFile, projectFolder);
  return load.Run();
}

bool CheckProjectCompatible(CScriptDoc& doc, const _inivalex& fileOptions) {
  if (fileOptions.ForceAccess == 0 && fileOptions.UseLegacyAccess == 0) return true;
  doc.Prompt().Ask({project_load::kIncompatibleText, platform::PromptButtons::Ok, platform::PromptIcon::Error,
                    platform::PromptAnswer::Ok});
  return false;
}

std::string GetBatchPassword(const CAppSettings& settings) {
  const std::string& given = settings.Options.BatchJob.Password;
  if (!given.empty()) return given;
  if (const char* variable = std::getenv("VANTREL_PROJECT_PASSWORD"); variable && *variable) return variable;
  if (const char* file = std::getenv("VANTREL_PROJECT_PASSWORD_FILE"); file && *file) {
    return project_load::FirstLineOfFile(file);
  }
  return {};
}

} // namespace vantrel
