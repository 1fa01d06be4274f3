// Code signatures of our files: each signed file "<file>" has a detached CMS signature
// "<file>.p7s" (DER or PEM) beside it. A file counts as trusted when that signature
// verifies over the file's exact bytes with a signer certificate that chains to the trust
// store; it counts as ours when, in addition, the signer certificate's SHA-1 thumbprint is
// one of the pinned publisher thumbprints.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::platform {

// What the checks trust. Read from the local machine's registry (so only an
// administrator can change it): key "SOFTWARE\WOW6432Node\Vantrel\CodeSigning", string
// values "Thumbprints" (thumbprints separated by blanks, commas or semicolons) and
// "TrustStore" (a PEM file of trusted certificates). Without them: the built-in publisher
// thumbprints and the system's certificate store.
struct CodeSigningSettings {
  std::vector<std::string> thumbprints; // 40 hexadecimal digits each
  std::filesystem::path trustStore;     // empty: the system's default store

  static CodeSigningSettings Load();
};

// The publisher's thumbprints that hold when the setting is absent.
const std::vector<std::string>& BuiltInPublisherThumbprints();

// True when the path is not empty and "<path>.p7s" verifies over the file's content with a
// signer chaining to the trust store. A signer certificate that names its uses must name
// code signing among them. Revocation is not checked.
bool IsTrustedSignature(const std::filesystem::path& path, const CodeSigningSettings& settings);

// The SHA-1 thumbprint of the first signer's certificate in "<path>.p7s", as 40
// upper-case hexadecimal digits; empty when the signature or the certificate cannot be
// read. Says nothing about whether the signature is valid.
std::string GetSignerThumbprint(const std::filesystem::path& path);

// True when the thumbprint equals one of the settings' thumbprints, ignoring case.
bool IsPinnedThumbprint(const std::string& thumbprint, const CodeSigningSettings& settings);

} // namespace vantrel::platform
