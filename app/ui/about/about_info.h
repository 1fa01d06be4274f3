// The About box's information without a toolkit: the block of system and support lines a
// planner hands to support, the update client's recorded version, the support mail's subject
// and body, and the hidden debug-keys gesture. What the machine, the settings and the files
// say is gathered into SystemInfoFacts first, so the text itself is a pure function.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/version/product_family.h"

namespace vantrel {
class CAppSettings;
}

namespace vantrel::platform {
struct CodeSigningSettings;
}

namespace vantrel::ui {

// The application's product code, the product type the update client and the relauncher
// know it by.
inline constexpr int kApplicationProductCode = platform::kProgramProductCode;
// The time the debug-keys gesture's two right double-clicks may lie apart.
inline constexpr std::uint64_t kDebugGestureMs = 2000;

// One module block of the debug lines.
struct ModuleFacts {
  std::string fileName;
  std::string location; // where the working directory would have the file
  std::vector<std::pair<std::string, std::string>> versionFields;
  std::optional<std::time_t> writeTime; // nothing when the file cannot be read
};

struct SystemInfoFacts {
  std::string versionText;   // the product version in the program's decimal character
  std::string buildTimeText; // the build date and time, "%c"
  std::string localeName;
  std::string operatingSystem; // CSysInfo::GetWindowsVersion
  std::string processor;       // name, count and speed
  std::uint64_t memoryTotal = 0;
  std::uint64_t memoryAvailable = 0;
  std::string updateClientVersion; // empty: the update client recorded none
  bool multiThread = false;
  bool optimizePerformance = false;
  bool reportWarnings = false;
  bool sqliteDriver = false; // an installed ODBC driver names sqlite and odbc
  bool devartDriver = false; // one names devart and sqlite
  int useSqlite = 0;
  bool debugKeys = false;
  std::string signatureText;      // the program file's signature state (debug lines)
  std::string installedProductId; // the uninstall entry's key name (debug lines)
  std::string languageEdition;    // the language edition's name; empty for English
  long peakMemoryKb = 0;
  std::string freeSpaceText;
  std::string tempFolder;
  bool tempFolderWritable = false;
  std::optional<std::time_t> programWriteTime;
  std::vector<ModuleFacts> modules; // debug lines only
};

// The signature message of a file: not signed (no signature beside it), present but not
// trusted, or signed and verified.
std::string SignatureMessage(const std::filesystem::path& file, const platform::CodeSigningSettings& signing);

// The information block, one line per fact in the order support reads them; lines end in "\n".
std::string BuildSystemInfoText(const SystemInfoFacts& facts);
// One module block: its name; with the debug keys its version fields; its location; its time
// stamp, followed by "***" when it lies more than 4 hours of a day away from the program's.
std::string FormatModuleInfo(const ModuleFacts& module, std::optional<std::time_t> programTime,
                             bool debugKeys);
// Whether a module's time stamp lies far from the program's: the difference, moved half a
// second away from zero, in whole hours less whole days, is more than 4 hours.
bool IsModuleTimeOff(std::time_t programTime, std::time_t moduleTime);

// The update client's recorded version "pv" as the program writes its own: four numbers (zeros
// added), the first reduced by 6 when it is above 13, joined by the separator; empty for an
// empty text. 14.3 gives 8,3,0,0 with a comma separator.
std::string FormatUpdateClientVersion(std::string_view recorded, std::string_view separator);
// A value the update client keeps for this program ("pv", "RetCode", "LastUpdated");
// nothing without the client's key or the value.
std::optional<std::string> ReadUpdateClientValue(std::string_view name);
// The value "pv" the update client keeps for this program; empty without one.
std::string ReadUpdateClientState();
// The key name of the program's entry in the list of installed programs; empty without one.
std::string GetVersionString();

// Gathers the facts of this machine, this build and the settings; with the debug keys the
// signature, product id, memory and module facts too. Creates the product's temporary
// folder and writes its test file, as the write check does.
SystemInfoFacts GatherSystemInfo(const CAppSettings& settings, bool debugKeys);

// The support mail: "<product> v<version>, 64-bit" and the operating system and region lines.
std::string SupportMailSubject(std::string_view productName, std::string_view versionText);
std::string SupportMailBody(std::string_view operatingSystem, std::string_view localeName);

// The hidden gesture that switches the debug keys on: a right double-click on the legal
// notice starts it, a click in the information field arms it, and a second right double-click
// on the notice less than 2,000 ms after the first completes it. Any other second
// double-click starts over. Times are milliseconds of one monotonic clock.
class DebugKeysGesture {
 public:
  // A right double-click; `onNotice` when it lies inside the legal notice. True when it
  // completes the gesture.
  bool OnRightDoubleClick(bool onNotice, std::uint64_t nowMs);
  // A left click or the focus arriving in the information field, `inside` when the pointer
  // lies inside it.
  void OnInfoClick(bool inside);

 private:
  bool started_ = false;
  bool armed_ = false;
  std::uint64_t startMs_ = 0;
};

} // namespace vantrel::ui
