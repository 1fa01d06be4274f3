// The dynamic-regression settings' term lists: adding variables, the context menus and their
// term commands, and the import of a regression script.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_value_signs.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/document_services.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_definition_users.h"
#include "app/ui/modeldialogs/dyn_regr_settings.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

// The model list's menu is put together from these pieces in ModelListMenu: the top lines, a lag
// popup, a transform popup, then the bottom lines.
constexpr MenuLine kModelMenuTop[] = {{kDrClearTerms}, {0}, {kDrRemoveTerm}, {0}};
constexpr MenuLine kLagLines[] = {{kDrLagNone},     {kDrLagOne}, {kDrLagTwo},   {kDrLagYear},
                                  {kDrLagTwoYears}, {0},         {kDrLagChoose}};
constexpr MenuLine kTransformLines[] = {
    {kDrPowerNone}, {kDrPowerLog}, {kDrPowerInverse}, {kDrPowerSquareRoot}};
constexpr MenuLine kModelMenuBottom[] = {{0}, {kDrEditTerm}, {0}, {kDrLoadScript}};
// Scripts larger than this are no regression scripts.
constexpr std::uintmax_t kLargestScript = 64ull * 1024 * 1024;

// Depth-first search that goes into popups, so a command inside the lag or transform popup is
// found from the top menu. A popup entry itself is never returned, only entries that carry a
// command. The pointer refers into the menu's own entries, so use it before the menu is changed
// again. Returns nullptr when no entry has the command.
MenuEntry* FindEntry(MenuModel& menu, int command) {
  for (MenuEntry& entry : menu.Entries()) {
    if (entry.popup) {
      if (MenuEntry* inner = FindEntry(*entry.popup, command)) return inner;
    } else if (entry.command == command) {
      return &entry;
    }
  }
  return nullptr;
}

// A null text keeps the entry's wording and changes only its state; the transform entries use
// this, while the lag entries get new text. A command the menu doesn't hold is skipped silently.
void SetEntry(MenuModel& menu, int command, const std::string* text, bool enabled, bool checked) {
  if (MenuEntry* entry = FindEntry(menu, command)) {
    if (text != nullptr) entry->text = *text;
    entry->enabled = enabled;
    entry->checked = checked;
  }
}

std::string Resource(int id) { return platform::GetResourceString(id); }

// The message has only an OK button, so the answer carries nothing and is dropped.
void Tell(CScriptDoc& doc, const std::string& text) {
  (void)doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
}

// The script file's bytes; nullopt with the reason told when it is no file of a script's size.
std::optional<std::string> ReadScriptBytes(CScriptDoc& doc, const std::string& path) {
  // The error_code overloads report a failed file query here instead of throwing, so a missing or
  // inaccessible path ends in a message to the user.
  std::error_code error;
  const std::filesystem::path file(path);
  const bool regular = std::filesystem::is_regular_file(file, error);
  const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
  // Tested before the size, because a failed size query returns a value that must not be compared
  // with the limit.
  if (!regular || error) {
    Tell(doc, app::ReplaceFirst(Resource(platform::kIdsScriptUnreadable), "%s", path));
    return std::nullopt;
  }
  // The limit itself still passes: 64 * 1024 * 1024 = 67108864 bytes is read, one byte more is
  // refused.
  if (size > kLargestScript) {
    Tell(doc, app::ReplaceFirst(Resource(platform::kIdsScriptTooLarge), "%s", path));
    return std::nullopt;
  }
  // Binary mode keeps the bytes exactly as stored; turning them into lines is left to
  // DecodeScriptLines.
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed without end-of-file, and is told like
  // an unreadable one. An empty file is no error and gives an empty string.
  if (!in.good() && !in.eof()) {
    Tell(doc, app::ReplaceFirst(Resource(platform::kIdsScriptUnreadable), "%s", path));
    return std::nullopt;
  }
  return bytes;
}

} // namespace

