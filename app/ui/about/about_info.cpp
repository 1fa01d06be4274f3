/*
 * Gathers facts about the machine, the settings and the installed files, then turns them into the
 * text block and mail parts shown to support. GatherSystemInfo does the reading and fills one
 * SystemInfoFacts; BuildSystemInfoText and FormatModuleInfo only format what it holds, plus string
 * table and local time lookups. The debugKeys flag travels inside the facts, so the part that
 * reads the extra values and the part that prints them agree. DebugKeysGesture keeps its own small
 * state between clicks and tells its caller when the hidden gesture is complete.
 */
#include "app/ui/about/about_info.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/core/locale/app_locale.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/version/product_version.h"
#include "app/data/odbc/odbc_drivers.h"
#include "app/ui/about/sys_info.h"
#include "app/ui/about/version_number.h"
#include "platform/folders/known_folders.h"
#include "platform/language/language_codes.h"
#include "platform/language/language_texts.h"
#include "platform/registry/registry.h"
#include "platform/signature/code_signature.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/system/peak_memory.h"
#include "platform/version/file_version.h"
#include "tools/common/editions.h"
#include "tools/updater/payload_steps.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using platform::FormatStringText;
using platform::GetResourceString;

constexpr std::uint64_t kBytesPerMegabyte = std::uint64_t{1024} * 1024;

std::string Line(int stringId, std::string_view value) {
  return GetResourceString(stringId) + ": " + std::string(value) + "\n";
}

std::string DriverLine(int stringId, bool active) {
  return FormatStringText(stringId, {GetResourceString(active ? platform::kIdsAboutDriverActive
                                                              : platform::kIdsAboutDriverAvailable)}) +
         "\n";
}

// Uses the length strftime returns, which is 0 when the text does not fit, so the result is then
// empty rather than a partly written buffer.
std::string LocalTimeText(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 128> text{};
  return std::string(text.data(), std::strftime(text.data(), text.size(), "%c", &local));
}

std::string BuildTimeText() {
  const VersionDate date = ProgramBuildDate();
  if (!date.IsValid()) return {};
  // The build date is a count of days with the time as its fraction; subtracting the count of 1970
  // gives days since the Unix epoch. A difference of 1.25 becomes 108000 seconds, 2 January 1970
  // at 06:00. Rounding matters because a fraction stored as a double can land just under the whole
  // second, and a plain cast would then show one second less.
  const auto seconds = static_cast<std::time_t>(std::llround((date.days - kDayCountOf1970) * 86400.0));
  std::tm utc{};
  gmtime_r(&seconds, &utc); // the compiler's date and time are local already: shown as they are
  std::array<char, 128> text{};
  return std::string(text.data(), std::strftime(text.data(), text.size(), "%c", &utc));
}

// Uses the overload with an error code, so a missing or unreadable file gives nothing instead of
// an exception.
std::optional<std::time_t> WriteTime(const fs::path& path) {
  std::error_code error;
  const auto time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  // The file clock has its own epoch and may tick finer than the system clock, so the time is
  // converted and then cast before to_time_t accepts it.
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(time)));
}

// Never fails as a whole: a file that cannot be read still yields its name and location, with no
// version field or time, and FormatModuleInfo leaves those lines out.
ModuleFacts Module(const fs::path& file, const fs::path& workingFolder) {
  ModuleFacts module;
  module.fileName = file.filename().string();
  // Joins the working folder with the bare file name, not with the folder the file was read from;
  // an empty working folder leaves just the name.
  module.location = (workingFolder / module.fileName).string();
  module.writeTime = WriteTime(file);
  if (const auto version = platform::ReadFileVersion(file))
    module.versionFields.emplace_back("FileVersion", version->ToString());
  return module;
}

