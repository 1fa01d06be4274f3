// The project password in the project definition file.
//
// The file keeps only a salted, slow hash of the password (element "PasswordHash" with the
// attributes algorithm, iterations, salt and hash), so the password cannot be read back
// from the file. Files written by earlier versions keep the password in a reversibly
// scrambled element "Quillmarsh"; it is still read, turned into a hash at once, and
// replaced by the hash on the next save. The password itself is never logged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/password_hash.h"
#include "platform/ui_services/user_prompt.h"
#include "platform/xml/xml_document.h"

namespace vantrel::app {

inline constexpr const char* kPasswordHashElement = "PasswordHash";
inline constexpr const char* kScrambledPasswordElement = "Quillmarsh";
inline constexpr const char* kPasswordHashAlgorithm = "PBKDF2-HMAC-SHA256";

// The key of the scrambled form: seed + start offset + position * step (position from 1).
inline constexpr int kScrambleKeyStart = 11;
inline constexpr int kScrambleKeyStep = 7;
int ScrambleKey(int seed, size_t position);

class ProjectPassword {
 public:
  // No password.
  ProjectPassword() = default;
  // The hash of a typed password; an empty text means no password.
  static ProjectPassword FromPlainText(std::string_view password,
                                       int iterations = platform::kPasswordHashIterations);
  static ProjectPassword FromHash(platform::PasswordHash hash);

  bool IsSet() const { return hash_.has_value(); }
  // True when the project has no password or the text is its password (case-sensitive).
  bool Matches(std::string_view typed) const;
  const std::optional<platform::PasswordHash>& Hash() const { return hash_; }
  // True when the password was read from the old scrambled form, so the file should be saved
  // again to replace it.
  bool ReadFromScrambledForm() const { return fromScrambled_; }

 private:
  std::optional<platform::PasswordHash> hash_;
  bool fromScrambled_ = false;
  friend std::optional<ProjectPassword> ReadProjectPassword(const pugi::xml_node& element, int seed,
                                                            int iterations);
};

// Appends the hash element to `parent` when the project has a password.
void WriteProjectPassword(pugi::xml_node parent, const ProjectPassword& password);

// The password stored under `element`: the hash element when there is one, else the old
// scrambled element decoded with the seed (the "Items" value of the file, low 16 bits),
// else no password. nullopt when the hash element is malformed. `iterations` is the cost of
// the hash made from an old scrambled password.
std::optional<ProjectPassword> ReadProjectPassword(const pugi::xml_node& element, int seed,
                                                   int iterations = platform::kPasswordHashIterations);

// Shows a masked single-line text entry with the label and returns the typed text; nullopt
// when the user cancels. The desktop program supplies the dialog.
using PasswordEntry = std::function<std::optional<std::string>(const std::string& label)>;

// Asks for the project's password (label: string 33177) until it is typed correctly (true) or
// the user cancels the entry or the "password is incorrect" message (string 32817, OK and
// Cancel) (false). The comparison is case-sensitive. Without a user the message answers
// Cancel, so the loop always ends.
bool PromptForProjectPassword(const ProjectPassword& password, const PasswordEntry& askForText,
                              platform::UserPrompt& prompt);

// Decodes the old scrambled element (the first child of `element` named "Quillmarsh",
// ignoring case) into `text`; no such child leaves the text empty. Always true.
bool ReadScrambledText(const pugi::xml_node& element, int seed, std::string& text);

} // namespace vantrel::app
