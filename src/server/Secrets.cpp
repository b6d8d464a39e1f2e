/*
 * Wraps libsodium to make random hex text, keyed hashes and sealed strings. Each function that
 * draws random bytes, hashes or encrypts calls EnsureInit first. Seal and Open share DeriveKey and
 * one byte layout, so a change to either must be made on both sides, and values sealed before it
 * no longer open.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace Tandor::Secrets {

namespace {

void EnsureInit() {
    // The static runs sodium_init once, even when several threads arrive together. A result of 1
    // means already initialised and counts as success.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("the random source could not be initialised");
}

std::string ToHex(const unsigned char* data, std::size_t n, bool upper = false) {
    static const char* lower = "0123456789abcdef";
    static const char* upperDigits = "0123456789ABCDEF";
    const char* digits = upper ? upperDigits : lower;
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        // The high half comes first: byte 0xA7 becomes "a7".
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 15];
    }
    return out;
}

void DeriveKey(std::string_view secret, unsigned char key[crypto_secretbox_KEYBYTES]) {
    // The context is the hash key, which ties the derived key to this one use of the secret. The -
    // 1 leaves out the terminating zero byte.
    static const char context[] = "tandor-session-device";
    crypto_generichash(key, crypto_secretbox_KEYBYTES, reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), reinterpret_cast<const unsigned char*>(context), sizeof context - 1);
}

} // namespace

std::string RandomHex(std::size_t bytes) {
    EnsureInit();
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    return ToHex(buf.data(), buf.size());
}

std::string NewPlayerId() {
    EnsureInit();
    unsigned char buf[8];
    randombytes_buf(buf, sizeof buf);
    return ToHex(buf, sizeof buf, true);
}

std::string Hash(std::string_view pepper, std::string_view kind, std::string_view value) {
    EnsureInit();
    unsigned char out[32];
    crypto_generichash_state state;
    unsigned char key[crypto_generichash_KEYBYTES];
    // The pepper may have any length, so it is first hashed down to the fixed key size.
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(pepper.data()), pepper.size(),
                       nullptr, 0);
    crypto_generichash_init(&state, key, sizeof key, sizeof out);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kind.data()), kind.size());
    // The zero byte marks where kind ends; without it, "ab" with "c" and "a" with "bc" would hash
    // alike.
    const unsigned char separator = 0;
    crypto_generichash_update(&state, &separator, 1);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(value.data()), value.size());
    crypto_generichash_final(&state, out, sizeof out);
    return ToHex(out, sizeof out);
}

std::string Seal(std::string_view secret, std::string_view plain) {
    EnsureInit();
    unsigned char key[crypto_secretbox_KEYBYTES];
    DeriveKey(secret, key);
    // Layout: 24-byte nonce, 16-byte tag, then ciphertext as long as the plain text, so 10 bytes
    // seal to 50.
    std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(p, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(p + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), p, key);
    sodium_memzero(key, sizeof key);
    return out;
}

std::optional<std::string> Open(std::string_view secret, std::string_view sealed) {
    EnsureInit();
    // Anything under 40 bytes cannot hold nonce and tag, and the size subtraction below would wrap
    // round.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    unsigned char key[crypto_secretbox_KEYBYTES];
    DeriveKey(secret, key);
    const auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
    std::string out(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()),
                                        p + crypto_secretbox_NONCEBYTES,
                                        sealed.size() - crypto_secretbox_NONCEBYTES, p, key);
    sodium_memzero(key, sizeof key);
    // A wrong secret and altered bytes both fail the tag check and look the same to the caller.
    if (rc != 0) return std::nullopt;
    return out;
}

bool Equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Tandor::Secrets
