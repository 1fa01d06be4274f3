// The System element: every attribute of the table written and read back, the defaults of
// a file that lacks them, the password, the forecast origin, and a project folder that is
// moved as a whole.
#include <gtest/gtest.h>

#include <fstream>

#include "app/core/items/options.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/project_file/system_attributes.h"
#include "app/document/project_file/system_info.h"
#include "platform/crypto/password_hash.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/project_file_fixture.h"
#include "tests/platform/scoped_time_zone.h"

namespace vantrel::testing {
namespace {

using project_file::AttrKind;
using project_file::AttrReader;
using project_file::AttrValue;
using project_file::SystemAttribute;
using project_file::SystemAttributes;
using project_file::SystemContext;

// Rows whose written value is computed from the document rather than stored where the
// reader puts it; each is checked by a test of its own below.
const std::set<std::string> kComputedRows = {
    "TreeDepth",     "ZELTConnected", "NumBaselineAssignments", "LastOriginY1",  "LastOriginP1",
    "LastOriginPpy", "LastOriginPpc", "NavigatorWidth",         "HotListHeight", "ExceptionsType"};

class SystemElementTest : public ProjectFileTest {
 protected:
  SystemContext Context(CScriptDoc& doc) {
    return SystemContext{doc.Options(), doc.ProjectSettings(), AppSettings().Options, &doc, definition_};
  }

  // Reads the file into a fresh document: the Project element reader, then the rows the
  // load procedure reads.
  std::unique_ptr<CScriptDoc> ReadBack(const std::string& file, bool& ok) {
    auto doc = MakeDocument();
    int depth = -2;
    ok = ReadProjectElement(*doc, file, {}, doc->Options(), doc->ProjectSettings(), depth);
    pugi::xml_document xml;
    EXPECT_TRUE(platform::xml::LoadFile(xml, file));
    const pugi::xml_node system = xml.child("Project").child("System");
    SystemContext context = Context(*doc);
    context.definitionFile = file;
    project_file::ReadSystemAttributes(AttrReader::LoadProcedure, project_file::AttributeMap(system, file),
                                       system, context);
    readDepth_ = depth;
    return doc;
  }

  static void WriteText(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  int readDepth_ = -2;
};

// A value for row i that differs from every default and from its neighbours.
AttrValue DistinctValue(const SystemAttribute& row, std::size_t i, const std::filesystem::path& folder) {
  switch (row.kind) {
    case AttrKind::Int:
      return std::int64_t{100 + static_cast<std::int64_t>(i)};
    case AttrKind::Flag:
      return std::int64_t{1};
    case AttrKind::Char:
      return std::int64_t{'A' + static_cast<std::int64_t>(i % 26)};
    case AttrKind::Real:
      return static_cast<double>(i) + 0.25;
    case AttrKind::Text:
      return "text " + std::string(row.name) + " <&\">";
    case AttrKind::Connect:
      return "ODBC;DSN=" + std::string(row.name) + ";";
    case AttrKind::Path:
    case AttrKind::CheckedFolder: {
      const std::filesystem::path path = folder / row.name;
      std::filesystem::create_directories(path);
      return path.string() + "/";
    }
  }
  return std::int64_t{0};
}

TEST_F(SystemElementTest, EveryStoredAttributeRoundTrips) {
  auto source = MakeDocument();
  SystemContext write = Context(*source);
  source->ProjectSettings().passwordHash =
      app::ProjectPassword::FromPlainText("Secret1", platform::kMinPasswordHashIterations);
  std::vector<std::pair<const SystemAttribute*, AttrValue>> expected;
  const auto& table = SystemAttributes();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SystemAttribute& row = table[i];
    if (!row.set || row.reader == AttrReader::NotRead || kComputedRows.contains(row.name)) continue;
    row.set(write, DistinctValue(row, i, dir_.path() / "Folders"));
    expected.emplace_back(&row, row.get(write)); // as stored (flags and open views become 1)
  }
  ASSERT_GT(expected.size(), 230u);
  ASSERT_TRUE(WriteProjectDefinition(*source, definition_, false));

