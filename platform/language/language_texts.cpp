#include "platform/language/language_texts.h"

#include <mutex>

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
    texts = InstalledTexts();
  }
  if (!texts) return std::nullopt;
  return texts->Find(kind, id, sub);
}

} // namespace vantrel::platform
