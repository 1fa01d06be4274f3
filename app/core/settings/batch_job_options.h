// The choices of an unattended (batch) run: what to restore when a project opens, which
// outputs to produce, and the values given on the command line. The settings reader fills
// the persistent choices, the command-line parser the command-line values.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace vantrel {

// The persistent choices; all of them take part in equality except OutputExceptions6 and
// ReservedChoices[2] to ReservedChoices[5].
struct BatchJobChoices {
  std::uint8_t ReservedFlag1 = 0; // three spare switches, compared with the choices
  std::uint8_t ReservedFlag2 = 0;
  std::uint8_t ReservedFlag3 = 0;
  std::int32_t ProjectRecalc = 0;
  std::int32_t RestoreSettings = 0;
  std::int32_t RestoreHotList = 0;
  std::int32_t OutputNumericOutput = 0;
  std::int32_t SwitchEpicor = 0;
  std::int32_t OutputNumericOutputHotList = 0;
  std::int32_t OutputForecastReport = 0;
  std::int32_t OutputForecastReportHotList = 0;
  std::int32_t ZELTConnected = 0; // set by the project-file reader
  std::int32_t RestoreModifiers = 0;
  std::int32_t RestoreModifiersAct = 0;
  std::int32_t RestoreOverrides = 0;
  std::int32_t RestoreOverridesAct = 0;
  std::int32_t OutputItemReport = 0;
  std::int32_t OutputOverrides = 0;
  std::int32_t OutputOutliers = 0;
  std::int32_t OutputExceptions = 0;
  std::int32_t OutputExceptions1 = 0;
  std::int32_t OutputExceptions2 = 0;
  std::int32_t OutputExceptions3 = 0;
  std::int32_t OutputExceptions4 = 0;
  std::int32_t OutputExceptions5 = 0;
  std::int32_t OutputExceptions6 = 0; // not compared
  std::int32_t OutputFVAReport = 0;
  std::int32_t OutputProdMapping = 0;
  std::int32_t OutputMappedHist = 0;
  std::int32_t ReservedOutput = 0; // spare output choice
  std::int32_t OutputWaterfallReport = 0;
  std::int32_t OutputQueryReport = 0;
  std::int32_t OutputWaterfallReportHotList = 0;
  std::int32_t BatchDataMode = 0; // output file type code: 4 xls, 12 xlsx, 17 csv, 11 txt
  std::int32_t OutputZELTArchive = 0;
  std::array<std::int32_t, 28> ReservedChoices{}; // spare choices

  bool operator==(const BatchJobChoices&) const = default;
};

// The values of one command line; never compared.
struct BatchJobCommandLine {
  std::string ModifierFile;
  std::uint8_t ModifierFileReplace = 0; // 0 add, 1 replace
  std::string OverrideFile;
  std::uint8_t OverrideFileReplace = 0; // 0 add, 1 replace
  std::uint8_t IpOverrides = 0;
  std::string Bookmark;
  std::uint8_t CompAndRep = 0;
  std::uint8_t ImportSwitch = 0;
  std::uint8_t UpdateSwitch = 0;
  std::uint8_t NoSave = 0;
  std::uint8_t NoForecast = 0;
  std::string Title;    // names the batch log and ready files
  std::string Password; // project password: never written to a log or a settings file
  std::uint8_t SwitchPLog = 0;
  std::uint8_t SwitchELog = 0;
  std::uint8_t SwitchOutput = 0;
  std::uint8_t SwitchItem = 0;
  std::uint8_t ReservedSwitch1 = 0; // spare switch
  std::uint8_t SwitchOutlier = 0;
  std::uint8_t SwitchQuery = 0;
  std::uint8_t SwitchOverride = 0;
  std::uint8_t ReservedSwitch2 = 0; // spare switch
  std::uint8_t SwitchExcept1 = 0;
  std::uint8_t SwitchExcept2 = 0;
  std::uint8_t SwitchExcept3 = 0;
  std::uint8_t SwitchExcept4 = 0;
  std::uint8_t SwitchExcept5 = 0;
  std::uint8_t SwitchExcept6 = 0;
  std::uint8_t SwitchMap = 0;
  std::uint8_t ReservedSwitch3 = 0; // spare switch
  std::string InputDir;
  std::string OutputDir;
  std::string ProjectPath;
  std::string InputDataSource;
  std::string SaveAs;
  std::string HotList;
  std::uint8_t HotListReservedFlag = 0;  // spare; 0 after the settings are read
  std::int32_t HotListReservedIndex = 0; // spare; -1 after the settings are read
  std::string ReservedText1;             // spare values of the command line
  std::int64_t ReservedWide1 = 0;
  std::int64_t ReservedWide2 = 0;
  std::int32_t ReservedValue1 = 0;
  std::int32_t ReservedValue2 = 0;
  std::string ReservedText2;
  std::string ReservedText3;
  std::set<std::string> ReservedSet;
  std::int32_t Scope = -1; // scope code of the run; -1 none given
};

struct BatchJobOptions : BatchJobChoices, BatchJobCommandLine {
  // The persistent choices only (see BatchJobChoices); two records that differ only in
  // their command-line values are equal.
  bool operator==(const BatchJobOptions& other) const;

  // The value of the scope switch: 1 stores 10, 2 stores 2, 3 stores 1; any other value
  // leaves Scope as it is. Returns whether the value was taken.
  bool ApplyScopeSwitch(int value);
};

} // namespace vantrel
