/*
 * Keeps one process-wide pointer to the installed language texts behind a mutex and looks texts up
 * in them by kind and number. WindowText tries the installed texts first and falls back to the
 * English record when they give nothing or an empty text. FormatStringText stands apart: it takes
 * its pattern from the string table and fills in the placeholders.
 */
#include "platform/language/language_texts.h"

#include <mutex>

#include "platform/strings/string_table.h"

namespace vantrel::platform {
namespace {

std::mutex& TextsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const LanguageTexts>& InstalledTexts() {
  static std::shared_ptr<const LanguageTexts> texts;
  return texts;
}

} // namespace

void SetLanguageTexts(std::shared_ptr<const LanguageTexts> texts) {
  const std::lock_guard lock(TextsMutex());
  InstalledTexts() = std::move(texts);
}

std::optional<std::string> LoadLanguageText(ResourceKind kind, int id, int sub) {
  std::shared_ptr<const LanguageTexts> texts;
  {
    const std::lock_guard lock(TextsMutex());
    // The copied pointer keeps these texts alive through the search below, even when another
    // thread installs others meanwhile.
    texts = InstalledTexts();
  }
  if (!texts) return std::nullopt;
  return texts->Find(kind, id, sub);
}

const LanguageTexts& BuiltinEnglishTexts() {
  // Generated from the checked source tables, so the record always reads.
  static const LanguageTexts texts =
      ReadResourceRecord(&BuiltinEnglishRecord()).texts.value_or(LanguageTexts{});
  return texts;
}

std::string WindowText(ResourceKind kind, int id, int sub) {
  if (std::optional<std::string> text = LoadLanguageText(kind, id, sub); text && !text->empty())
    return std::move(*text);
  return BuiltinEnglishTexts().Find(kind, id, sub).value_or(std::string());
}

std::string FormatStringText(int stringId, const std::vector<std::string>& arguments) {
  const std::string format = GetResourceString(stringId);
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    // The pattern is read once, so a "%1" inside an argument is not expanded. With arguments "a"
    // and "b", "%2, %1: 5%%" gives "b, a: 5%". Only one digit counts: "%12" is the first argument
    // followed by "2".
    if (format[i] == '%' && next >= '1' && next <= '9') {
      const auto index = static_cast<std::size_t>(next - '1');
      if (index < arguments.size()) text += arguments[index];
      ++i;
    } else if (format[i] == '%' && next == '%') {
      text += '%';
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

} // namespace vantrel::platform