  bool ok = false;
  auto target = ReadBack(definition_, ok);
  ASSERT_TRUE(ok);
  SystemContext read = Context(*target);
  for (const auto& [row, value] : expected) {
    EXPECT_EQ(row->get(read), value) << row->name;
  }
  EXPECT_TRUE(target->ProjectSettings().passwordHash.IsSet());
  EXPECT_TRUE(target->ProjectSettings().passwordHash.Matches("Secret1"));
  EXPECT_FALSE(target->ProjectSettings().passwordHash.Matches("secret1"));
}

TEST_F(SystemElementTest, MissingAttributesGiveTheirDefaults) {
  _inivalex& application = AppSettings().Options;
  application.TimeFenceSyncPeriod = 7; // a constant default wins over the application value
  application.Decimals = 4;
  application.SkipDeadSKUs = 0;
  application.AdvDiagsGraph = 38;
  application.AdvDiagsPrecision = 3;
  application.ParetoLevel = 3;
  application.Upper = 97.5;
  application.AutoConnect = "ODBC;DSN=app;";
  application.ExcelCollabDirectory = (dir_.path() / "AppCollab").string() + "/";
  std::filesystem::create_directories(dir_.path() / "AppCollab");
  WriteText(definition_,
            R"(<?xml version="1.0"?><Project><System ProductCode="3" Version="8.3.1.0"/></Project>)");

  auto doc = MakeDocument();
  doc->Options().ProjectId = 42; // "current" default: the value already in the record
  doc->ProjectSettings().DefaultBaselineType = 5;
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
  const struct {
    const char* name;
    AttrValue value;
  } cases[] = {
      {"TimeFenceSyncPeriod", std::int64_t{0}},
      {"Decimals", std::int64_t{4}},
      {"SkipDeadSKUs", std::int64_t{1}},
      {"AdvDiagsGraph", std::int64_t{36}},
      {"AdvDiagsDiff", std::int64_t{0}},
      {"AdvDiagsPrecision", std::int64_t{3}},
      {"ParetoLevel", std::int64_t{-1}},
      {"ParetoUnits", std::string()},
      {"ProjectId", std::int64_t{42}},
      {"ODBCConnect", std::string()},
      {"ZELTODBCConnect", std::string()},
      {"UpperPercentile", 97.5},
      {"MissingBaselineStat", std::int64_t{0}},
      {"DefaultBaselineType", std::int64_t{1}},
      {"ExcelCollabDirectory", application.ExcelCollabDirectory},
      {"ProjCollabDirectory", std::string()},
      {"LastDecimalSep", std::int64_t{'.'}},
      {"LastListSep", std::int64_t{','}},
  };
  const SystemContext context = Context(*doc);
  for (const auto& c : cases) {
    const SystemAttribute* row = project_file::FindSystemAttribute(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->get(context), c.value) << c.name;
  }
  EXPECT_EQ(depth, -1);
}

TEST_F(SystemElementTest, TheProgramInformationIsReadFromASystemElementOfAnySpelling) {
  const struct {
    const char* name;
    const char* xml;
    bool found;
    int vsnVersion;
    std::string version;
  } cases[] = {
      {"lower case", R"(<Project><system ProductCode="7" Version="9.1" VsnVersion="12"/></Project>)", true,
       12, "9.1"},
      {"no VsnVersion keeps the record's", R"(<Project><System Version="9.1"/></Project>)", true, 5, "9.1"},
      {"no Version empties the text", R"(<Project><System VsnVersion="3"/></Project>)", true, 3, ""},
      {"no System element", R"(<Project><Other Version="1"/></Project>)", false, 5, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(c.xml));
    ProjectInformation information;
    information.VsnVersion = 5;
    information.Version = "old";
    information.ClientCPU = "old cpu";
    const pugi::xml_node system = project_file::ReadSystemInfo(xml.child("Project"), information);
    EXPECT_EQ(static_cast<bool>(system), c.found);
    EXPECT_EQ(information.VsnVersion, c.vsnVersion);
    EXPECT_EQ(information.Version, c.version);
    EXPECT_EQ(information.ClientCPU, c.found ? "" : "old cpu");
  }
}

TEST_F(SystemElementTest, StoredValuesThatChangeOnReading) {
  std::filesystem::create_directories(projects_ / "Collab");
  WriteText(definition_,
            R"(<Project><System ProductCode="3" Version="7.0.0.0" UseSQLite="1" OverrideMode83="1"
      ExcelCollabDirectory="gone/" ProjCollabDirectory="Collab/" DataDirectory="" LastOriginY1="2020"
      LastOriginP1="13" LastOriginPpy="12" LastOriginPpc="4" lastdecimalsep="44" Items="12abc"/></Project>)");
  auto doc = MakeDocument();
  doc->ProjectSettings().LastOriginY1 = 2019;
  doc->ProjectSettings().LastOriginP1 = 6;
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
  EXPECT_EQ(doc->Options().UseSQLite, 2);      // the old value 1 means 2
  EXPECT_EQ(doc->Options().OverrideMode83, 0); // saved by an older program
  EXPECT_EQ(doc->Options().ExcelCollabDirectory, "");
  EXPECT_EQ(doc->Options().ProjCollabDirectory, (projects_ / "Collab").string() + "/");
  EXPECT_EQ(doc->Options().DataDirectory, "");          // an empty path stays empty
  EXPECT_EQ(doc->ProjectSettings().LastOriginY1, 2019); // period 13 of 12: not a valid origin
  EXPECT_EQ(doc->ProjectSettings().LastOriginP1, 6);
  EXPECT_EQ(doc->ProjectSettings().defaultPeriodsPerCycle, 4); // read on its own
  EXPECT_EQ(doc->ProjectSettings().LastDecimalSep, u',');      // direct getter: case ignored
  EXPECT_EQ(doc->ProjectSettings().LastListSep, u',');         // default from the locale
}

TEST_F(SystemElementTest, ComputedAttributes) {
  auto doc = MakeDocument();
  items_->count = 4;
  items_->maxDepth = 3;
  doc->SetProjectState(kStateDataRead);
  doc->Calendar().lastYear = 2024;
  doc->Calendar().lastPeriod = 2;
  doc->Calendar().periodsPerYear = 12;
  doc->Calendar().Holdout = 3; // February 2024 less three months: November 2023
  doc->ProjectSettings().ZELTODBCConnect = "ODBC;DSN=archive;PWD=hunter2;UID=me;";
  doc->Options().AutoConnect = "ODBC;DSN=input;Password=hunter2;";
  doc->Options().ODBCConnectOut = "ODBC;DSN=output;pwd={hunter2};";
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  const std::string text = ReadUtf16File(definition_);
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_NE(text.find(R"(ZELTODBCConnect="ODBC;DSN=archive;UID=me;")"), std::string::npos);
  EXPECT_NE(text.find(R"(ODBCConnect="ODBC;DSN=input;")"), std::string::npos);
  EXPECT_NE(text.find(R"(ODBCConnectOut="ODBC;DSN=output;")"), std::string::npos);
  EXPECT_NE(text.find(R"(TreeDepth="3")"), std::string::npos);
  EXPECT_NE(text.find(R"(Items="4")"), std::string::npos);

  bool ok = false;
  auto target = ReadBack(definition_, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(readDepth_, 3);
  EXPECT_EQ(target->ProjectSettings().LastOriginY1, 2023);
  EXPECT_EQ(target->ProjectSettings().LastOriginP1, 11);
  EXPECT_EQ(target->ProjectSettings().LastOriginPpy, 12);
}

TEST_F(SystemElementTest, PasswordIsNeverStoredInTheClear) {
  auto doc = MakeDocument();
  doc->Options().UseQuillmarsh = 1;
  doc->ProjectSettings().password = "Tr1cky<pass>";
  doc->ProjectSettings().passwordHash = app::ProjectPassword::FromPlainText(
      doc->ProjectSettings().password, platform::kMinPasswordHashIterations);
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  const std::string text = ReadUtf16File(definition_);
  EXPECT_EQ(text.find("Tr1cky"), std::string::npos);
  EXPECT_EQ(text.find("Quillmarsh>"), std::string::npos);
  EXPECT_NE(text.find("<PasswordHash algorithm=\"PBKDF2-HMAC-SHA256\""), std::string::npos);
}

TEST_F(SystemElementTest, OldScrambledPasswordIsStillRead) {
  // The scrambled form: one element per UTF-16 unit holding the unit XOR the key of its
  // position, keyed by the file's Items value.
  const int seed = 7;
  std::string block = "<Quillmarsh>";
  const std::u16string password = u"ab";
  for (std::size_t i = 0; i < password.size(); ++i) {
    block += "<c>" + std::to_string(static_cast<int>(password[i]) ^ app::ScrambleKey(seed, i + 1)) + "</c>";
  }
  block += "</Quillmarsh>";
  WriteText(definition_, R"(<Project><System Items="7" UseQuillmarsh="1">)" + block + "</System></Project>");
  auto doc = MakeDocument();
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
  EXPECT_TRUE(doc->ProjectSettings().passwordHash.ReadFromScrambledForm());
  EXPECT_TRUE(doc->ProjectSettings().passwordHash.Matches("ab"));
  EXPECT_FALSE(doc->ProjectSettings().passwordHash.Matches("ba"));
}

TEST_F(SystemElementTest, MissingPasswordOfAProtectedProjectFails) {
  WriteText(definition_, R"(<Project><System UseQuillmarsh="1"/></Project>)");
  auto doc = MakeDocument();
  int depth = 0;
  EXPECT_FALSE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, platform::GetResourceString(platform::kIdsPasswordCorrupted));
  EXPECT_EQ(doc->Options().UseQuillmarsh, 1); // what was read stays
}

TEST_F(SystemElementTest, UnreadableFilesFail) {
  auto doc = MakeDocument();
  int depth = 0;
  EXPECT_FALSE(ReadProjectElement(*doc, (projects_ / "none.VTProj").string(), {}, doc->Options(),
                                  doc->ProjectSettings(), depth));
  WriteText(definition_, "<Project><System");
  EXPECT_FALSE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
  WriteText(definition_, "<Other/>");
  EXPECT_FALSE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
}

// Calendar numbers and period counts go into absolute-period arithmetic (origin + periods
// per year + horizon, ...): a value outside its range is refused where the file is read,
// with a message naming the attribute and the value.
TEST_F(SystemElementTest, CalendarValuesOutsideTheirRangesAreRefusedByName) {
  const struct {
    const char* attribute;
    const char* named;
  } refused[] = {
      {R"(ForecastHorizon="2147483647")", "ForecastHorizon = 2147483647 lies outside 0 to 1000000"},
      {R"(ForecastHorizon="-1")", "ForecastHorizon = -1 lies outside 0 to 1000000"},
      {R"(LastOriginY1="2147483647")", "LastOriginY1 = 2147483647 lies outside 0 to 9999"},
      {R"(LastOriginPpy="99999")", "LastOriginPpy = 99999 lies outside 0 to 8784"},
      {R"(LastOriginPpc="-3")", "LastOriginPpc = -3"},
      {R"(TimeFence="-2147483648")", "TimeFence = -2147483648"},
      {R"(OverrideHistPeriods="5000000")", "OverrideHistPeriods = 5000000"},
      {R"(ParetoForecastPeriodsMax="99999999999")", "ParetoForecastPeriodsMax = 2147483647"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.attribute);
    WriteText(definition_, std::string("<Project><System ") + c.attribute + "/></Project>");
    auto doc = MakeDocument();
    const int horizon = doc->Options().Horizon;
    int depth = 0;
    EXPECT_FALSE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
    ASSERT_EQ(prompt_->Messages().size(), 1u);
    const std::string text = prompt_->Messages()[0].text;
    EXPECT_EQ(text.rfind("The project definition file " + definition_ + " gives ", 0), 0u) << text;
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    EXPECT_EQ(doc->Options().Horizon, horizon) << "the refused value is not taken";
  }
  // The largest values are taken.
  WriteText(definition_, R"(<Project><System ForecastHorizon="1000000" LastOriginY1="9999" LastOriginP1="8784"
      LastOriginPpy="8784" LastOriginPpc="8784"/></Project>)");
  auto doc = MakeDocument();
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
  EXPECT_EQ(doc->Options().Horizon, 1000000);
  EXPECT_EQ(doc->ProjectSettings().LastOriginY1, 9999);
  EXPECT_EQ(doc->ProjectSettings().LastOriginPpy, 8784);
}

// The definition file is parsed whole: a file over the limit of the settings is refused
// before it is read, naming the file, the limit and the setting; in batch mode the message
// list names it too.
TEST_F(SystemElementTest, ADefinitionFileOverTheLimitIsRefusedUnread) {
  AppSettings().Options.MaxProjectFileMB = 1;
  const std::string head = R"(<Project><System ForecastHorizon="7"/>)";
  const std::string tail = "</Project>";
  const std::size_t limit = 1u << 20;
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "interactive");
    RunAsBatch(batch);
    WriteText(definition_, head + std::string(limit + 1 - head.size() - tail.size(), ' ') + tail);
    auto doc = MakeDocument();
    int depth = 0;
    EXPECT_FALSE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
    EXPECT_NE(doc->Options().Horizon, 7);
    const std::string expected =
        "The project definition file " + definition_ +
        " (1048577 bytes) is larger than the limit of 1048576 bytes (setting MaxProjectFileMB).";
    ASSERT_EQ(prompt_->Messages().size(), 1u);
    EXPECT_EQ(prompt_->Messages()[0].text, expected);
    EXPECT_EQ(doc->Messages().Size(), batch ? 1u : 0u);

