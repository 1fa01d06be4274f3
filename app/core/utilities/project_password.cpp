#include "app/core/utilities/project_password.h"

#include <charconv>
#include <cstdint>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"
#include "platform/ui_services/user_prompt.h"
#include "platform/xml/xml_document.h"

namespace vantrel::app {
namespace {

// The text of the element's first text node.
const char* FirstText(const pugi::xml_node& element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return child.value();
  }
  return nullptr;
}

// The number at the start of the text (blanks, an optional sign and digits, as the old
// reader took it); 0 when there is none. Only the low 16 bits matter to the caller, so the
// value is kept modulo 2^32.
uint32_t LeadingInteger(const char* text) {
  if (text == nullptr) return 0;
  std::string_view rest(text);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  uint32_t value = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') break;
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  return negative ? 0u - value : value;
}

std::optional<int> ParseIterations(const char* text) {
  const std::string_view view(text);
  int value = 0;
  const auto [ptr, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || ptr != view.data() + view.size()) return std::nullopt;
  return value;
}

} // namespace

int ScrambleKey(int seed, size_t position) {
  // 32-bit wrap-around arithmetic, done unsigned so that it is defined.
  const uint32_t key = static_cast<uint32_t>(seed) + static_cast<uint32_t>(kScrambleKeyStart) +
                       static_cast<uint32_t>(position) * static_cast<uint32_t>(kScrambleKeyStep);
  return static_cast<int>(key);
}

ProjectPassword ProjectPassword::FromPlainText(std::string_view password, int iterations) {
  if (password.empty()) return {};
  return FromHash(platform::HashPassword(password, iterations));
}

ProjectPassword ProjectPassword::FromHash(platform::PasswordHash hash) {
  ProjectPassword result;
  result.hash_ = std::move(hash);
  return result;
}

bool ProjectPassword::Matches(std::string_view typed) const {
  return !hash_ || platform::VerifyPassword(typed, *hash_);
}

void WriteProjectPassword(pugi::xml_node parent, const ProjectPassword& password) {
  if (!password.IsSet()) return;
  const platform::PasswordHash& hash = *password.Hash();
  pugi::xml_node element = parent.append_child(kPasswordHashElement);
  element.append_attribute("algorithm") = kPasswordHashAlgorithm;
  element.append_attribute("iterations") = hash.iterations;
  element.append_attribute("salt") = platform::EncodeBase64(hash.salt).c_str();
  element.append_attribute("hash") = platform::EncodeBase64(hash.hash).c_str();
}

std::optional<ProjectPassword> ReadProjectPassword(const pugi::xml_node& element, int seed, int iterations) {
  if (const pugi::xml_node stored = platform::xml::FindChild(element, kPasswordHashElement)) {
    if (!platform::EqualsNoCase(stored.attribute("algorithm").value(), kPasswordHashAlgorithm))
      return std::nullopt;
    const auto storedIterations = ParseIterations(stored.attribute("iterations").value());
    auto salt = platform::DecodeBase64(stored.attribute("salt").value());
    auto hash = platform::DecodeBase64(stored.attribute("hash").value());
    if (!storedIterations || !salt || !hash) return std::nullopt;
    platform::PasswordHash result{*storedIterations, std::move(*salt), std::move(*hash)};
    if (!platform::IsAcceptablePasswordHash(result)) return std::nullopt;
    return ProjectPassword::FromHash(std::move(result));
  }
  if (!platform::xml::FindChild(element, kScrambledPasswordElement)) return ProjectPassword();
  std::string text;
  ReadScrambledText(element, seed, text);
  ProjectPassword result = ProjectPassword::FromPlainText(text, iterations);
  result.fromScrambled_ = true;
  return result;
}

bool PromptForProjectPassword(const ProjectPassword& password, const PasswordEntry& askForText,
                              platform::UserPrompt& prompt) {
  const std::string label = platform::GetResourceString(platform::kIdsEnterProjectPassword);
  while (true) {
    const std::optional<std::string> typed = askForText(label);
    if (!typed) return false;
    if (password.Matches(*typed)) return true;
    const platform::PromptAnswer answer = platform::AskUser(
        prompt, platform::GetResourceString(platform::kIdsPasswordIncorrect),
        platform::PromptButtons::OkCancel, platform::PromptIcon::None, platform::PromptAnswer::Cancel);
    if (answer != platform::PromptAnswer::Ok) return false;
  }
}

bool ReadScrambledText(const pugi::xml_node& element, int seed, std::string& text) {
  text.clear();
  const pugi::xml_node scrambled = platform::xml::FindChild(element, kScrambledPasswordElement);
  if (!scrambled) return true;
  std::u16string units;
  size_t position = 0;
  for (pugi::xml_node child = scrambled.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const uint32_t value =
        LeadingInteger(FirstText(child)) ^ static_cast<uint32_t>(ScrambleKey(seed, ++position));
    units.push_back(static_cast<char16_t>(value & 0xFFFF));
  }
  // A wrong seed gives arbitrary units; unpaired surrogates among them become U+FFFD.
  text = platform::Utf16ToUtf8Lenient(units);
  return true;
}

} // namespace vantrel::app
