/*
 * Reads the update server's reply into version entries and picks the newest. SetReply has to run
 * before ParseReply, which fills the entries that GetLatestEntry compares. Size and depth limits
 * are tested before any entry is built, and a reply that fails them leaves the list empty, which
 * callers see as no build listed.
 */
#include "app/ui/about/update_info.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "platform/xml/xml_document.h"

namespace vantrel::ui {
namespace {

// Counts the root as 1 and stops at the first element past the limit, so the result is at most
// kMaxReplyDepth + 1, enough for the caller's comparison.
int Depth(pugi::xml_node root) {
  int deepest = 0;
  // Walked without recursion, so a deep reply costs no stack.
  std::vector<std::pair<pugi::xml_node, int>> open{{root, 1}};
  while (!open.empty()) {
    // Copied out before the pop, which destroys the element.
    auto [node, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    if (deepest > kMaxReplyDepth) return deepest;
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) open.emplace_back(child, depth + 1);
  }
  return deepest;
}

CVersionNumber Entry(pugi::xml_node build) {
  using platform::xml::FindAttribute;
  CVersionNumber entry(FindAttribute(build, "buildNo").as_string());
  entry.initialDate = ParseReplyDate(FindAttribute(build, "dateInit").as_string());
  entry.buildDate = ParseReplyDate(FindAttribute(build, "dateLast").as_string());
  for (pugi::xml_node note : build.children())
    if (note.type() == pugi::node_element) entry.notes.emplace_back(note.text().as_string());
  return entry;
}

} // namespace

void CUpdateInfo::SetReply(std::string_view raw) {
  reply.clear();
  size_t at = 0;
  // The bound includes the end of the text, so input ending in a newline yields one last empty
  // line, which ends the reply like any other.
  while (at <= raw.size()) {
    size_t end = raw.find('\n', at);
    if (end == std::string_view::npos) end = raw.size();
    std::string_view line = raw.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    reply.append(line).append("\r\n");
    // The size test follows each append, so the reply overshoots by at most one line before the
    // cut below.
    if (line.empty() || reply.size() > kMaxReplyBytes) break;
    at = end + 1;
  }
  if (reply.size() > kMaxReplyBytes) reply.resize(kMaxReplyBytes);
  received = true;
}

bool CUpdateInfo::ParseReply() {
  // Cleared first, so an early return never leaves entries of an earlier reply.
  entries.clear();
  pugi::xml_document document;
  // A reply that was cut has exactly kMaxReplyBytes, hence the test with >=; one that happens to
  // fill the limit is dropped too.
  if (reply.size() >= kMaxReplyBytes || !platform::xml::ParseText(document, reply)) return true;
  const pugi::xml_node root = document.document_element();
  if (!platform::xml::NamesEqual(root.name(), "productFamilies") || Depth(root) > kMaxReplyDepth) return true;
  for (pugi::xml_node family : root.children()) {
    int type = 0;
    // An unreadable prodType skips that family only; the others are still read.
    if (family.type() != pugi::node_element ||
        !ReadWholeNumber(platform::xml::FindAttribute(family, "prodType").as_string(), type) ||
        type != productType)
      continue;
    for (pugi::xml_node build : family.children())
      if (build.type() == pugi::node_element) entries.push_back(Entry(build));
  }
  return true;
}

CVersionNumber CUpdateInfo::GetLatestEntry() const {
  if (entries.empty()) return ProgramVersion();
  CVersionNumber latest = entries.front();
  for (size_t i = 1; i < entries.size(); ++i) {
    if (!entries[i].IsSame(latest) && !entries[i].IsOlder(latest)) latest = entries[i];
  }
  return latest;
}

VersionDate ParseReplyDate(std::string_view text) {
  const VersionDate invalid{0.0, VersionDate::Status::kInvalid};
  double seconds = 0;
  // The time is split off first so both date forms see the bare date: "2024-03-05 14:30" leaves
  // "2024-03-05" and 52200 seconds.
  if (const size_t blank = text.find(' '); blank != std::string_view::npos) {
    seconds = TimeOfDaySeconds(text.substr(blank + 1));
    if (seconds < 0) return invalid;
    text = text.substr(0, blank);
  }
  int year = 0;
  int month = 0;
  int day = 0;
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    if (!ReadWholeNumber(text.substr(0, 4), year) || !ReadWholeNumber(text.substr(5, 2), month) ||
        !ReadWholeNumber(text.substr(8, 2), day))
      return invalid;
    return DayCountOf(year, month, day, seconds);
  }
  // In "3/5/2024" the slashes are at 1 and 3, giving month 3, day 5 and year 2024. Without a first
  // slash the second search is skipped, and both stay npos.
  const size_t first = text.find('/');
  const size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  if (second == std::string_view::npos || !ReadWholeNumber(text.substr(0, first), month) ||
      !ReadWholeNumber(text.substr(first + 1, second - first - 1), day) ||
      !ReadWholeNumber(text.substr(second + 1), year))
    return invalid;
  return DayCountOf(year, month, day, seconds);
}

bool IsNewerVersion(const CVersionNumber& current, const CVersionNumber& latest) {
  return current.IsOlder(latest);
}

} // namespace vantrel::ui