    // At the limit it is read.
    WriteText(definition_, head + std::string(limit - head.size() - tail.size(), ' ') + tail);
    ASSERT_TRUE(ReadProjectElement(*doc, definition_, {}, doc->Options(), doc->ProjectSettings(), depth));
    EXPECT_EQ(doc->Options().Horizon, 7);
  }
}

TEST_F(SystemElementTest, SystemChildrenRoundTrip) {
  auto doc = MakeDocument();
  doc->Options().EventCodeIntOnly = 1;
  doc->ProjectSettings().eventCodes = {{2.0, "Promo"}, {3.0000004, "Almost"}, {2.5, "Half"}};
  doc->ProjectSettings().attributeLabels = {"Region", "", "Product"};
  doc->ProjectSettings().users = {{"ann", 0x102030}};
  doc->ProjectSettings().AttributeMaps = {1, 0};
  doc->ProjectSettings().StatusTypes.Add(
      {3, "Review", kStatusPermanent | kStatusSystemType, 0x0000FF, 0x00FF00, 2});
  doc->Options().QueryReportTables = {"b", "a"};
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  bool ok = false;
  auto target = ReadBack(definition_, ok);
  ASSERT_TRUE(ok);
  // 2.5 is not whole; 3.0000004 is whole at 6 decimals and keeps its unrounded value.
  EXPECT_EQ(target->ProjectSettings().eventCodes,
            (std::map<double, std::string>{{2.0, "Promo"}, {3.0000004, "Almost"}}));
  EXPECT_EQ(target->ProjectSettings().attributeLabels, doc->ProjectSettings().attributeLabels);
  EXPECT_EQ(target->ProjectSettings().users, doc->ProjectSettings().users);
  EXPECT_EQ(target->ProjectSettings().AttributeMaps, doc->ProjectSettings().AttributeMaps);
  EXPECT_FALSE(target->ProjectSettings().StatusTypes.Differs(doc->ProjectSettings().StatusTypes));
  EXPECT_EQ(target->ProjectSettings().StatusTypes.types.at(0).order, 2);
}

