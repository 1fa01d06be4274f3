#include "app/core/settings/app_settings.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "app/core/formulas/formula_engine.h"
#include "app/core/settings/settings_keys.h"
#include "app/core/utilities/colour_text.h"
#include "app/core/utilities/generic_text_file.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/version/product_version.h"
#include "platform/ini/private_profile.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

#ifndef VANTREL_DEBUG_ACCESS_CODE
#define VANTREL_DEBUG_ACCESS_CODE 0
#endif

namespace vantrel {

namespace {

constexpr std::string_view kVsn = "Vsn";
constexpr std::uintmax_t kFirstRunFileSize = 1000;
constexpr int kMaxRecentFiles = 16;
constexpr int kCurrencyKeys = 20;

bool IsFirstRun(const IniPath& ini) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(ini, error);
  return error || size < kFirstRunFileSize;
}

// Creates a missing settings file with only the UTF-16 byte-order mark, so that every
// write keeps it in UTF-16. A failure is left to the writes that follow.
void CreateSettingsFile(const IniPath& ini) {
  std::error_code error;
  if (std::filesystem::exists(ini, error)) {
    return;
  }
  // A first start may find no product folder yet; without it the settings would be lost.
  std::filesystem::create_directories(std::filesystem::path(ini).parent_path(), error);
  app::CGenericTextFile file(app::TextEncoding::Utf16Le, 1252, "\r\n");
  if (file.OpenForWrite(ini, false)) {
    file.Close();
  }
}

int FirstCharacterCode(const std::string& text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string FamilyKey(std::string_view family, int number, bool twoDigits) {
  std::string key(family);
  if (twoDigits && number < 10) {
    key += '0';
  }
  key += std::to_string(number);
  return key;
}

// Options that the file keeps but the record's equality leaves out. A change of one of
// them alone must still make Save write, or the user's change would be lost.
bool UncomparedPersistedFieldsDiffer(const _inivalex& a, const _inivalex& b) {
  if (a.Pareto.ParetoByDistAttr != b.Pareto.ParetoByDistAttr) {
    return true;
  }
  const ExceptionsReportOptions& x = a.Exceptions;
  const ExceptionsReportOptions& y = b.Exceptions;
  if (x.MinMaxVar != y.MinMaxVar || x.VsHistUsePercent != y.VsHistUsePercent ||
      x.VsHistItemLevel != y.VsHistItemLevel || x.VsHistShowAll != y.VsHistShowAll ||
      x.VsHistLowerThresh != y.VsHistLowerThresh || x.VsHistUpperThresh != y.VsHistUpperThresh ||
      x.WaterfallShowAll != y.WaterfallShowAll || x.VsHistUseStat != y.VsHistUseStat ||
      x.VsHistUseBase != y.VsHistUseBase || x.VsHistUseForecast != y.VsHistUseForecast ||
      x.WaterfallUseStat != y.WaterfallUseStat || x.WaterfallUseBase != y.WaterfallUseBase ||
      x.WaterfallUseForecast != y.WaterfallUseForecast || x.ArchVsActualUseStat != y.ArchVsActualUseStat ||
      x.ArchVsActualUseBase != y.ArchVsActualUseBase ||
      x.ArchVsActualUseForecast != y.ArchVsActualUseForecast) {
    return true;
  }
  return a.ReportSettings.ColsReorderPoint != b.ReportSettings.ColsReorderPoint ||
         a.NumericOutputSettings.ColsReorderPoint != b.NumericOutputSettings.ColsReorderPoint ||
         a.ItemReportSettings.ColsReorderPoint != b.ItemReportSettings.ColsReorderPoint;
}

struct ColourKey {
  const char* name;
  Colour defaultColour;
  Colour _inivalex::*field;
};

constexpr ColourKey kColourKeys[] = {
    {"BackgroundColor", MakeColour(152, 180, 212), &_inivalex::BackgroundColor},
    {"StatusAlertColor", MakeColour(231, 77, 58), &_inivalex::StatusAlertColor},
    {"Hottest", MakeColour(184, 115, 51), &_inivalex::Hottest},
    {"Fulcrum", MakeColour(192, 192, 192), &_inivalex::Fulcrum},
    {"Coldest", MakeColour(212, 175, 55), &_inivalex::Coldest},
};

} // namespace

CAppSettings::CAppSettings() = default;

bool CAppSettings::Load(const IniPath& ini, platform::UserPrompt& prompt) {
  platform::ProfileSession session(ini);
  FirstRunForStartup = FirstRunForSave = IsFirstRun(ini);
  const auto recent = static_cast<unsigned>(ReadIniInt(ini, kVsn, "MaxMRU", 4));
  MaxMRU = static_cast<int>(std::min(recent, static_cast<unsigned>(kMaxRecentFiles)));
  ValidateDirectories(ini, prompt);
  ReadOptionKeys(ini, Options);
  Paths.Groups = ReadIniText(ini, "Output", "Groups", "GROUPS", kMaxGroupsChars + 1);
  ReadMapsAndCurrencies(ini);
  ReadColours(ini);
  SetFieldsWithoutKeys();
  if (ReadIniInt(ini, kVsn, "UseQuillmarsh", 0) == DebugAccessCode() && DebugAccessCode() != 0) {
    DebugKeys = true;
  }
  const platform::LocaleCharacters locale = platform::LocaleInfo::Instance().Characters();
  FormulaCharacters characters;
  characters.decimal = static_cast<char>(Options.LocaleDecimalChar);
  characters.listSeparator = locale.listSeparator.empty() ? ',' : locale.listSeparator.front();
  characters.thousands = static_cast<char>(Options.LocaleThousandsChar);
  characters.outputDecimal = static_cast<char>(Options.DecimalChar);
  characters.outputThousands = static_cast<char>(Options.ThousandsChar);
  CFormulaEngine::RegisterFunctions(characters);
  ReadOwnKeys(ini);
  LoadedOptions = Options;
  return true;
}

void CAppSettings::ReadOwnKeys(const IniPath& ini) {
  VersionLastSaved = ReadIniText(ini, kVsn, "VersionLastSaved", "", kIniNumberBuffer);
  if (VersionLastSaved != GetProductVersionString()) {
    UiStateDirty = true;
  }
  OmahaUpdateInProgress = ReadIniInt(ini, kVsn, "OmahaUpdateInProgress", 0);
  ServerDiags = ReadIniInt(ini, kVsn, "ServerDiags", 0);
  ActiveNavTab = std::clamp(ReadIniInt(ini, kVsn, "ActiveNavTab", 0), 0, 1);
  AutoArrangeDefault = std::clamp(ReadIniInt(ini, kVsn, "AutoArrangeDefault", 0), 0, 2);
  Frame.width = std::max(0, ReadIniInt(ini, kVsn, "FrameWidth", 0));
  Frame.height = std::max(0, ReadIniInt(ini, kVsn, "FrameHeight", 0));
  Frame.maximized = ReadIniInt(ini, kVsn, "FrameMaximized", 0) != 0;
}

void CAppSettings::WriteFrameState(const IniPath& ini) const {
  WriteIniInt(ini, kVsn, "FrameWidth", Frame.width);
  WriteIniInt(ini, kVsn, "FrameHeight", Frame.height);
  WriteIniInt(ini, kVsn, "FrameMaximized", Frame.maximized ? 1 : 0);
}

void CAppSettings::ReadMapsAndCurrencies(const IniPath& ini) {
  ReadIniMap("StatusName", StatusName, ini);
  ReadIniMap("StatusPerm", StatusPerm, ini);
  ReadIniMap("StatusColor", StatusColor, ini);
  ReadIniMap("StatusOrder", StatusOrder, ini);
  for (int i = 0; i < kCurrencyKeys; ++i) {
    const std::string text = ReadIniText(ini, kVsn, "Currency" + std::to_string(i), "");
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || blank == 0) {
      continue;
    }
    Currencies.emplace_back(text.substr(0, blank),
                            std::string(TrimBlanks(std::string_view(text).substr(blank + 1))));
  }
  ReadIniMap("EventCode", EventCode, ini);
  ReadIniMap("ItemId", ItemId, ini);
  ReadIniMap("GraphTitle", GraphTitle, ini);
  ReadIniMap("PrevOrig", PrevOrig, ini);
}

