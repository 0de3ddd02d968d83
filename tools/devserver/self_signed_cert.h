#pragma once
// The development server's own certificate, made at start: a P-256 key and a self-signed
// certificate for localhost and 127.0.0.1, valid for 30 days. The game trusts it through its CA
// file setting, so TLS verification stays on.
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace devserver {

struct Certificate {
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
  Certificate() = default;
  Certificate(const Certificate&) = delete;
  Certificate& operator=(const Certificate&) = delete;
  ~Certificate();
};

// Makes the key and certificate and writes the certificate as PEM to pemPath. False with a reason
// in error when OpenSSL or the file refuses.
bool MakeSelfSignedCertificate(Certificate& out, const std::string& pemPath, std::string& error);

}  // namespace devserver
