// CAppSettings: the settings of the application, kept in one INI file in the user's data
// folder. The run's session holds the object it works with (see app/core/session/session.h).
//
// Load reads the whole file once at start-up. Save writes everything back, but only when
// an option differs from the copy taken at the last Load or Save (or on a first run, when
// the file was missing or shorter than 1,000 bytes). SaveUiState writes a small set of
// user-interface and folder keys at once. Every Save and SaveUiState replaces the file in
// one atomic write.
//
// The object has no lock: Load, Save and SaveUiState run on the main thread, and Load runs
// before any worker thread exists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/core/settings/ini_values.h"
#include "app/core/settings/inival.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

// The folders the settings keep outside the options record. Each holds at most
// kMaxFolderChars characters (Groups kMaxGroupsChars).
struct SettingsPathBlock {
  std::string DataDirectory;
  std::string ProjectDirectory;
  std::string OutputDirectory;
  std::string ExtDataDirectory;
  std::string HotListDirectory;
  std::string TeamZELTDirectory;
  std::string ZELTLibraryDirectory;
  // The templates of the Excel collaboration workbooks ("In Place.xlsx", "By Selection.xlsx").
  std::string CollabTemplateDirectory;
  std::string Groups;
};

inline constexpr size_t kMaxFolderChars = 259;
inline constexpr size_t kMaxGroupsChars = 255;

using IniMap = std::map<int, std::string>;

struct FrameState {
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool operator==(const FrameState&) const = default;
};

class CAppSettings {
 public:
  CAppSettings();

  // Reads the file into the object; a missing file or key gives the defaults. Warnings about
  // folder settings go to the prompt. Always true.
  bool Load(const IniPath& ini, platform::UserPrompt& prompt);
  // Writes the whole object when something changed or on a first run. False when the file
  // could not be written (a missing folder, a read-only file); the next Save writes it all.
  [[nodiscard]] bool Save(const IniPath& ini);
  // Writes the user-interface subset at once and marks it saved. False when the file could
  // not be written.
  [[nodiscard]] bool SaveUiState(const IniPath& ini);
  // Reads and checks the folder settings with their defaults and warnings (run by Load).
  void ValidateDirectories(const IniPath& ini, platform::UserPrompt& prompt);

  _inivalex Options;
  _inivalex BatchOptions;
  SettingsPathBlock Paths;
  _inivalex LoadedOptions;
  bool FirstRunForStartup = false;
  bool FirstRunForSave = false;
  bool UiStateDirty = false;
  // The hidden debug mode: Load switches it on when the key UseQuillmarsh holds the access
  // code; it is never written back.
  bool DebugKeys = false;
  int MaxMRU = 4;
  std::string VersionLastSaved;
  int OmahaUpdateInProgress = 0;
  int ServerDiags = 0;
  int ActiveNavTab = 0;
  int AutoArrangeDefault = 0;
  // The main window's size when it is not maximised, and whether it is maximised, as the user
  // left it (keys "FrameWidth", "FrameHeight", "FrameMaximized"; 0 for a size: the default).
  FrameState Frame;
  std::vector<std::pair<std::string, std::string>> Currencies;
  IniMap StatusName;
  IniMap StatusPerm;
  IniMap StatusColor;
  IniMap StatusOrder;
  IniMap EventCode;
  IniMap ItemId;
  IniMap PrevOrig;
  IniMap GraphTitle;

 private:
  void ReadOwnKeys(const IniPath& ini);
  void ReadMapsAndCurrencies(const IniPath& ini);
  void ReadColours(const IniPath& ini);
  void SetFieldsWithoutKeys();
  void WriteAll(const IniPath& ini);
  void WriteFrameState(const IniPath& ini) const;
};

// The family's keys N0..N9, then N00..N99, of section "Vsn" into the map (cleared first);
// a two-digit key replaces the one-digit key of the same number.
void ReadIniMap(std::string_view family, IniMap& map, const IniPath& ini);
// Every entry as the family name plus its number in two digits, in section "Vsn". With
// nameColours (the debug mode), a colour entry ("RGB(...") gets the nearest colour name as comment.
void WriteIniMap(std::string_view family, const IniMap& map, const IniPath& ini, bool nameColours);
// An "RGB(r,g,b)" value of section "Vsn"; a missing value, one that does not parse and
// black give the default.
Colour ReadIniColor(std::string_view key, Colour defaultColour, const IniPath& ini);
// The RGB text followed by "// " and the nearest colour name, in section "Vsn".
bool WriteIniColor(std::string_view key, Colour colour, const IniPath& ini);

// The number that switches the debug mode on when the settings key UseQuillmarsh holds it.
int DebugAccessCode();

// Saves the settings; when the file cannot be written, tells the prompt which file (string
// 43350) and returns false. The desktop's saves go through it, so none fails unseen.
[[nodiscard]] bool SaveSettingsOrTell(CAppSettings& settings, const IniPath& ini,
                                      platform::UserPrompt& prompt);

} // namespace vantrel