// The product's temporary folder, created when missing, and whether a file can be made in it.
std::pair<std::string, bool> ProductTempFolder(const CAppSettings& settings) {
  const std::string& chosen = settings.Options.UserDefTempFolderPath;
  fs::path folder = chosen.empty() ? fs::path(app::GetTempFolder()) : fs::path(chosen);
  folder /= kProductName;
  std::error_code error;
  // The error is not looked at here, because a folder that could not be made shows up in the next
  // step, when the test file cannot be opened.
  fs::create_directories(folder, error);
  // The stream is a temporary and closes at the end of this statement. The empty test.txt stays in
  // the folder, and a later call truncates it again.
  const bool writable = static_cast<bool>(std::ofstream(folder / "test.txt", std::ios::trunc));
  // Joining with an empty name adds the trailing separator to the folder's text.
  return {(folder / "").string(), writable};
}

// Falls back to the vendor when the processor has no name. Eight processors at 3600 MHz end the
// text with "(8 x 3600 MHz)".
std::string ProcessorText(const CSysInfo& info) {
  std::string text = info.processorName.empty() ? info.vendor : info.processorName;
  text += " (" + std::to_string(info.processorCount) + " x " + std::to_string(info.speedMHz) + " MHz)";
  return text;
}

} // namespace

std::string SignatureMessage(const fs::path& file, const platform::CodeSigningSettings& signing) {
  const std::string name = file.filename().string();
  std::error_code error;
  // The signature is a separate file whose name is the whole file name plus ".p7s", so "tool.so"
  // needs "tool.so.p7s". This test comes before the trust check so that an absent signature gets
  // its own message; a failing lookup counts as absent too.
  if (!fs::exists(file.string() + ".p7s", error))
    return FormatStringText(platform::kIdsFileNotSigned, {name});
  if (!platform::IsTrustedSignature(file, signing))
    return GetResourceString(platform::kIdsSignatureNotTrusted);
  return FormatStringText(platform::kIdsSignatureVerified, {name});
}

// Optional lines depend on the facts alone: an empty string or a false flag drops its line, with
// no placeholder left behind.
std::string BuildSystemInfoText(const SystemInfoFacts& facts) {
  std::string text = GetResourceString(platform::kIdsWordVersion) + " " + facts.versionText + " (64-bit) " +
                     facts.buildTimeText + "\n";
  text += Line(platform::kIdsWordRegion, facts.localeName);
  text += Line(platform::kIdsWordOperatingSystem, facts.operatingSystem);
  text += Line(platform::kIdsAboutProcessor, facts.processor);
  // Whole megabytes, rounded down: 17179869184 bytes print as 16384.
  text += FormatStringText(platform::kIdsAboutMemory,
                           {std::to_string(facts.memoryTotal / kBytesPerMegabyte),
                            std::to_string(facts.memoryAvailable / kBytesPerMegabyte)}) +
          "\n";
  if (!facts.updateClientVersion.empty())
    text += "Omaha " + GetResourceString(platform::kIdsWordVersion) + ": " + facts.updateClientVersion + "\n";
  if (facts.multiThread) text += GetResourceString(platform::kIdsMultiCoreEnabled) + "\n";
  if (facts.optimizePerformance) text += GetResourceString(platform::kIdsAboutOptimizedPerformance) + "\n";
  if (facts.reportWarnings) text += GetResourceString(platform::kIdsUserDiagnosticsEnabled) + "\n";
  // useSqlite picks the driver in use: 1 marks this one active and 2 the next. With another value,
  // both installed drivers are listed as available only.
  if (facts.sqliteDriver) text += DriverLine(platform::kIdsAboutSqliteDriver, facts.useSqlite == 1);
  if (facts.devartDriver) text += DriverLine(platform::kIdsAboutDevartDriver, facts.useSqlite == 2);
  if (facts.debugKeys) {
    text += FormatStringText(platform::kIdsAboutCodeSigning, {facts.signatureText}) + "\n";
    if (!facts.installedProductId.empty())
      text += FormatStringText(platform::kIdsAboutInstalledProductId, {facts.installedProductId}) + "\n";
  }
  if (!facts.languageEdition.empty()) text += facts.languageEdition + "\n";
  // The debug lines are split in two blocks because the language edition, which does not depend on
  // the debug keys, is printed between them. The shift by 10 turns kilobytes into megabytes:
  // 204800 gives 200.
  if (facts.debugKeys)
    text += FormatStringText(platform::kIdsMemoryUsage, {std::to_string(facts.peakMemoryKb >> 10)}) + "\n";
  text += Line(platform::kIdsFreeDiskSpace, facts.freeSpaceText);
  text += GetResourceString(platform::kIdsWordTemporaryFolder) + ":  " + facts.tempFolder + "\n";
  // No line break follows this text; a module block brings its own in front, so the result ends
  // without one whether or not modules are listed.
  text += GetResourceString(facts.tempFolderWritable ? platform::kIdsAboutValidFolder
                                                     : platform::kIdsAboutReadOnlyFolder);
  if (facts.debugKeys) {
    for (const ModuleFacts& module : facts.modules)
      text += "\n" + FormatModuleInfo(module, facts.programWriteTime, facts.debugKeys);
  }
  return text;
}

