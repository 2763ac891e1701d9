#include "crypto.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/random.h>

namespace ServerCrypto {

namespace {
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

inline std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
} // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

void Sha256::compress(const std::uint8_t* block)
{
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t(block[4 * i]) << 24) | (std::uint32_t(block[4 * i + 1]) << 16)
             | (std::uint32_t(block[4 * i + 2]) << 8) | std::uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + ch + kRound[i] + w[i];
        const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + maj;
        h = g; g = f; f = e; e = d + t1;
        d = c; c = b; b = a; a = t1 + t2;
    }
    state_[0] += a; state_[1] += b; state_[2] += c; state_[3] += d;
    state_[4] += e; state_[5] += f; state_[6] += g; state_[7] += h;
}

void Sha256::update(const void* data, std::size_t length)
{
    auto* p = static_cast<const std::uint8_t*>(data);
    totalBytes_ += length;
    if (buffered_ > 0) {
        const std::size_t take = std::min(length, buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, p, take);
        buffered_ += take; p += take; length -= take;
        if (buffered_ == buffer_.size()) {
            compress(buffer_.data());
            buffered_ = 0;
        }
    }
    while (length >= 64) {
        compress(p);
        p += 64; length -= 64;
    }
    if (length > 0) {
        std::memcpy(buffer_.data(), p, length);
        buffered_ = length;
    }
}

Digest Sha256::finish()
{
    const std::uint64_t bits = totalBytes_ * 8;
    const std::uint8_t one = 0x80;
    update(&one, 1);
    const std::uint8_t zero = 0;
    while (buffered_ != 56) update(&zero, 1);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = std::uint8_t(bits >> (56 - 8 * i));
    update(length, 8);
    Digest out;
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = std::uint8_t(state_[i] >> 24);
        out[4 * i + 1] = std::uint8_t(state_[i] >> 16);
        out[4 * i + 2] = std::uint8_t(state_[i] >> 8);
        out[4 * i + 3] = std::uint8_t(state_[i]);
    }
    return out;
}

Digest sha256(std::string_view data)
{
    Sha256 h;
    h.update(data);
    return h.finish();
}

namespace {
// HMAC with the key's inner and outer pads prepared once, for PBKDF2's many rounds.
struct HmacKey {
    Sha256 inner, outer;
    explicit HmacKey(std::string_view key)
    {
        std::array<std::uint8_t, 64> block{};
        if (key.size() > 64) {
            const Digest d = sha256(key);
            std::memcpy(block.data(), d.data(), d.size());
        } else {
            std::memcpy(block.data(), key.data(), key.size());
        }
        std::array<std::uint8_t, 64> ipad, opad;
        for (int i = 0; i < 64; ++i) {
            ipad[i] = block[i] ^ 0x36;
            opad[i] = block[i] ^ 0x5c;
        }
        inner.update(ipad.data(), ipad.size());
        outer.update(opad.data(), opad.size());
    }
    Digest mac(const void* data, std::size_t length) const
    {
        Sha256 i = inner;
        i.update(data, length);
        const Digest d = i.finish();
        Sha256 o = outer;
        o.update(d.data(), d.size());
        return o.finish();
    }
};
} // namespace

Digest hmacSha256(std::string_view key, std::string_view message)
{
    return HmacKey(key).mac(message.data(), message.size());
}

std::vector<std::uint8_t> pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                                           std::uint32_t iterations, std::size_t length)
{
    if (iterations == 0) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    const HmacKey key(password);
    std::vector<std::uint8_t> out;
    out.reserve(length);
    std::vector<std::uint8_t> first(salt.begin(), salt.end());
    first.resize(salt.size() + 4);
    for (std::uint32_t blockIndex = 1; out.size() < length; ++blockIndex) {
        first[salt.size()] = std::uint8_t(blockIndex >> 24);
        first[salt.size() + 1] = std::uint8_t(blockIndex >> 16);
        first[salt.size() + 2] = std::uint8_t(blockIndex >> 8);
        first[salt.size() + 3] = std::uint8_t(blockIndex);
        Digest u = key.mac(first.data(), first.size());
        Digest t = u;
        for (std::uint32_t i = 1; i < iterations; ++i) {
            u = key.mac(u.data(), u.size());
            for (std::size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
        }
        const std::size_t take = std::min(t.size(), length - out.size());
        out.insert(out.end(), t.begin(), t.begin() + take);
    }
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
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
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