TEST_F(SystemElementTest, AReorderedProjectKeepsThePreviousOrderAndTheInputsDiscontinuation) {
  auto doc = MakeDocument();
  doc->ProjectSettings().AttributeMaps = {2, 0, 1};
  doc->HierarchyEditing().RememberLevelOrder({0, 1, 2});
  doc->HierarchyEditing().KeepDefaultStateDiscontinuation(
      {{{"North"}, {1, kNoPeriod}}, {{"South", "C3", "P1"}, {1, 14}}});
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  bool ok = false;
  auto target = ReadBack(definition_, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(target->ProjectSettings().AttributeMaps, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(target->HierarchyEditing().PreviousLevelOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(target->HierarchyEditing().DefaultStateDiscontinuation(),
            doc->HierarchyEditing().DefaultStateDiscontinuation());

  // Read as another project's settings, the open document keeps its own.
  auto other = MakeDocument();
  other->HierarchyEditing().RememberLevelOrder({1, 0});
  ProjectSettingsRecord otherSettings;
  _inivalex otherOptions = other->Options();
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*other, definition_, {}, otherOptions, otherSettings, depth));
  EXPECT_EQ(otherSettings.AttributeMaps, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(other->HierarchyEditing().PreviousLevelOrder(), (std::vector<int>{1, 0}));
  EXPECT_TRUE(other->HierarchyEditing().DefaultStateDiscontinuation().empty());

  // In the input's order with nothing kept, neither list is written.
  doc->ProjectSettings().AttributeMaps.clear();
  doc->HierarchyEditing().RememberLevelOrder({});
  doc->HierarchyEditing().KeepDefaultStateDiscontinuation({});
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, false));
  const std::string text = ReadUtf16File(definition_);
  EXPECT_EQ(text.find("PreviousAttributeMaps"), std::string::npos);
  EXPECT_EQ(text.find("DefaultStateDiscontinuations"), std::string::npos);
}