std::string FormatModuleInfo(const ModuleFacts& module, std::optional<std::time_t> programTime,
                             bool debugKeys) {
  std::string text = GetResourceString(platform::kIdsWordModule) + ": " + module.fileName;
  if (debugKeys) {
    for (const auto& [name, value] : module.versionFields) text += "\n" + name + ": " + value;
  }
  text += "\n" + FormatStringText(platform::kIdsAboutLocation, {module.location});
  if (module.writeTime) {
    text += "\n" + GetResourceString(platform::kIdsWordTimeStamp) + ": " + LocalTimeText(*module.writeTime);
    // The mark needs both times, so an unreadable program file leaves the modules unmarked.
    if (programTime && IsModuleTimeOff(*programTime, *module.writeTime)) text += "***";
  }
  return text;
}

// Whole days drop out, so only the remaining hours count: 25 hours apart leaves 1 and passes,
// while 5 hours apart, or 23, is off. Hours are cut toward zero, so 4 hours 59 minutes counts as 4
// and still passes. The sign does not matter, as the half second follows it and the absolute value
// is compared.
bool IsModuleTimeOff(std::time_t programTime, std::time_t moduleTime) {
  double seconds = std::difftime(programTime, moduleTime);
  seconds += seconds < 0 ? -0.5 : 0.5;
  const auto hours = static_cast<long long>(seconds / 3600.0);
  const auto days = static_cast<long long>(seconds / 86400.0);
  return std::llabs((hours - 24 * days) % 24) > 4;
}

std::string FormatUpdateClientVersion(std::string_view recorded, std::string_view separator) {
  std::vector<int> parts = ParseVersionParts(recorded);
  if (parts.empty()) return {};
  // Pads to four numbers but keeps longer versions whole, since the size never goes below the
  // current one. It must follow the empty check, or an empty text would become 0,0,0,0.
  parts.resize(std::max<size_t>(parts.size(), 4), 0);
  // A first number of 14 becomes 8 and 15 becomes 9, while 13 and below stay as recorded.
  if (parts[0] > 13) parts[0] -= 6;
  return JoinVersionParts(parts, separator);
}

// Works in two steps: the display name leads to the client's GUID, and the GUID names the registry
// key that holds the value. A failure at either step gives nothing.
std::optional<std::string> ReadUpdateClientValue(std::string_view name) {
  const std::string displayName = update::DisplayName(kApplicationProductCode, GetProductMajorVersion());
  const std::string guid = update::FindClientGuid(displayName, update::ClientKeyKind::kUpdateClient);
  if (guid.empty()) return std::nullopt;
  const auto key = platform::RegistryKey::Open(platform::RegistryHive::kLocalMachine,
                                               std::string(update::kClientsKey) + "\\" + guid);
  return key ? key->GetString(name) : std::nullopt;
}

std::string ReadUpdateClientState() {
  return FormatUpdateClientVersion(ReadUpdateClientValue("pv").value_or(""), VersionSeparator());
}

std::string GetVersionString() {
  // The uninstall entry is searched under the display name with " 64 bit" added, unlike the update
  // client's lookup, which uses the bare name.
  const std::string displayName =
      update::DisplayName(kApplicationProductCode, GetProductMajorVersion()) + " 64 bit";
  return update::FindClientGuid(displayName, update::ClientKeyKind::kUninstall);
}