// Taken from the list as shown rather than from working_.terms, by parsing each entry's text back
// into a term. This relies on ParseRegressionTerm understanding what TermText writes.
TermSet DynRegrSettings::PresentTerms() const {
  TermSet present;
  for (const CheckListEntry& entry : modelList_)
    present.insert(ParseRegressionTerm(entry.text, entry.checked));
  return present;
}

// Adds to the shown list only, with its check mark set. The caller must run ReadTermsFromList
// afterwards to carry the entry into the definition.
void DynRegrSettings::AppendTerm(const DynRegrTermSpec& term) {
  modelList_.push_back({TermText(term), true, 0});
}

void DynRegrSettings::AddExplanatoryVariables(const std::vector<int>& selected) {
  // The terms in the list before the additions; FirstFreeLag checks each selected variable against
  // them.
  const TermSet present = PresentTerms();
  for (const int index : selected) {
    // Indices outside the explanatory list are skipped, and the rest of the selection is still
    // added.
    if (index < 0 || index >= static_cast<int>(explanatory_.size())) continue;
    AppendTerm(
        FirstFreeLag(ParseRegressionTerm(explanatory_[static_cast<std::size_t>(index)], true), present));
  }
  // The order matters: the new entries exist only in the list, so they are read into the terms
  // before the list is refreshed.
  ReadTermsFromList();
  RefreshModelList();
  UpdateControls();
}

void DynRegrSettings::AddSystemVariable(int selected, bool allPeriods) {
  // The texts of the switched-off terms are noted before the list can be cleared below, so that
  // WithAllPeriodDummies can take them into account when the list is rebuilt.
  std::set<std::string> unchecked;
  for (const CheckListEntry& entry : modelList_)
    if (!entry.checked) unchecked.insert(entry.text);
  const TermSet present = PresentTerms();
  const std::size_t before = modelList_.size();
  const TermCalendar calendar = Calendar();
  if (selected >= 0 && selected < static_cast<int>(system_.size())) {
    DynRegrTermSpec term = ParseRegressionTerm(system_[static_cast<std::size_t>(selected)], true);
    // Only dated dummies have a keyword here and ask for a period. The picker starts at the period
    // the term already names, or at the last historic one. On Cancel the term keeps its name and
    // goes on to the checks below.
    if (const std::string keyword = DatedDummyKeyword(term); !keyword.empty()) {
      const int start = DatedDummyPeriod(term, calendar.periodsPerYear).value_or(calendar.lastHistoric);
      const std::string prompt =
          app::ReplaceFirst(Resource(platform::kIdsRegressionDatePrompt), "%s", keyword);
      if (const std::optional<int> period =
              pickers_.ChoosePeriod(prompt, calendar.firstHistoric, calendar.lastHistoric, start))
        term.szName = DatedDummyName(keyword, *period, calendar.periodsPerYear);
    }
    // A reserved term while the search picks them, or no free variant left: nothing added.
    const bool allowed = !(automaticDynamics_ && term.IsReservedTerm());
    // The all-periods request counts only for a _PERIOD term; any other variable is added singly
    // even when allPeriods is set.
    if (allowed && allPeriods && term.IsKeywordTerm("_PERIOD")) {
      // The definition's terms must match the list before it is cleared, because the rebuilt list
      // starts from working_.terms.
      ReadTermsFromList();
      modelList_.clear();
      for (const DynRegrTermSpec& each :
           WithAllPeriodDummies(working_.terms, unchecked, calendar.periodsPerYear))
        modelList_.push_back({TermText(each), each.bActive != 0, 0});
    } else {
      // A term that is not allowed takes the same path as one with no free variant: nothing is
      // appended and the sound plays.
      const std::optional<DynRegrTermSpec> free =
          allowed ? FirstFreeVariant(term, present, calendar) : std::nullopt;
      if (free)
        AppendTerm(*free);
      else
        Doc().Services().frame->PlayAsteriskSound();
    }
  }
  ReadTermsFromList();
  RefreshModelList();
  if (modelList_.size() > before) UpdateTermTooltips();
  UpdateControls();
}

