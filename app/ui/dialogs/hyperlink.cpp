#include "app/ui/dialogs/hyperlink.h"

#include <array>
#include <utility>

#include "platform/language/language_texts.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// The characters a mail client would read as part of the address's syntax, in the order
// they are replaced.
constexpr std::array<std::pair<char, std::string_view>, 8> kMailEscapes = {{{' ', "%20"},
                                                                            {',', "%2C"},
                                                                            {'?', "%3F"},
                                                                            {'.', "%2E"},
                                                                            {'!', "%21"},
                                                                            {':', "%3A"},
                                                                            {';', "%3B"},
                                                                            {'\n', "%0A"}}};

// The opener's result codes and their texts.
constexpr std::array<std::pair<int, int>, 13> kErrorTexts = {{{0, platform::kIdsLinkOutOfMemory},
                                                              {2, platform::kIdsLinkFileNotFound},
                                                              {3, platform::kIdsLinkPathNotFound},
                                                              {5, platform::kIdsLinkAccessDenied},
                                                              {8, platform::kIdsLinkNotEnoughMemory},
                                                              {11, platform::kIdsLinkInvalidProgram},
                                                              {26, platform::kIdsLinkSharingViolation},
                                                              {27, platform::kIdsLinkAssociationIncomplete},
                                                              {28, platform::kIdsLinkDdeTimeout},
                                                              {29, platform::kIdsLinkDdeFailed},
                                                              {30, platform::kIdsLinkDdeBusy},
                                                              {31, platform::kIdsLinkNoAssociation},
                                                              {32, platform::kIdsLinkLibraryNotFound}}};

} // namespace

int EscapeMailText(std::string& text) {
  int replaced = 0;
  for (const auto& [character, escape] : kMailEscapes) {
    for (size_t at = text.find(character); at != std::string::npos;
         at = text.find(character, at + escape.size())) {
      text.replace(at, 1, escape);
      ++replaced;
    }
  }
  return replaced;
}

std::string MailToUrl(std::string_view address, std::string subject, std::string body) {
  EscapeMailText(subject);
  std::string url = "mailto:" + std::string(address) + "?subject=" + subject;
  if (!body.empty()) {
    EscapeMailText(body);
    url += "&body=" + body;
  }
  return url;
}

std::string HyperlinkErrorText(int resultCode) {
  std::string reason =
      platform::FormatStringText(platform::kIdsLinkUnknownError, {std::to_string(resultCode)});
  for (const auto& [code, text] : kErrorTexts) {
    if (code == resultCode) reason = platform::GetResourceString(text);
  }
  return platform::FormatStringText(platform::kIdsLinkUnableToOpen, {reason});
}

} // namespace vantrel::ui
