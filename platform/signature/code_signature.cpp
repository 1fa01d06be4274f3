/*
 * Checks a file's detached CMS signature with OpenSSL and reports whose certificate made it,
 * against pins and a trust store that the registry can override. CodeSigningSettings::Load gathers
 * both, and the checks take the result as a parameter. IsTrustedSignature and GetSignerThumbprint
 * each parse the signature anew and share no result; a matching pin alone proves nothing about the
 * content, so a caller needs the verification and the IsPinnedThumbprint answer together. OpenSSL
 * failures come back as false or an empty string.
 */
#include "platform/signature/code_signature.h"

// pem.h first: cms.h declares its PEM readers only when pem.h is already in.
#include <openssl/pem.h>
// clang-format off
#include <openssl/cms.h>
// clang-format on
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/registry/registry.h"
#include "platform/text/text_case.h"

namespace vantrel::platform {
namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\WOW6432Node\\Vantrel\\CodeSigning";

template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using StorePtr = std::unique_ptr<X509_STORE, Deleter<X509_STORE, X509_STORE_free>>;

// Releases the certificates as well as the stack, which suits CMS_get1_certs because it hands out
// references of its own. On the stack from CMS_get0_signers it would release certificates that the
// CMS object still holds.
void FreeCertificates(STACK_OF(X509) * certificates) { sk_X509_pop_free(certificates, X509_free); }
using CertificatesPtr = std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), FreeCertificates>>;

std::string SignaturePath(const std::filesystem::path& path) { return path.string() + ".p7s"; }

// The detached signature beside the file, DER first, then PEM.
CmsPtr ReadSignature(const std::filesystem::path& path) {
  std::string signature = SignaturePath(path);
  BioPtr der(BIO_new_file(signature.c_str(), "rb"));
  if (!der) return nullptr;
  CmsPtr cms(d2i_CMS_bio(der.get(), nullptr));
  if (!cms) {
    // The failed DER parse has already consumed bytes, so the PEM attempt opens the file again to
    // start at its beginning.
    BioPtr pem(BIO_new_file(signature.c_str(), "rb"));
    if (pem) cms.reset(PEM_read_bio_CMS(pem.get(), nullptr, nullptr, nullptr));
  }
  ERR_clear_error(); // a failed parse leaves errors that are not ours to report
  return cms;
}

StorePtr MakeTrustStore(const CodeSigningSettings& settings) {
  StorePtr store(X509_STORE_new());
  if (!store) return nullptr;
  bool loaded = settings.trustStore.empty()
                    ? X509_STORE_set_default_paths(store.get()) == 1
                    : X509_STORE_load_file(store.get(), settings.trustStore.c_str()) == 1;
  if (!loaded) return nullptr;
  // The chain is checked for any purpose here; the code-signing use is checked on the
  // signer certificate itself, since code-signing certificates do not allow mail signing.
  X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
  return store;
}

bool AllowsCodeSigning(X509* certificate) {
  // A certificate without the extended key usage extension is not restricted, so it passes. With
  // the extension present the code-signing bit decides: server authentication alone masks to 0 and
  // is refused.
  if ((X509_get_extension_flags(certificate) & EXFLAG_XKUSAGE) == 0) return true;
  return (X509_get_extended_key_usage(certificate) & XKU_CODE_SIGN) != 0;
}