void CAppSettings::ReadColours(const IniPath& ini) {
  for (const ColourKey& key : kColourKeys) {
    Options.*key.field = ReadIniColor(key.name, key.defaultColour, ini);
  }
}

void CAppSettings::SetFieldsWithoutKeys() {
  const platform::LocaleCharacters locale = platform::LocaleInfo::Instance().Characters();
  Options.LocaleDecimalChar = locale.decimal.empty() ? '.' : FirstCharacterCode(locale.decimal);
  Options.LocaleThousandsChar = FirstCharacterCode(locale.thousands);
  Options.MachLearnHierLevelSwitch = 1;
  Options.MachLearnEngineParams = {1, 2, 1, 3};
  Options.ReservedEx1 = 1;
  Options.ReservedEx14 = 1;
  Options.ReservedEx2 = 0;
  Options.ShowScriptDetail = 1;
  Options.InclDiscItemsNav = 1;
  Options.InclOverrideCollabRow = 0;
  Options.UseQuillmarsh = 0;
  BatchJobOptions& batch = Options.BatchJob;
  batch.ModifierFileReplace = batch.OverrideFileReplace = 0;
  batch.NoSave = batch.NoForecast = 0;
  for (std::uint8_t* flag :
       {&batch.SwitchPLog, &batch.SwitchELog, &batch.SwitchOutput, &batch.SwitchItem, &batch.ReservedSwitch1,
        &batch.SwitchOutlier, &batch.SwitchQuery, &batch.SwitchOverride, &batch.ReservedSwitch2,
        &batch.SwitchExcept1, &batch.SwitchExcept2, &batch.SwitchExcept3, &batch.SwitchExcept4,
        &batch.SwitchExcept5, &batch.SwitchExcept6, &batch.SwitchMap}) {
    *flag = 0;
  }
  batch.BatchDataMode = 12;
  batch.HotListReservedFlag = 0;
  batch.HotListReservedIndex = -1;
}

