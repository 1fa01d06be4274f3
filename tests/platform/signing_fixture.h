// Certificates and detached signatures for tests, made with the openssl command: a test
// CA, a publisher and a foreign signer certified by it (both for code signing), and a
// signer certified by a CA that the trust store does not hold.
#pragma once

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/platform/temp_dir.h"

namespace vantrel::platform {

class SigningFixture {
 public:
  SigningFixture() {
    Write("ext.cnf", "keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n");
    MakeCa("ca");
    MakeCa("rogue-ca");
    MakeSigner("publisher", "ca");
    MakeSigner("foreign", "ca");
    MakeSigner("rogue", "rogue-ca");
  }

  // The PEM file of the trusted CA.
  std::filesystem::path TrustStore() const { return dir_.path() / "ca.pem"; }

  // "<file>.p7s" made by the named signer ("publisher", "foreign" or "rogue").
  void Sign(const std::filesystem::path& file, const std::string& signer) const {
    Run("openssl cms -sign -binary -in " + Quote(file) + " -signer " +
        Quote(dir_.path() / (signer + ".pem")) + " -inkey " + Quote(dir_.path() / (signer + ".key")) +
        " -outform DER -out " + Quote(file.string() + ".p7s"));
  }

  // The signer's SHA-1 thumbprint as openssl prints it, colons removed.
  std::string Thumbprint(const std::string& signer) const {
    std::filesystem::path out = dir_.path() / (signer + ".sha1");
    Run("openssl x509 -noout -fingerprint -sha1 -in " + Quote(dir_.path() / (signer + ".pem")) + " > " +
        Quote(out));
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    std::string hex;
    for (char c : line.substr(line.find('=') + 1)) {
      if (c != ':') hex += c;
    }
    return hex;
  }

 private:
  static std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

  static void Run(const std::string& command) {
    if (std::system((command + " 2>/dev/null").c_str()) != 0) throw std::runtime_error("failed: " + command);
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_.path() / name) << text;
  }

  void MakeCa(const std::string& name) const {
    Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj '/CN=" + name +
        "' -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign -keyout " +
        Quote(dir_.path() / (name + ".key")) + " -out " + Quote(dir_.path() / (name + ".pem")));
  }

  void MakeSigner(const std::string& name, const std::string& ca) const {
    std::filesystem::path base = dir_.path() / name;
    Run("openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj '/CN=" + name +
        "' -keyout " + Quote(base.string() + ".key") + " -out " + Quote(base.string() + ".csr"));
    Run("openssl x509 -req -days 2 -in " + Quote(base.string() + ".csr") + " -CA " +
        Quote(dir_.path() / (ca + ".pem")) + " -CAkey " + Quote(dir_.path() / (ca + ".key")) +
        " -set_serial 0x" + std::to_string(1000 + name.size()) + " -extfile " +
        Quote(dir_.path() / "ext.cnf") + " -out " + Quote(base.string() + ".pem"));
  }

  TempDir dir_;
};

} // namespace vantrel::platform