TEST_F(SystemElementTest, MovedProjectFolderFollowsItsFiles) {
  const std::filesystem::path a = projects_ / "A";
  for (const char* sub : {"Input", "Collab"}) std::filesystem::create_directories(a / sub);
  std::ofstream(a / "Demo.db") << "db";
  auto doc = MakeDocument();
  doc->Options().DataDirectory = (a / "Input").string() + "/";
  doc->Options().ExcelCollabDirectory = (a / "Collab").string() + "/";
  doc->Options().UseSQLite = 2;
  doc->ProjectSettings().password = "pw";
  doc->ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString((a / "Demo.db").string(), "pw", 0);
  const std::string original = (a / "Demo.VTProj").string();
  ASSERT_TRUE(WriteProjectDefinition(*doc, original, false));
  const std::string text = ReadUtf16File(original);
  EXPECT_NE(text.find(R"(DataDirectory="Input/")"), std::string::npos);
  EXPECT_NE(text.find(R"(ExcelCollabDirectory="Collab/")"), std::string::npos);
  EXPECT_NE(text.find(R"(<ZELTArchive RelativePath="Demo.db")"), std::string::npos);

  const std::filesystem::path b = dir_.path() / "Elsewhere" / "B";
  std::filesystem::create_directories(b.parent_path());
  std::filesystem::copy(a, b, std::filesystem::copy_options::recursive);
  auto moved = MakeDocument();
  moved->ProjectSettings().password = "pw"; // typed when the project was opened
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*moved, (b / "Demo.VTProj").string(), {}, moved->Options(),
                                 moved->ProjectSettings(), depth));
  EXPECT_EQ(moved->Options().DataDirectory, (b / "Input").string() + "/");
  EXPECT_EQ(moved->Options().ExcelCollabDirectory, (b / "Collab").string() + "/");
  // The database is named beside the definition file, so the moved file names the moved
  // database (the load adds the typed password when it connects).
  EXPECT_EQ(data::GetConnectStringValue("Database", moved->ProjectSettings().ZELTODBCConnect),
            (b / "Demo.db").string());
}