bool CAppSettings::Save(const IniPath& ini) {
  LoadedOptions.BatchJob = Options.BatchJob;
  LoadedOptions.AutoCheckLast = Options.AutoCheckLast;
  if (!FirstRunForSave && UiStateDirty && !SaveUiState(ini)) return false;
  if (!FirstRunForSave && LoadedOptions == Options &&
      !UncomparedPersistedFieldsDiffer(LoadedOptions, Options)) {
    return true;
  }
  CreateSettingsFile(ini);
  platform::ProfileSession session(ini);
  WriteAll(ini);
  if (!session.Commit()) return false; // FirstRunForSave stays as it was: the next Save tries again
  FirstRunForSave = false;
  LoadedOptions = Options;
  return true;
}

void CAppSettings::WriteAll(const IniPath& ini) {
  WriteOptionKeys(ini, Options);
  for (const ColourKey& key : kColourKeys) {
    WriteIniColor(key.name, Options.*key.field, ini);
  }
  WriteIniInt(ini, kVsn, "MaxMRU", MaxMRU);
  WriteIniText(ini, kVsn, "VersionLastSaved", GetProductVersionString());
  WriteIniInt(ini, kVsn, "OmahaUpdateInProgress", OmahaUpdateInProgress);
  WriteIniInt(ini, kVsn, "ActiveNavTab", ActiveNavTab);
  WriteIniInt(ini, kVsn, "AutoArrangeDefault", AutoArrangeDefault);
  WriteFrameState(ini);
  WriteIniText(ini, kVsn, "DataDirectory", Options.DataDirectory);
  WriteIniText(ini, kVsn, "OutputDirectory", Options.OutputDirectory);
  WriteIniText(ini, kVsn, "UserDefTempFolderPath", Options.UserDefTempFolderPath);
  WriteIniText(ini, kVsn, "ProjectDirectory", Paths.ProjectDirectory);
  WriteIniText(ini, kVsn, "HotListDirectory", Paths.HotListDirectory);
  WriteIniText(ini, kVsn, "TeamZELTDirectory", Paths.TeamZELTDirectory);
  WriteIniText(ini, kVsn, "ZELTLibraryDirectory", Paths.ZELTLibraryDirectory);
  WriteIniText(ini, kVsn, "ExtDataDirectory", Paths.ExtDataDirectory);
  WriteIniText(ini, kVsn, "CollabTemplateDirectory", Paths.CollabTemplateDirectory);
  WriteIniText(ini, "Output", "Groups", Paths.Groups);
}

