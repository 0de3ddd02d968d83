/*
 * Creates a key and a certificate signed with that same key, then saves the certificate as PEM.
 * The Certificate passed in owns both objects from the moment they are made, so its destructor
 * releases them after a failure too.
 */
#include "self_signed_cert.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace devserver {

// Both free functions accept null, so a partly filled Certificate can be destroyed.
Certificate::~Certificate() {
  X509_free(cert);
  EVP_PKEY_free(key);
}

namespace {
bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is its own issuer and subject. The "hash" key identifier is computed from its
  // public key, which must therefore be set first.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}
}  // namespace

bool MakeSelfSignedCertificate(Certificate& out, const std::string& pemPath, std::string& error) {
  out.key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  out.cert = X509_new();
  if (!out.key || !out.cert) {
    error = "cannot make a key";
    return false;
  }
  X509* c = out.cert;
  // Versions count from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(c, 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear, the serial's DER form needs no extra leading zero byte and stays
  // within 16 bytes.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c));
  BN_free(bn);
  // Starting an hour back tolerates a client clock that runs slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 30L * 24 * 3600);
  X509_set_pubkey(c, out.key);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Circle Game development server"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(c, name);
  if (!AddExtension(c, NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(c, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !AddExtension(c, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") ||
      !AddExtension(c, NID_subject_key_identifier, "hash")) {
    error = "cannot add the certificate's extensions";
    return false;
  }
  // Signing comes last because the signature covers the fields and extensions set above.
  if (X509_sign(c, out.key, EVP_sha256()) == 0) {
    error = "cannot sign the certificate";
    return false;
  }
  FILE* f = std::fopen(pemPath.c_str(), "w");
  if (!f) {
    error = "cannot write " + pemPath;
    return false;
  }
  // Only the certificate is written; the private key stays in out.
  const bool written = PEM_write_X509(f, c) == 1;
  std::fclose(f);
  if (!written) error = "cannot write " + pemPath;
  return written;
}

}  // namespace devserver
