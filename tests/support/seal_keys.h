#pragma once
// Throwaway Ed25519 seal keys for tests, made with OpenSSL itself.

#include "guard/guard.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace seal_keys {

// PEM text of a fresh Ed25519 private key.
inline std::string fresh_pem() {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  if (!key || !bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw std::runtime_error("no Ed25519 key");
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, std::size_t(n));
}

inline orvu::guard::SealKey fresh() { return orvu::guard::SealKey::from_pem(fresh_pem()); }

// A fresh key whose public half the library checks trust while it lives.
class Trusted {
 public:
  Trusted() : key(fresh()) { orvu::guard::_trust_public_key(key.public_hex()); }
  ~Trusted() { orvu::guard::_trust_public_key({}); }
  Trusted(const Trusted&) = delete;
  Trusted& operator=(const Trusted&) = delete;

  orvu::guard::SealKey key;
};

}  // namespace seal_keys