bool CAppSettings::SaveUiState(const IniPath& ini) {
  UiStateDirty = false;
  CreateSettingsFile(ini);
  platform::ProfileSession session(ini);
  WriteIniInt(ini, kVsn, "MaxMRU", MaxMRU);
  WriteIniText(ini, kVsn, "DataDirectory", Options.DataDirectory);
  LoadedOptions.DataDirectory = Options.DataDirectory;
  WriteIniText(ini, kVsn, "OutputDirectory", Options.OutputDirectory);
  LoadedOptions.OutputDirectory = Options.OutputDirectory;
  WriteIniText(ini, kVsn, "ProjectDirectory", Paths.ProjectDirectory);
  WriteIniText(ini, kVsn, "HotListDirectory", Paths.HotListDirectory);
  WriteIniText(ini, kVsn, "UserDefTempFolderPath", Options.UserDefTempFolderPath);
  LoadedOptions.UserDefTempFolderPath = Options.UserDefTempFolderPath;
  for (std::int32_t _inivalex::*field : {&_inivalex::DefaultScoping, &_inivalex::EnablePrefHierLevel,
                                         &_inivalex::PrefHierLevel, &_inivalex::NavigatorWidth}) {
    LoadedOptions.*field = Options.*field;
  }
  WriteIniInt(ini, kVsn, "DefaultScoping", Options.DefaultScoping);
  WriteIniInt(ini, kVsn, "EnablePrefHierLevel", Options.EnablePrefHierLevel);
  WriteIniInt(ini, kVsn, "PrefHierLevel", Options.PrefHierLevel);
  WriteIniInt(ini, kVsn, "NavigatorWidth", Options.NavigatorWidth);
  WriteIniText(ini, kVsn, "VersionLastSaved", GetProductVersionString());
  WriteIniInt(ini, kVsn, "OmahaUpdateInProgress", OmahaUpdateInProgress);
  for (std::int32_t _inivalex::*field :
       {&_inivalex::AutoCheckUpdates, &_inivalex::AutoCheckDays, &_inivalex::AutoCheckLast,
        &_inivalex::EnableOmahaAutoUpdates, &_inivalex::OmahaAutoCheckNext}) {
    LoadedOptions.*field = Options.*field;
  }
  WriteIniInt(ini, kVsn, "AutoCheckUpdates", Options.AutoCheckUpdates);
  WriteIniInt(ini, kVsn, "AutoCheckDays", Options.AutoCheckDays);
  WriteIniInt(ini, kVsn, "AutoCheckLast", Options.AutoCheckLast);
  WriteIniInt(ini, kVsn, "EnableOmahaAutoUpdates", Options.EnableOmahaAutoUpdates);
  WriteIniInt(ini, kVsn, "OmahaAutoCheckNext", Options.OmahaAutoCheckNext);
  WriteIniInt(ini, kVsn, "AutoArrangeDefault", AutoArrangeDefault);
  WriteIniInt(ini, kVsn, "ActiveNavTab", ActiveNavTab);
  WriteFrameState(ini);
  WriteIniMap("StatusName", StatusName, ini, DebugKeys);
  WriteIniMap("StatusPerm", StatusPerm, ini, DebugKeys);
  WriteIniMap("StatusColor", StatusColor, ini, DebugKeys);
  WriteIniMap("StatusOrder", StatusOrder, ini, DebugKeys);
  WriteIniInt(ini, kVsn, "UseOverrideFormulas", Options.UseOverrideFormulas);
  WriteIniInt(ini, kVsn, "ShowOvrItemDesc", Options.ShowOvrItemDesc);
  if (session.Commit()) return true;
  // The subset was taken into LoadedOptions above: only a write of everything brings it back.
  UiStateDirty = true;
  FirstRunForSave = true;
  return false;
}

void ReadIniMap(std::string_view family, IniMap& map, const IniPath& ini) {
  map.clear();
  for (int i = 0; i <= 9; ++i) {
    std::string value = ReadIniText(ini, kVsn, FamilyKey(family, i, false), "");
    if (!value.empty()) {
      map[i] = std::move(value);
    }
  }
  for (int i = 0; i <= 99; ++i) {
    std::string value = ReadIniText(ini, kVsn, FamilyKey(family, i, true), "");
    if (!value.empty()) {
      map[i] = std::move(value);
    }
  }
}

void WriteIniMap(std::string_view family, const IniMap& map, const IniPath& ini, bool nameColours) {
  for (const auto& [number, text] : map) {
    std::string value = text;
    if (nameColours && value.starts_with("RGB(")) {
      // One comment only: an earlier one is replaced, so saving again never grows the text.
      value.resize(std::min(value.find("//"), value.size()));
      PackedColour nearest = 0;
      value += "// " + LookUpColourName(ParseRgbText(value), nearest);
    }
    WriteIniText(ini, kVsn, FamilyKey(family, number, true), value);
  }
  // Entries the user removed must not come back at the next start.
  for (int i = 0; i <= 99; ++i) {
    if (!map.contains(i)) {
      platform::DeletePrivateProfileKey(kVsn, FamilyKey(family, i, true), ini);
      if (i <= 9) {
        platform::DeletePrivateProfileKey(kVsn, FamilyKey(family, i, false), ini);
      }
    }
  }
}

Colour ReadIniColor(std::string_view key, Colour defaultColour, const IniPath& ini) {
  const std::string text = ReadIniText(ini, kVsn, key, FormatRgbText(defaultColour));
  const PackedColour colour = ParseRgbText(text);
  return colour == 0 ? defaultColour : colour;
}

bool WriteIniColor(std::string_view key, Colour colour, const IniPath& ini) {
  PackedColour nearest = 0;
  const std::string name = LookUpColourName(colour, nearest);
  return platform::WritePrivateProfileString(kVsn, key, FormatRgbText(colour) + "// " + name, ini);
}

int DebugAccessCode() { return VANTREL_DEBUG_ACCESS_CODE; }

bool SaveSettingsOrTell(CAppSettings& settings, const IniPath& ini, platform::UserPrompt& prompt) {
  if (settings.Save(ini)) return true;
  prompt.Ask(
      {app::ReplaceFirst(platform::GetResourceString(platform::kIdsSettingsNotWritten), "%s", ini.string()),
       platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  return false;
}

} // namespace vantrel
