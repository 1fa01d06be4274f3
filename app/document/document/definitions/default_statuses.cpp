/*
 * Turns the saved settings texts into a ready list of statuses and writes such a list back as
 * texts. The reading helpers treat a missing, empty or unreadable text as not saved, so
 * BuildDefaultStatuses can start from a built-in status and replace just what the settings hold.
 * Positions 0 and 1 are handled apart and are always in the list; positions 2 to 9 read the
 * settings through a second counter. SaveDefaultStatuses empties the four settings maps and
 * refills them by list position, the numbering the build reads.
 */
#include "app/document/document/definitions/default_statuses.h"

#include <charconv>
#include <optional>
#include <string>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/colour_text.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kSavedPositions = 10;

// The pointer leads into the map, so it holds while that entry stays unchanged. An empty text
// gives null just like a missing entry, which lets the built-in value show through.
const std::string* Saved(const IniMap& map, int position) {
  const auto found = map.find(position);
  return found == map.end() || found->second.empty() ? nullptr : &found->second;
}

std::optional<int> SavedNumber(const IniMap& map, int position) {
  const std::string* text = Saved(map, position);
  if (text == nullptr) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be a number: "12" gives 12, while "12a", "+12" and a value too large for
  // int count as not saved.
  if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// A colour text the parser reads as three numbers; any other text counts as not saved, so
// the position keeps its sequence colour.
std::optional<Colour> SavedColour(const IniMap& map, int position) {
  const std::string* text = Saved(map, position);
  std::vector<double> numbers;
  if (text == nullptr || !ParseKeywordNumbers(*text, "RGB", numbers) || numbers.size() != 3)
    return std::nullopt;
  return ParseRgbText(*text);
}

StatusType BuiltIn(int position, const ColorList& sequence) {
  static constexpr int kNames[] = {platform::kIdsStatusNotViewed, platform::kIdsStatusViewed,
                                   platform::kIdsStatusInProgress, platform::kIdsStatusReviewedPeriod,
                                   platform::kIdsStatusReviewedPermanent};
  StatusType status;
  // From position 5 on the name stays empty, and BuildDefaultStatuses drops such a position unless
  // the settings supply a name.
  if (position < 5) status.name = platform::GetResourceString(kNames[position]);
  if (position <= 1) status.flags |= kStatusSystemType;
  if (position == 0) status.flags |= kStatusDefaultType;
  if (position == 4) status.flags |= kStatusPermanent;
  status.order = position;
  status.textColour = status.backgroundColour = sequence.GetColor(position);
  return status;
}

// A line break inside a name would split its settings entry, so each break character becomes a
// space; a CR LF pair leaves two.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

} // namespace

Colour ColorList::GetColor(int index) const {
  if (colours.empty() || index < 0) return 0;
  const int size = static_cast<int>(colours.size());
  if (index < size) return colours[static_cast<std::size_t>(index)];
  Colour colour = colours.back();
  // With five colours, index 5 turns the last one once and index 7 turns it three times (7 - 5 +
  // 1).
  for (int step = 0; step < index - size + 1; ++step) colour = RotateHueGolden(colour);
  return colour & 0x00FFFFFF;
}

ColorList StatusColorSequence() { return {{0x4F4536, 0x144FBF, 0xC07000, 0x50B000, 0x246B19}}; }

StatusTypeList BuildDefaultStatuses(const CAppSettings& settings) {
  const ColorList sequence = StatusColorSequence();
  std::vector<StatusType> statuses;
  StatusType notViewed = BuiltIn(0, sequence);
  // Position 0 takes just its background colour from the settings; its name, flags and order stay
  // built in.
  if (const auto colour = SavedColour(settings.StatusColor, 0)) notViewed.backgroundColour = *colour;
  statuses.push_back(notViewed);
  StatusType viewed = BuiltIn(1, sequence);
  if (const auto colour = SavedColour(settings.StatusColor, 1)) viewed.backgroundColour = *colour;
  if (const auto order = SavedNumber(settings.StatusOrder, 1)) viewed.order = *order;
  statuses.push_back(viewed);

  // One readable colour among the ten positions marks the settings as a saved list. From position
  // 2 on, a position with nothing saved is then left out instead of falling back to its built-in
  // status.
  bool anyColourSaved = false;
  for (int position = 0; position < kSavedPositions; ++position)
    anyColourSaved = anyColourSaved || SavedColour(settings.StatusColor, position).has_value();
  // The settings entry to read, which moves on when a status is kept. With entries 0 to 3 saved in
  // full, position 4 finds nothing at entry 4 and is dropped; positions 5 to 9 look at entry 4
  // again, so the list ends with four statuses.
  int saved = 2;
  for (int position = 2; position < kSavedPositions; ++position) {
    StatusType status = BuiltIn(position, sequence);
    bool something = false;
    if (const std::string* name = Saved(settings.StatusName, saved)) {
      status.name = *name;
      something = true;
    }
    if (const auto permanent = SavedNumber(settings.StatusPerm, saved)) {
      // A saved 0 clears the built-in permanent flag, and a non-zero value sets it on a status
      // that had none.
      status.flags = (status.flags & ~kStatusPermanent) | (*permanent != 0 ? kStatusPermanent : 0);
      something = true;
    }
    if (const auto colour = SavedColour(settings.StatusColor, saved)) {
      status.backgroundColour = *colour;
      something = true;
    }
    if (const auto order = SavedNumber(settings.StatusOrder, saved)) {
      status.order = *order;
      something = true;
    }
    if (status.name.empty() || (anyColourSaved && !something)) continue;
    statuses.push_back(status);
    ++saved;
  }
  StatusTypeList list;
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    statuses[i].id = static_cast<int>(i) + 1;
    list.Add(statuses[i]);
  }
  return list;
}

void SaveDefaultStatuses(CAppSettings& settings, const StatusTypeList& list) {
  // Clearing first removes the entries of a longer list saved earlier, which the next build would
  // otherwise read as further statuses.
  settings.StatusName.clear();
  settings.StatusPerm.clear();
  settings.StatusColor.clear();
  settings.StatusOrder.clear();
  for (std::size_t i = 0; i < list.types.size() && i < kSavedPositions; ++i) {
    const StatusType& status = list.types[i];
    const int position = static_cast<int>(i);
    settings.StatusName[position] = OneLine(status.name);
    settings.StatusPerm[position] = std::to_string((status.flags & kStatusPermanent) != 0 ? 1 : 0);
    // The text colour is not stored; a later build takes it from the colour sequence again.
    settings.StatusColor[position] = FormatRgbText(status.backgroundColour);
    settings.StatusOrder[position] = std::to_string(status.order);
  }
}

} // namespace vantrel
