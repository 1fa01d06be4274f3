// Reading the settings file: the read rules of the keys, the object's own keys, indexed
// families, currencies and colours.
#include <gtest/gtest.h>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/open_limits.h"
#include "tests/app/core/settings/settings_file_fixture.h"

namespace vantrel {
namespace {

using AppSettingsLoadTest = SettingsFileTest;

// The prompt is local, so whatever a load reports is dropped with it and the returned settings are
// all a caller gets.
CAppSettings LoadFrom(const std::filesystem::path& ini) {
  CAppSettings settings;
  platform::RecordingUserPrompt prompt;
  settings.Load(ini, prompt);
  return settings;
}

TEST_F(AppSettingsLoadTest, NoFileGivesTheDefaultsAndAFirstRun) {
  CAppSettings s = LoadFrom(ini_);
  EXPECT_TRUE(s.FirstRunForStartup);
  EXPECT_TRUE(s.FirstRunForSave);
  EXPECT_TRUE(s.UiStateDirty); // no VersionLastSaved
  const _inivalex& o = s.Options;
  EXPECT_EQ(s.MaxMRU, 4);
  EXPECT_EQ(o.Horizon, 12);
  EXPECT_DOUBLE_EQ(o.Upper, 97.5);
  EXPECT_DOUBLE_EQ(o.BjParStop, 0.001);
  EXPECT_EQ(o.DataMode, 4);
  EXPECT_EQ(o.Missing, 2);
  EXPECT_EQ(o.CodePage, 65001);
  EXPECT_EQ(o.DecimalChar, '.');
  EXPECT_EQ(o.DelimiterChar, ' ');
  EXPECT_EQ(o.ThousandsChar, ',');
  EXPECT_EQ(o.MissingDatum, "*");
  EXPECT_EQ(o.ForecastPrefix, "!");
  EXPECT_EQ(o.AutoConnect, "ODBC;");
  EXPECT_EQ(o.NavigatorWidth, 200);
  EXPECT_EQ(o.MaxBatchTransItems, 4000);
  EXPECT_EQ(o.ZeroDemandThreshold, -13);
  EXPECT_EQ(o.MaxUnpackedProjectMB, 32768);
  EXPECT_EQ(o.MaxProjectFileMB, 64);
  EXPECT_EQ(o.BatchJob.ProjectRecalc, 1);
  EXPECT_EQ(o.BatchJob.BatchDataMode, 12);
  EXPECT_EQ(o.BatchJob.HotListReservedIndex, -1);
  EXPECT_EQ(o.Pareto.ParetoForecastPeriodsMax, -1);
  EXPECT_DOUBLE_EQ(o.Pareto.ParetoAListVolumePerc, 80.0);
  EXPECT_EQ(o.Outliers.MaxIterations, 4);
  EXPECT_DOUBLE_EQ(o.Outliers.SigmaThreshold, 4.0);
  EXPECT_EQ(o.OverrideReportFilter.OvrFiltByProj, 1);
  EXPECT_EQ(o.ShowTabModelSettings, 1);
  EXPECT_EQ(o.Orientation, 1);
  EXPECT_EQ(o.NForecasts, 100);
  EXPECT_EQ(o.ExcludeSingularItems, 0);
  EXPECT_EQ(o.CaseSensitive, 1);
  EXPECT_EQ(o.LocaleDecimalChar, '.');
  EXPECT_EQ(o.LocaleThousandsChar, ',');
  EXPECT_EQ(o.MachLearnHierLevelSwitch, 1);
  // The extra parentheses keep the preprocessor from splitting the braced list into several macro
  // arguments at its commas.
  EXPECT_EQ(o.MachLearnEngineParams, (std::array<std::int32_t, 4>{1, 2, 1, 3}));
  EXPECT_EQ(o.ShowScriptDetail, 1);
  EXPECT_EQ(o.BackgroundColor, MakeColour(152, 180, 212));
  EXPECT_EQ(o.Coldest, MakeColour(212, 175, 55));
  EXPECT_EQ(s.Paths.Groups, "GROUPS");
  // Right after a load both copies agree. LoadedOptions is the baseline a later Save compares
  // with, so a difference here would look like a change made by the user.
  EXPECT_EQ(s.LoadedOptions, s.Options);
  EXPECT_TRUE(Messages().empty());
}

// Unusable values are not all handled alike. Upper is clamped, so 120 gives 99.9 and 10 gives 50.
// MaxMRU turns both -1 and 20 into 16 but keeps 0. An unknown DataMode word gives 999 although an
// absent key gives 4, and an unknown Missing word gives 0 although an absent key gives 2.
// CaseSensitive=0 still yields 1 and ForceAccess=1 still yields 0.
TEST_F(AppSettingsLoadTest, ReadRules) {
  struct Case {
    const char* line;
    // Returning double lets integers, flags and reals share one table. A double holds 32-bit
    // values exactly, including the 4294967295 that OverrideByPercent=-1 turns into when it is
    // read as unsigned.
    std::function<double(const CAppSettings&)> field;
    double expected;
  } cases[] = {
      {"Upper=120", [](const CAppSettings& s) { return s.Options.Upper; }, 99.9},
      {"Upper=10", [](const CAppSettings& s) { return s.Options.Upper; }, 50.0},
      {"Lower=0", [](const CAppSettings& s) { return s.Options.Lower; }, 0.1},
      {"MachLearnSubSample=2", [](const CAppSettings& s) { return s.Options.MachLearnSubSample; }, 1.0},
      {"BjSseStop=junk", [](const CAppSettings& s) { return s.Options.BjSseStop; }, 0.0},
      {"Decimals=9", [](const CAppSettings& s) { return s.Options.Decimals; }, 6},
      {"Decimals=-2", [](const CAppSettings& s) { return s.Options.Decimals; }, 0},
      {"Horizon=-3", [](const CAppSettings& s) { return s.Options.Horizon; }, 0},
      {"Horizon=2147483647", [](const CAppSettings& s) { return s.Options.Horizon; }, 1000000},
      {"MaxUnpackedProjectMB=0", [](const CAppSettings& s) { return s.Options.MaxUnpackedProjectMB; }, 1},
      {"MaxProjectFileMB=2", [](const CAppSettings& s) { return s.Options.MaxProjectFileMB; }, 2},
      {"TextEncoding=1", [](const CAppSettings& s) { return s.Options.TextEncoding; }, 3},
      {"TextEncoding=2", [](const CAppSettings& s) { return s.Options.TextEncoding; }, 2},
      {"CodePage=0", [](const CAppSettings& s) { return s.Options.CodePage; }, 65001},
      {"CodePage=1252", [](const CAppSettings& s) { return s.Options.CodePage; }, 1252},
      {"NumGraphs=7", [](const CAppSettings& s) { return s.Options.NumGraphs; }, 5},
      {"VisualTheme=10", [](const CAppSettings& s) { return s.Options.VisualTheme; }, 25},
      {"VisualTheme=50", [](const CAppSettings& s) { return s.Options.VisualTheme; }, 39},
      {"GridSpacing=-4", [](const CAppSettings& s) { return s.Options.GridSpacing; }, 0},
      {"GridBlocks=1", [](const CAppSettings& s) { return s.Options.GridBlocks; }, 2},
      {"ExcelCollab=0", [](const CAppSettings& s) { return s.Options.ExcelCollab; }, 1},
      {"ExcelCollab=5", [](const CAppSettings& s) { return s.Options.ExcelCollab; }, 2},
      {"MaxMRU=-1", [](const CAppSettings& s) { return s.MaxMRU; }, 16},
      {"MaxMRU=20", [](const CAppSettings& s) { return s.MaxMRU; }, 16},
      {"MaxMRU=0", [](const CAppSettings& s) { return s.MaxMRU; }, 0},
      {"OverrideByPercent=-1", [](const CAppSettings& s) { return s.Options.OverrideByPercent; },
       4294967295.0},
      {"OverrideByIncrement=5", [](const CAppSettings& s) { return s.Options.OverrideByIncrement; }, 5.0},
      {"Missing=impute", [](const CAppSettings& s) { return s.Options.Missing; }, 1},
      {"Missing=Truncate", [](const CAppSettings& s) { return s.Options.Missing; }, 0},
      {"Missing=anything", [](const CAppSettings& s) { return s.Options.Missing; }, 0},
      {"DataMode=CSV", [](const CAppSettings& s) { return s.Options.DataMode; }, 17},
      {"DataMode=xlsb", [](const CAppSettings& s) { return s.Options.DataMode; }, 999},
      {"ActiveNavTab=4", [](const CAppSettings& s) { return s.ActiveNavTab; }, 1},
      {"AutoArrangeDefault=-1", [](const CAppSettings& s) { return s.AutoArrangeDefault; }, 0},
      {"UseMultiThread=5", [](const CAppSettings& s) { return s.Options.UseMultiThread; }, 1},
      {"ShowError=-1", [](const CAppSettings& s) { return s.Options.ShowError; }, 0},
      {"CaseSensitive=0", [](const CAppSettings& s) { return s.Options.CaseSensitive; }, 1},
      {"ForceAccess=1", [](const CAppSettings& s) { return s.Options.ForceAccess; }, 0},
      {"ParetoAListCount=25", [](const CAppSettings& s) { return s.Options.Pareto.ParetoAListCount; }, 25},
      {"OutputFVAReport=3", [](const CAppSettings& s) { return s.Options.BatchJob.OutputFVAReport; }, 3},
  };
  // Each row loads a new object, so no option value carries over in memory from the row before;
  // the streamed text names the row that fails.
  for (const Case& c : cases) {
    WriteIni(std::string("[Vsn]\r\n") + c.line + "\r\n");
    EXPECT_DOUBLE_EQ(c.field(LoadFrom(ini_)), c.expected) << c.line;
  }
}

TEST_F(AppSettingsLoadTest, OpenLimitsAreBytesAndNeverNothing) {
  WriteIni("[Vsn]\r\nMaxUnpackedProjectMB=3\r\nMaxProjectFileMB=2\r\n");
  const CAppSettings s = LoadFrom(ini_);
  // The options count megabytes and these functions return bytes, so 3 becomes 3 << 20, which is
  // 3145728.
  EXPECT_EQ(MaxUnpackedProjectBytes(s.Options), 3u << 20);
  EXPECT_EQ(MaxProjectFileBytes(s.Options), 2u << 20);
  // A record whose settings were never loaded holds zeros: the defaults, not a zero limit.
  const _inivalex unloaded;
  // The ull suffix makes the shift 64 bits wide: 32768 << 20 is 2 to the power of 35 and does not
  // fit into 32 bits.
  EXPECT_EQ(MaxUnpackedProjectBytes(unloaded), 32768ull << 20);
  EXPECT_EQ(MaxProjectFileBytes(unloaded), 64ull << 20);
}

// The decimal character has priority, then the delimiter, then the thousands character. With
// Period for both of the first two, the delimiter goes back to a space. With Space for both of the
// last two, the delimiter keeps it and the thousands character becomes 0. A decimal comma collides
// with the default thousands comma, which is dropped as well although the file never names it.
TEST_F(AppSettingsLoadTest, SeparatorsDependOnEachOther) {
  struct Case {
    const char* lines;
    // These are character codes: 9 is the tab, and 0 stands for no thousands character, which is
    // also the result of an empty ThousandsChar.
    int decimal, delimiter, thousands;
  } cases[] = {
      {"DecimalChar=Period\r\nDelimiterChar=Period", '.', ' ', ','},
      {"ThousandsChar=Space\r\nDelimiterChar=Space", '.', ' ', 0},
      {"DecimalChar=Comma", ',', ' ', 0},
      {"DecimalChar=\r\nDelimiterChar=\r\nThousandsChar=", '.', ' ', 0},
      {"DelimiterChar=Tab\r\nThousandsChar=Period", '.', 9, 0},
  };
  for (const Case& c : cases) {
    WriteIni(std::string("[Vsn]\r\n") + c.lines + "\r\n");
    CAppSettings s = LoadFrom(ini_);
    EXPECT_EQ(s.Options.DecimalChar, c.decimal) << c.lines;
    EXPECT_EQ(s.Options.DelimiterChar, c.delimiter) << c.lines;
    EXPECT_EQ(s.Options.ThousandsChar, c.thousands) << c.lines;
  }
}

TEST_F(AppSettingsLoadTest, TextKeysWithTheirLengthsAndEmptyValues) {
  // Far too long for its key: AutoConnect comes back as its default instead of a cut piece, unlike
  // ForecastPrefix, which is cut to 8 characters, and Groups, which is cut to 255.
  const std::string longConnect(600, 'c');
  WriteIni("[Vsn]\r\nMissingDatum=\r\nForecastPrefix=123456789\r\nOdbcSuffix=\r\nAutoConnect=" + longConnect +
           "\r\nExcludeGrpTotalsOut=1\r\nExcludeSingularItems=1\r\n[Output]\r\nOrientation=vertical\r\n"
           "NForecasts=0\r\nWithinSample=0\r\nGroups=" +
           std::string(300, 'g') + "\r\n");
  CAppSettings s = LoadFrom(ini_);
  // A fresh object holds an empty string here, so that is what remains; with the key absent the
  // load would give "*".
  EXPECT_EQ(s.Options.MissingDatum, ""); // empty: the option keeps its value
  EXPECT_EQ(s.Options.ForecastPrefix, "12345678");
  // An empty value gives the default for this key, in contrast to MissingDatum above.
  EXPECT_EQ(s.Options.OdbcSuffix, "_F");
  EXPECT_EQ(s.Options.AutoConnect, "ODBC;");
  // The text sets this key and ExcludeGrpTotalsOut to 1, and this one comes back as 0. The
  // round-trip test in the save tests sets the other to 0 in order to keep a 1 here.
  EXPECT_EQ(s.Options.ExcludeSingularItems, 0);
  EXPECT_EQ(s.Options.Orientation, 0);
  EXPECT_EQ(s.Options.NForecasts, 0);
  EXPECT_EQ(s.Options.WithinSample, 0);
  // The text has no line for this option; its 0 goes with WithinSample=0.
  EXPECT_EQ(s.Options.ShowWithinSample, 0);
  EXPECT_EQ(s.Paths.Groups, std::string(255, 'g'));
}

TEST_F(AppSettingsLoadTest, FirstRunDependsOnTheFileSize) {
  WriteIni("[Vsn]\r\nX=" + std::string(600, 'x')); // longer than 1,000 bytes, then cut
  std::filesystem::resize_file(ini_, 999);
  EXPECT_TRUE(LoadFrom(ini_).FirstRunForStartup);
  // Growing the file again appends a zero byte and does not restore the text that was cut off. The
  // result changes all the same, because the size decides and not the content: 999 bytes are a
  // first run, 1000 are not.
  std::filesystem::resize_file(ini_, 1000);
  CAppSettings s = LoadFrom(ini_);
  EXPECT_FALSE(s.FirstRunForStartup);
  EXPECT_FALSE(s.FirstRunForSave);
}

TEST_F(AppSettingsLoadTest, IndexedFamiliesAndCurrencies) {
  WriteIni(
      "[Vsn]\r\nStatusName3=A\r\nStatusName03=B\r\nStatusName7=C\r\nStatusName42=D\r\nStatusName100=E\r\n"
      "EventCode1=Promo\r\nCurrency0=USD US Dollar  \r\nCurrency1=\" EUR Euro\"\r\nCurrency2=GBP\r\n"
      "Currency19=JPY   Yen\r\n");
  CAppSettings s = LoadFrom(ini_);
  // StatusName3 and StatusName03 mean the same index, and the value of the later, two-digit key is
  // the one kept. Index 42 shows that gaps are allowed, while the three-digit index 100 is left
  // out.
  EXPECT_EQ(s.StatusName, (IniMap{{3, "B"}, {7, "C"}, {42, "D"}}));
  EXPECT_EQ(s.EventCode, (IniMap{{1, "Promo"}}));
  using Pair = std::pair<std::string, std::string>;
  // An entry needs a code at its very start and a name after it. The quotes preserve the blank
  // before EUR, so that entry is dropped, and GBP is dropped for lack of a name. Blanks around a
  // name are trimmed, and the key numbers are not kept: Currency19 becomes the second element.
  EXPECT_EQ(s.Currencies, (std::vector<Pair>{{"USD", "US Dollar"}, {"JPY", "Yen"}}));
}

// Black counts as no colour for these keys, so RGB(0,0,0) gives the default just as junk does. The
// Fulcrum line shows what the parser tolerates: lower case, semicolons between the parts and any
// text after the closing bracket.
TEST_F(AppSettingsLoadTest, ColoursFallBackToTheDefaultForBlackAndJunk) {
  WriteIni("[Vsn]\r\nBackgroundColor=RGB(0,0,0)\r\nHottest=junk\r\nFulcrum=rgb(1;2;3)// whatever\r\n");
  CAppSettings s = LoadFrom(ini_);
  EXPECT_EQ(s.Options.BackgroundColor, MakeColour(152, 180, 212));
  EXPECT_EQ(s.Options.Hottest, MakeColour(184, 115, 51));
  EXPECT_EQ(s.Options.Fulcrum, MakeColour(1, 2, 3));
}

TEST_F(AppSettingsLoadTest, LoadResetsTheCommandLineChoices) {
  CAppSettings settings;
  // Both are set before the load to show that it clears them, even with no settings file present.
  // Command-line choices therefore have to be applied after Load, or they are lost.
  settings.Options.BatchJob.NoSave = 1;
  settings.Options.BatchJob.SwitchMap = 1;
  settings.Load(ini_, *prompt_);
  EXPECT_EQ(settings.Options.BatchJob.NoSave, 0);
  EXPECT_EQ(settings.Options.BatchJob.SwitchMap, 0);
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

TEST_F(AppSettingsLoadTest, ColoursUseTheSemicolonWithADecimalComma) {
  platform::LocaleOverrides overrides;
  overrides.decimal = ",";
  overrides.thousands = ".";
  // The overrides must be in place before the colour is written, since the decimal character
  // decides which separator goes between the three parts.
  platform::LocaleInfo::Instance().SetOverrides(overrides);
  {
    // The inner block ends this session before Value reads the file back.
    platform::ProfileSession session(ini_);
    ASSERT_TRUE(WriteIniColor("Hottest", MakeColour(1, 2, 3), ini_));
  }
  // Twelve characters cover the colour and the two slashes; the colour name that follows is left
  // out of the comparison.
  EXPECT_EQ(Value("Vsn", "Hottest").substr(0, 12), "RGB(1;2;3)//");
  // The fallback colour differs from the stored one, so a value that could not be parsed would
  // show up as 9, 9, 9.
  EXPECT_EQ(ReadIniColor("Hottest", MakeColour(9, 9, 9), ini_), MakeColour(1, 2, 3));
  EXPECT_EQ(ReadIniColor("Missing", MakeColour(9, 9, 9), ini_), MakeColour(9, 9, 9));
  CAppSettings s;
  s.Load(ini_, *prompt_);
  EXPECT_EQ(s.Options.LocaleDecimalChar, ',');
  EXPECT_EQ(s.Options.LocaleThousandsChar, '.');
}

TEST_F(AppSettingsLoadTest, DebugKeyOfZeroNeverSwitchesTheDebugModeOn) {
  WriteIni("[Vsn]\r\nUseQuillmarsh=0\r\n");
  CAppSettings s;
  s.Load(ini_, *prompt_);
  // The key being present is not enough to turn the mode on; its value has to be other than 0.
  EXPECT_EQ(s.Options.UseQuillmarsh, 0);
  EXPECT_FALSE(s.DebugKeys);
}

} // namespace
} // namespace vantrel