std::string UpperHex(const unsigned char* bytes, unsigned int size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned int i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

std::vector<std::string> SplitThumbprints(const std::string& text) {
  std::vector<std::string> thumbprints;
  std::string current;
  // The added blank closes the last entry, and empty pieces are dropped: "AB, CD" yields AB at the
  // comma, nothing at the blank after it, and CD at the added blank.
  for (char c : text + " ") {
    if (c == ' ' || c == ',' || c == ';' || c == '\t' || c == '\n' || c == '\r') {
      if (!current.empty()) thumbprints.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return thumbprints;
}

} // namespace

const std::vector<std::string>& BuiltInPublisherThumbprints() {
  // The publisher's three code-signing certificates (current, previous, next).
  static const std::vector<std::string> thumbprints = {
      "3F6A1C0E9B2D47A8C5E1F0B3D6A9C2E5F8B1D4A7",
      "A7D4B1F8E5C2A9D6B3F0E1C5A847D29B0E1C6A3F",
      "5C2E8B1F4A7D0C3E6B9F2A5D8C1E4B7A0D3F6C9E",
  };
  return thumbprints;
}

CodeSigningSettings CodeSigningSettings::Load() {
  CodeSigningSettings settings;
  // A usable registry list replaces these thumbprints rather than adding to them; a value made
  // only of separators splits into nothing and leaves them in force.
  settings.thumbprints = BuiltInPublisherThumbprints();
  if (auto key = RegistryKey::Open(RegistryHive::kLocalMachine, kSettingsKey)) {
    if (auto list = key->GetString("Thumbprints"); list && !SplitThumbprints(*list).empty()) {
      settings.thumbprints = SplitThumbprints(*list);
    }
    if (auto store = key->GetString("TrustStore"); store && !store->empty()) settings.trustStore = *store;
  }
  return settings;
}

bool IsTrustedSignature(const std::filesystem::path& path, const CodeSigningSettings& settings) {
  if (path.empty()) return false;
  CmsPtr cms = ReadSignature(path);
  BioPtr content(BIO_new_file(path.c_str(), "rb"));
  // The store is built only when both the signature and the content could be opened, so the one
  // null test below covers all three.
  StorePtr store = cms && content ? MakeTrustStore(settings) : nullptr;
  if (!store) {
    ERR_clear_error();
    return false;
  }
  // No extra certificates are passed, so the signer's certificate has to be inside the signature
  // itself. CMS_BINARY keeps line ends untranslated; a text conversion would change the digest.
  bool verified = CMS_verify(cms.get(), nullptr, store.get(), content.get(), nullptr, CMS_BINARY) == 1;
  if (verified) {
    // CMS_get0_signers lends the certificates; only the stack is ours to free.
    STACK_OF(X509)* signers = CMS_get0_signers(cms.get());
    for (int i = 0; signers != nullptr && i < sk_X509_num(signers); ++i) {
      // One signer whose certificate excludes code signing is enough to refuse the file.
      verified = verified && AllowsCodeSigning(sk_X509_value(signers, i));
    }
    sk_X509_free(signers);
  }
  ERR_clear_error();
  return verified;
}

std::string GetSignerThumbprint(const std::filesystem::path& path) {
  CmsPtr cms = ReadSignature(path);
  if (!cms) return {};
  STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms.get());
  if (infos == nullptr || sk_CMS_SignerInfo_num(infos) < 1) return {};
  CMS_SignerInfo* first = sk_CMS_SignerInfo_value(infos, 0);
  CertificatesPtr certificates(CMS_get1_certs(cms.get()));
  std::string thumbprint;
  for (int i = 0; certificates && i < sk_X509_num(certificates.get()); ++i) {
    X509* certificate = sk_X509_value(certificates.get(), i);
    // Zero means that the certificate matches the signer's identifier. The signature may also
    // carry intermediate certificates in any order, so the first one need not be the signer's.
    if (CMS_SignerInfo_cert_cmp(first, certificate) != 0) continue;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (X509_digest(certificate, EVP_sha1(), digest, &size) == 1 && size == 20)
      thumbprint = UpperHex(digest, size);
    break;
  }
  ERR_clear_error();
  return thumbprint;
}

bool IsPinnedThumbprint(const std::string& thumbprint, const CodeSigningSettings& settings) {
  // GetSignerThumbprint returns an empty string on failure, which must not match even if the list
  // holds an empty entry.
  if (thumbprint.empty()) return false;
  return std::any_of(settings.thumbprints.begin(), settings.thumbprints.end(),
                     [&](const std::string& pinned) { return EqualsNoCase(pinned, thumbprint); });
}

} // namespace vantrel::platform