// --- The context menus ------------------------------------------------------------------------

std::optional<std::array<bool, 3>> DynRegrSettings::ValueSigns(const DynRegrTermSpec& term) const {
  const CScriptDoc& doc = Doc();
  const int first = doc.Calendar().FirstHistoricPeriod();
  const ForecastEndPeriod end = GetForecastEndPeriod(doc);
  // A period is numbered as year * periods per year + period, so period 3 of 2024 in monthly data
  // is 2024 * 12 + 3 = 24291.
  const int last = end.year * end.periodsPerYear + end.period;
  // A helper item for the term takes precedence, and the signs are then read from it without
  // needing an active item. Otherwise the active item's explanatory rows are used.
  if (const CItem* helper = FindRegressionTermHelper(term, doc))
    return std::array<bool, 3>{AllValuesPositive(*helper, first, last),
                               AllValuesNonNegative(*helper, first, last),
                               HasNoZeroValues(*helper, first, last)};
  if (!HasItem()) return std::nullopt;
  const int row = Item().pDoc->FindExplanatoryRowIndex(term.szName);
  const RowValueMap& rows = Item().explanatoryRows.Read();
  const auto data = rows.find(row);
  // No row of that name, or a row without values, gives no answer at all rather than three false
  // ones; EditTransformMenu then leaves the log, root and inverse disabled.
  if (row < 0 || data == rows.end()) return std::nullopt;
  return std::array<bool, 3>{AllValuesPositive(data->second, first, last),
                             AllValuesNonNegative(data->second, first, last),
                             HasNoZeroValues(data->second, first, last)};
}

void DynRegrSettings::EditLagMenu(MenuModel& menu, const DynRegrTermSpec& term) const {
  const int ppy = Calendar().periodsPerYear;
  // With 12 periods per year the entries stand for lags 0, 1, 2, 12 and 24.
  const std::pair<int, int> lags[] = {
      {kDrLagNone, 0}, {kDrLagOne, 1}, {kDrLagTwo, 2}, {kDrLagYear, ppy}, {kDrLagTwoYears, 2 * ppy}};
  // Constant and trend terms can't be lagged, so every lag entry is disabled and unchecked for
  // them. Autoregressive and dependent terms can be lagged but not set to lag 0, so only that
  // entry is disabled.
  const bool noLag = term.IsConstTerm() || term.IsTrendTerm();
  const bool needsLag = term.IsAutoTerm() || term.IsDependentTerm();
  bool listed = false;
  for (const auto& [command, lag] : lags) {
    // Each entry shows the variable at its lag, such as the name followed by [-12]; lag 0 shows
    // the name alone.
    const std::string text = lag == 0 ? term.szName : term.szName + "[-" + std::to_string(lag) + "]";
    const bool checked = !noLag && term.nLag == lag;
    listed = listed || checked;
    SetEntry(menu, command, &text, !noLag && !(command == kDrLagNone && needsLag), checked);
  }
  const std::string custom = Resource(platform::kIdsWordUserDefined);
  // The choose entry carries the check mark when no fixed entry matches. In monthly data a lag of
  // 5 is none of 0, 1, 2, 12 or 24, so it is checked here.
  SetEntry(menu, kDrLagChoose, &custom, !noLag, !noLag && !listed);
}