TEST_F(SystemElementTest, AFileReferenceGivesItsPathAsStoredAndResolvedAgainstTheDefinitionFile) {
  pugi::xml_document xml;
  pugi::xml_node element = xml.append_child("SnapShot");
  element.append_attribute("RelativePath") = "data/Demo.Vsn";
  element.append_attribute("TimeStamp") = "4102444800"; // 2100-01-01: past 32 bits
  const project_file::AttributeMap map(element, definition_);
  EXPECT_EQ(map.GetRelativePath(), "data/Demo.Vsn");
  EXPECT_EQ(map.GetReferencedPath(), (projects_ / "data" / "Demo.Vsn").string());
  EXPECT_EQ(map.GetTimeStamp(), 4102444800LL);
  // Missing: empty paths and no time.
  const project_file::AttributeMap none(xml.append_child("Other"), definition_);
  EXPECT_EQ(none.GetRelativePath(), "");
  EXPECT_EQ(none.GetReferencedPath(), "");
  EXPECT_EQ(none.GetTimeStamp(), 0);
  EXPECT_FALSE(none.IsReferencedFileUnchanged());
}

TEST_F(SystemElementTest, TimeStampsCompareInUtcWithin11Seconds) {
  const std::filesystem::path file = projects_ / "Demo.Vsn";
  std::ofstream(file) << "x";
  const std::int64_t written = *project_file::FileWriteTimeUtc(file);
  for (const auto& [offset, same] :
       std::vector<std::pair<int, bool>>{{0, true}, {10, true}, {-10, true}, {11, false}, {-11, false}}) {
    pugi::xml_document xml;
    pugi::xml_node element = xml.append_child("SnapShot");
    project_file::WritePathReference(element, definition_, file.string(), written + offset);
    const project_file::AttributeMap map(element, definition_);
    EXPECT_EQ(map.IsReferencedFileUnchanged(), same) << offset;
    EXPECT_EQ(map.GetTimeStamp(), written + offset);
  }
  // The stamp does not depend on the time zone: it is the file's UTC time.
  const platform::ScopedTimeZone zone("Asia/Kolkata");
  EXPECT_EQ(*project_file::FileWriteTimeUtc(file), written);
}

TEST_F(SystemElementTest, ANewDocumentComparesOtherProjectsAsTheRunningProgram) {
  auto doc = MakeDocument();
  ProjectSettingsRecord other; // made by this program, as the new document
  EXPECT_TRUE(WarnIfNewerProjectVersion(*doc, other));
  struct Case {
    const char* version;
    bool accepted;
  };
  for (const Case& c : {Case{"99.1", false}, Case{"1.0", true}, Case{"", true}}) {
    other.information.Version = c.version;
    EXPECT_EQ(WarnIfNewerProjectVersion(*doc, other), c.accepted) << c.version;
  }
}

} // namespace
} // namespace vantrel::testing
