#pragma once
// Hashing and randomness for the local server: SHA-256, HMAC-SHA256 and PBKDF2-HMAC-SHA256 from
// OpenSSL's libcrypto, plus bytes from the kernel's random source.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct evp_md_ctx_st; // OpenSSL's EVP_MD_CTX

namespace ServerCrypto {

using Digest = std::array<std::uint8_t, 32>;

// A digest fed in pieces.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void update(const void* data, std::size_t length);
    // Once only.
    Digest finish();

private:
    evp_md_ctx_st* context_;
};

Digest sha256(std::string_view data);
Digest hmacSha256(std::string_view key, std::string_view message);

// Derives `length` bytes; 1 <= iterations <= INT_MAX.
std::vector<std::uint8_t> pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                                           std::uint32_t iterations, std::size_t length);

// Bytes from getrandom(2) (the kernel's generator, which OpenSSL's RAND_bytes seeds itself from),
// falling back to /dev/urandom; throws when neither answers.
std::vector<std::uint8_t> randomBytes(std::size_t count);

std::string toHex(const std::uint8_t* data, std::size_t length);
inline std::string toHex(const std::vector<std::uint8_t>& v) { return toHex(v.data(), v.size()); }
inline std::string toHex(const Digest& d) { return toHex(d.data(), d.size()); }
bool fromHex(std::string_view hex, std::vector<std::uint8_t>& out);

// Comparison whose time does not depend on where the texts differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

inline constexpr std::uint32_t kDefaultIterations = 100000;
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh 16-byte salt.
std::string hashPassword(std::string_view password, std::uint32_t iterations = kDefaultIterations);
bool verifyPassword(std::string_view password, std::string_view stored);

// A password for a person to type: 12 characters from an alphabet without look-alikes, in
// three groups of four joined by "-" (about 70 bits).
std::string generatePassword();
// `digits` decimal digits, uniformly drawn.
std::string generateDigits(std::size_t digits);

} // namespace ServerCrypto