void DynRegrSettings::EditTransformMenu(MenuModel& menu, const DynRegrTermSpec& term) const {
  const std::pair<int, double> powers[] = {
      {kDrPowerNone, 1.0}, {kDrPowerLog, 0.0}, {kDrPowerSquareRoot, 0.5}, {kDrPowerInverse, -1.0}};
  // Reserved terms take no transform, so their values are not looked up and every entry ends up
  // disabled and unchecked.
  const std::optional<std::array<bool, 3>> signs = term.IsReservedTerm() ? std::nullopt : ValueSigns(term);
  for (const auto& [command, power] : powers) {
    bool enabled = !term.IsReservedTerm() && command == kDrPowerNone;
    // The log needs positive values, the square root non-negative ones and the inverse values
    // without zeros. A series 0, 4, 9 therefore allows the square root only, besides no transform.
    if (signs && command == kDrPowerLog) enabled = (*signs)[0];
    if (signs && command == kDrPowerSquareRoot) enabled = (*signs)[1];
    if (signs && command == kDrPowerInverse) enabled = (*signs)[2];
    // The power is a double, so it is compared within a small tolerance rather than for equality.
    SetEntry(menu, command, nullptr, enabled, !term.IsReservedTerm() && std::abs(term.dPower - power) < 1e-6);
  }
}

MenuModel DynRegrSettings::ModelListMenu(int hotEntry) {
  // Remembers the entry for the command that follows, since OnCommand receives only the command
  // id. An index outside the list becomes -1, which the term commands take as no term.
  contextIndex_ = hotEntry >= 0 && hotEntry < static_cast<int>(modelList_.size()) ? hotEntry : -1;
  MenuModel menu;
  AppendMenuLines(menu, kDrModelMenu, kModelMenuTop);
  AppendMenuLines(menu.AppendPopup(Resource(platform::kIdsRegressionLagMenu)), kDrModelMenu, kLagLines);
  AppendMenuLines(menu.AppendPopup(Resource(platform::kIdsRegressionTransformMenu)), kDrModelMenu,
                  kTransformLines);
  AppendMenuLines(menu, kDrModelMenu, kModelMenuBottom);
  // Where lag and transform don't apply, each popup gives way to a single disabled entry.
  const auto replacePopups = [&menu] {
    (void)ReplacePopupWithCommand(menu, kDrLagNone, kDrLagEntry);
    (void)ReplacePopupWithCommand(menu, kDrPowerNone, kDrTransformEntry);
    menu.EnableCommand(kDrLagEntry, false);
    menu.EnableCommand(kDrTransformEntry, false);
  };
  if (contextIndex_ < 0) {
    menu.EnableCommand(kDrRemoveTerm, false);
    menu.EnableCommand(kDrEditTerm, false);
    replacePopups();
    return menu;
  }
  const CheckListEntry& entry = modelList_[static_cast<std::size_t>(contextIndex_)];
  const DynRegrTermSpec term = ParseRegressionTerm(entry.text, entry.checked);
  // Dummy terms have no lag or transform choices but keep the edit command, which OnEditTerm uses
  // to pick another period. Other terms are the reverse: popups filled in and edit disabled.
  if (IsDummyTerm(term)) {
    replacePopups();
    return menu;
  }
  EditLagMenu(menu, term);
  EditTransformMenu(menu, term);
  menu.EnableCommand(kDrEditTerm, false);
  return menu;
}

MenuModel DynRegrSettings::ExplanatoryMenu() {
  MenuModel menu;
  constexpr MenuLine kLines[] = {{kDrAddExplanatory}};
  AppendMenuLines(menu, kDrExplanatoryMenu, kLines);
  return menu;
}

MenuModel DynRegrSettings::SystemMenu(int entryAtMouse) const {
  MenuModel menu;
  constexpr MenuLine kLines[] = {{kDrAddAllPeriods}};
  AppendMenuLines(menu, kDrSystemMenu, kLines);
  // The range test comes first, so no entry at the mouse (-1) disables the command without
  // indexing the list.
  const bool period =
      entryAtMouse >= 0 && entryAtMouse < static_cast<int>(system_.size()) &&
      ParseRegressionTerm(system_[static_cast<std::size_t>(entryAtMouse)], true).IsKeywordTerm("_PERIOD");
  menu.EnableCommand(kDrAddAllPeriods, period);
  return menu;
}

// --- The term commands -----------------------------------------------------------------------

bool DynRegrSettings::ContextValid() const {
  // Checked again when a command runs, because the list may have become shorter since the menu was
  // built.
  return contextIndex_ >= 0 && contextIndex_ < static_cast<int>(modelList_.size());
}