SystemInfoFacts GatherSystemInfo(const CAppSettings& settings, bool debugKeys) {
  SystemInfoFacts facts;
  const CLocaleInfo& locale = GetAppLocale();
  facts.versionText = ProgramVersion().Format(-1, VersionSeparator());
  facts.buildTimeText = BuildTimeText();
  facts.localeName = locale.strCrtLocale;
  CSysInfo info;
  // Must run before the version, processor and memory values below are read from the same object.
  info.GetSystemDescription();
  facts.operatingSystem = info.GetWindowsVersion();
  facts.processor = ProcessorText(info);
  facts.memoryTotal = info.totalPhysical;
  facts.memoryAvailable = info.availablePhysical;
  facts.updateClientVersion = ReadUpdateClientState();
  facts.multiThread = settings.Options.UseMultiThread != 0;
  facts.optimizePerformance = settings.Options.OptimizePerformance != 0;
  facts.reportWarnings = settings.Options.ReportWarnings != 0;
  facts.sqliteDriver = data::IsOdbcDriverInstalled("sqlite", "odbc");
  facts.devartDriver = data::IsOdbcDriverInstalled("devart", "sqlite");
  facts.useSqlite = settings.Options.UseSQLite;
  facts.debugKeys = debugKeys;
  const fs::path program = platform::ProgramPath();
  if (locale.nUiLanguage != platform::kEnglishLanguageId && locale.nUiLanguage != 0)
    facts.languageEdition = platform::LoadResourceString(platform::kIdsLanguageEdition).value_or("");
  // Comes before the free space query, which needs an existing folder to measure.
  const auto [folder, writable] = ProductTempFolder(settings);
  facts.tempFolder = folder;
  facts.tempFolderWritable = writable;
  std::error_code error;
  const fs::space_info space = fs::space(folder, error);
  // A failed query is shown as zero bytes instead of whatever the structure holds.
  facts.freeSpaceText = FormatByteSize(error ? 0.0 : static_cast<double>(space.available));
  // The signature check and file reads below are skipped without the debug keys; their facts keep
  // the defaults, which BuildSystemInfoText does not print in that case.
  if (!debugKeys) return facts;
  facts.signatureText = SignatureMessage(program, platform::CodeSigningSettings::Load());
  facts.installedProductId = GetVersionString();
  facts.peakMemoryKb = platform::GetPeakMemoryKb();
  facts.programWriteTime = WriteTime(program);
  const fs::path working = fs::current_path(error);
  const fs::path programFolder = platform::ProgramFolder();
  // The order here is the order of the blocks in the text. An empty resource path is skipped, but
  // a path to a missing file still gets a block.
  for (const fs::path& file : {program, programFolder / "libVantrel.so", fs::path(locale.strResourceDll),
                               programFolder / "libxgboost.so"})
    if (!file.empty()) facts.modules.push_back(Module(file, working));
  return facts;
}

std::string SupportMailSubject(std::string_view productName, std::string_view versionText) {
  return std::string(productName) + " v" + std::string(versionText) + ", 64-bit";
}

std::string SupportMailBody(std::string_view operatingSystem, std::string_view localeName) {
  // The region is put together by hand because Line would add a line break at the end of the mail
  // body.
  return Line(platform::kIdsWordOperatingSystem, operatingSystem) +
         GetResourceString(platform::kIdsWordRegion) + ": " + std::string(localeName);
}

bool DebugKeysGesture::OnRightDoubleClick(bool onNotice, std::uint64_t nowMs) {
  // A double-click elsewhere leaves a started gesture untouched.
  if (!onNotice) return false;
  if (!started_) {
    started_ = true;
    startMs_ = nowMs;
    return false;
  }
  // With a start at 10000 ms and a click in between, 11999 completes the gesture and 12000 does
  // not. A late or unarmed double-click only clears the state; the next one on the notice becomes
  // the new first.
  if (armed_ && nowMs < startMs_ + kDebugGestureMs) return true;
  started_ = armed_ = false;
  return false;
}

void DebugKeysGesture::OnInfoClick(bool inside) {
  // A click before the first double-click is ignored, which enforces the order of the gesture.
  if (started_ && inside) armed_ = true;
}

} // namespace vantrel::ui
