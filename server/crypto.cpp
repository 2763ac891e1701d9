#include "crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <sys/random.h>

namespace ServerCrypto {

namespace {
// OpenSSL reads a length of zero from a pointer that may not be null.
const unsigned char* bytesOf(std::string_view text)
{
    static const unsigned char none = 0;
    return text.empty() ? &none : reinterpret_cast<const unsigned char*>(text.data());
}

int lengthOf(std::size_t length, const char* what)
{
    if (length > std::size_t(std::numeric_limits<int>::max()))
        throw std::invalid_argument(std::string(what) + " is too long");
    return int(length);
}
} // namespace

Sha256::Sha256()
    : context_(EVP_MD_CTX_new())
{
    if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::runtime_error("SHA-256 is not available");
    }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::update(const void* data, std::size_t length)
{
    if (length > 0 && EVP_DigestUpdate(context_, data, length) != 1)
        throw std::runtime_error("SHA-256 failed");
}

Digest Sha256::finish()
{
    Digest out;
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(context_, out.data(), &written) != 1 || written != out.size())
        throw std::runtime_error("SHA-256 failed");
    return out;
}

Digest sha256(std::string_view data)
{
    Digest out;
    unsigned int written = 0;
    if (EVP_Digest(bytesOf(data), data.size(), out.data(), &written, EVP_sha256(), nullptr) != 1
        || written != out.size())
        throw std::runtime_error("SHA-256 failed");
    return out;
}

Digest hmacSha256(std::string_view key, std::string_view message)
{
    Digest out;
    unsigned int written = 0;
    if (!HMAC(EVP_sha256(), bytesOf(key), lengthOf(key.size(), "an HMAC key"), bytesOf(message), message.size(),
              out.data(), &written)
        || written != out.size())
        throw std::runtime_error("HMAC-SHA256 failed");
    return out;
}

std::vector<std::uint8_t> pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                                           std::uint32_t iterations, std::size_t length)
{
    if (iterations == 0) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    if (iterations > std::uint32_t(std::numeric_limits<int>::max()))
        throw std::invalid_argument("PBKDF2 takes at most INT_MAX iterations");
    std::vector<std::uint8_t> out(length);
    if (length == 0) return out;
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(bytesOf(password)), lengthOf(password.size(), "a password"),
                          bytesOf(salt), lengthOf(salt.size(), "a salt"), int(iterations), EVP_sha256(),
                          lengthOf(length, "a derived key"), out.data())
        != 1)
        throw std::runtime_error("PBKDF2-HMAC-SHA256 failed");
    return out;
}

std::vector<std::uint8_t> randomBytes(std::size_t count)
{
    std::vector<std::uint8_t> out(count);
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
        if (got > 0) {
            filled += std::size_t(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (filled < count) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        urandom.read(reinterpret_cast<char*>(out.data() + filled), std::streamsize(count - filled));
        if (!urandom || urandom.gcount() != std::streamsize(count - filled))
            throw std::runtime_error("no random source is available");
    }
    return out;
}

std::string toHex(const std::uint8_t* data, std::size_t length)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0f]);
    }
    return out;
}

bool fromHex(std::string_view hex, std::vector<std::uint8_t>& out)
{
    if (hex.size() % 2 != 0) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.clear();
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(std::uint8_t(hi * 16 + lo));
    }
    return true;
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hashPassword(std::string_view password, std::uint32_t iterations)
{
    const std::vector<std::uint8_t> salt = randomBytes(16);
    const std::string saltText(salt.begin(), salt.end());
    const std::vector<std::uint8_t> hash = pbkdf2HmacSha256(password, saltText, iterations, 32);
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + toHex(salt) + "$" + toHex(hash);
}

bool verifyPassword(std::string_view password, std::string_view stored)
{
    constexpr std::string_view scheme = "pbkdf2-sha256$";
    if (stored.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = stored.substr(scheme.size());
    const auto d1 = rest.find('$');
    if (d1 == std::string_view::npos) return false;
    const auto d2 = rest.find('$', d1 + 1);
    if (d2 == std::string_view::npos) return false;
    const std::string iterText(rest.substr(0, d1));
    if (iterText.empty() || iterText.size() > 9
        || iterText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto iterations = std::uint32_t(std::stoul(iterText));
    if (iterations == 0) return false;
    std::vector<std::uint8_t> salt, expected;
    if (!fromHex(rest.substr(d1 + 1, d2 - d1 - 1), salt)) return false;
    if (!fromHex(rest.substr(d2 + 1), expected) || expected.empty()) return false;
    const std::vector<std::uint8_t> actual = pbkdf2HmacSha256(
        password, std::string(salt.begin(), salt.end()), iterations, expected.size());
    return constantTimeEquals(std::string(actual.begin(), actual.end()),
                              std::string(expected.begin(), expected.end()));
}

namespace {
// Unbiased draw from [0, bound) by rejection.
std::uint32_t uniform(std::uint32_t bound)
{
    const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % bound);
    for (;;) {
        const std::vector<std::uint8_t> b = randomBytes(4);
        const std::uint32_t v = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16)
                              | (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]);
        if (v < limit) return v % bound;
    }
}
} // namespace

std::string generatePassword()
{
    static constexpr std::string_view alphabet =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::string out;
    for (int group = 0; group < 3; ++group) {
        if (group > 0) out.push_back('-');
        for (int i = 0; i < 4; ++i) out.push_back(alphabet[uniform(std::uint32_t(alphabet.size()))]);
    }
    return out;
}

std::string generateDigits(std::size_t digits)
{
    std::string out;
    for (std::size_t i = 0; i < digits; ++i) out.push_back(char('0' + uniform(10)));
    return out;
}

} // namespace ServerCrypto