bool DynRegrSettings::OnCommand(int command) {
  // The year lags follow the calendar: with 12 periods per year the two year commands set 12 and
  // 24, and the choose command accepts 1 to 120.
  const int ppy = Calendar().periodsPerYear;
  switch (command) {
    case kDrLagNone:
      SetTermLag(0);
      return true;
    case kDrLagOne:
      SetTermLag(1);
      return true;
    case kDrLagTwo:
      SetTermLag(2);
      return true;
    case kDrLagYear:
      SetTermLag(ppy);
      return true;
    case kDrLagTwoYears:
      SetTermLag(2 * ppy);
      return true;
    case kDrLagChoose:
      if (const std::optional<int> lag =
              pickers_.ChooseNumber(Resource(platform::kIdsRegressionLagPrompt), 1, 10 * ppy, 1))
        SetTermLag(*lag);
      else
        contextIndex_ = -1;
      return true;
    case kDrPowerNone:
      SetTermTransform(1.0);
      return true;
    case kDrPowerLog:
      SetTermTransform(0.0);
      return true;
    case kDrPowerInverse:
      SetTermTransform(-1.0);
      return true;
    case kDrPowerSquareRoot:
      SetTermTransform(0.5);
      return true;
    case kDrEditTerm:
      OnEditTerm();
      return true;
    case kDrRemoveTerm:
      OnRemoveTerm();
      return true;
    case kDrClearTerms:
      OnClearTerms();
      return true;
    case kDrLoadScript:
      OnLoadScript();
      return true;
    default:
      return false;
  }
}

// Turns a position in the list into an index in working_.terms. With the search on and terms A,
// reserved, B, entry 1 is B at index 2. An entry that matches nothing, -1 included, returns the
// term count, which callers must test before indexing.
std::size_t DynRegrSettings::TermOfEntry(int entry) const {
  // The list leaves the reserved terms out while the search picks them.
  int shown = -1;
  for (std::size_t i = 0; i < working_.terms.size(); ++i) {
    if (working_.Optimize != 0 && working_.terms[i].IsReservedTerm()) continue;
    if (++shown == entry) return i;
  }
  return working_.terms.size();
}

// Changes the definition's term directly and then refreshes the list from it. With no valid entry
// nothing changes, but the remembered entry is cleared either way, so a later command can't act on
// it.
void DynRegrSettings::SetTermLag(int lag) {
  if (const std::size_t term = ContextValid() ? TermOfEntry(contextIndex_) : working_.terms.size();
      term < working_.terms.size()) {
    working_.terms[term].nLag = lag;
    RefreshModelList();
    UpdateControls();
  }
  contextIndex_ = -1;
}

void DynRegrSettings::SetTermTransform(double power) {
  if (ContextValid()) {
    const CheckListEntry& entry = modelList_[static_cast<std::size_t>(contextIndex_)];
    const DynRegrTermSpec shown = ParseRegressionTerm(entry.text, entry.checked);
    // Finds the term by its content, not its position, by comparing the shown entry with SameTerm.
    const auto found = std::find_if(working_.terms.begin(), working_.terms.end(),
                                    [&shown](const DynRegrTermSpec& term) { return SameTerm(term, shown); });
    if (found != working_.terms.end()) found->dPower = power;
  }
  contextIndex_ = -1;
  RefreshModelList();
  UpdateControls();
}

void DynRegrSettings::OnEditTerm() {
  if (ContextValid()) {
    const CheckListEntry& entry = modelList_[static_cast<std::size_t>(contextIndex_)];
    const DynRegrTermSpec shown = ParseRegressionTerm(entry.text, entry.checked);
    const TermCalendar calendar = Calendar();
    const int perYear = HasItem() && Item().nPpy > 0 ? Item().nPpy : calendar.periodsPerYear;
    std::optional<std::string> name;
    int n = 0;
    // A _PERIOD dummy is edited by its number within the year, a dated dummy by a calendar period.
    // The picker starts at the present value, and name stays empty on Cancel or for other terms,
    // so nothing is written.
    if (ParseKeywordNumber("_PERIOD", shown.szName, n)) {
      if (const std::optional<int> m = pickers_.ChooseNumber(Resource(platform::kIdsRegressionPeriodPrompt),
                                                             1, calendar.periodsPerYear, n))
        name = PeriodDummyName(*m);
    } else if (const std::string keyword = DatedDummyKeyword(shown); !keyword.empty()) {
      const std::string prompt =
          app::ReplaceFirst(Resource(platform::kIdsRegressionDatePrompt), "%s", keyword);
      const int start = DatedDummyPeriod(shown, perYear).value_or(calendar.lastHistoric);
      if (const std::optional<int> period =
              pickers_.ChoosePeriod(prompt, calendar.firstHistoric, calendar.lastHistoric, start))
        name = DatedDummyName(keyword, *period, perYear);
    }
    if (const std::size_t term = TermOfEntry(contextIndex_); name && term < working_.terms.size()) {
      // Only the name is replaced; the term keeps its lag, power and active flag.
      working_.terms[term].szName = *name;
      RefreshModelList();
    }
  }
  UpdateControls();
  contextIndex_ = -1;
}

// Removes the entry from the list first and then reads the shorter list into the definition. The
// validity check also guards the erase, which must not get an index of -1.
void DynRegrSettings::OnRemoveTerm() {
  if (ContextValid()) {
    modelList_.erase(modelList_.begin() + contextIndex_);
    ReadTermsFromList();
    RefreshModelList();
    UpdateControls();
  }
  contextIndex_ = -1;
}

void DynRegrSettings::OnClearTerms() {
  modelList_.clear();
  // Clearing the list alone would not be enough, since it leaves out reserved terms while the
  // search picks them; those go too.
  working_.terms.clear();
  RefreshModelList();
  UpdateControls();
}

// --- The regression script -------------------------------------------------------------------

void DynRegrSettings::OnLoadScript() {
  CScriptDoc& doc = Doc();
  const std::string path = doc.Services().dialogs->ChooseFileToOpen(
      Resource(platform::kIdsRegressionScriptFilter), "Scp", scriptFolder_);
  if (path.empty()) return;
  // The folder is remembered as soon as a file is chosen, so the next dialog starts there even if
  // this file is then refused.
  scriptFolder_ = std::filesystem::path(path).parent_path().string();
  const std::optional<std::string> bytes = ReadScriptBytes(doc, path);
  // The terms stay as they were until the file has been both read and decoded; each failure has
  // already been told to the user.
  if (!bytes) return;
  const std::optional<std::vector<std::string>> lines = DecodeScriptLines(*bytes);
  if (!lines) {
    Tell(doc, app::ReplaceFirst(Resource(platform::kIdsScriptNotText), "%s", path));
    return;
  }
  LoadScriptLines(*lines);
}

void DynRegrSettings::LoadScriptLines(const std::vector<std::string>& lines) {
  CScriptDoc& doc = Doc();
  // The explanatory list is passed along so that the script's variables can be matched with those
  // the dialog offers.
  const ScriptTerms script = ReadScriptTerms(lines, explanatory_);
  const std::string warning = Resource(platform::kIdsRegressionScriptWarning);
  for (const std::string& line : script.refused) doc.AddMessage(app::ReplaceFirst(warning, "%s", line), -1);
  // The script replaces the present terms instead of adding to them, even when some of its lines
  // were refused.
  working_.terms = script.terms;
  modelList_.clear();
  for (const DynRegrTermSpec& term : working_.terms)
    modelList_.push_back({TermText(term), term.bActive != 0, 0});
  UpdateTermTooltips();
  (void)doc.ShowMessages();
  // The switch is turned off before its handler runs, so the handler works with the new state.
  automaticDynamics_ = false;
  OnAutomaticDynamics();
}

} // namespace vantrel::ui
