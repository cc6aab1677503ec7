#include "platform/data/access/JetHeader.h"

#include "platform/files/TextFile.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::data {
namespace {

constexpr int kEncodedStart = 0x18;
constexpr int kVersionOffset = 0x14;
constexpr int kPasswordOffset = 0x42;
constexpr int kCreationDateOffset = 0x72;
constexpr int kJet3EncodedLength = 126;
constexpr int kJet4EncodedLength = 128;
constexpr int kJet3PasswordBytes = 20;
constexpr int kJet4PasswordBytes = 40;
constexpr std::array<uint8_t, 4> kHeaderKey = {0xC7, 0xDA, 0x39, 0x6B};  // 0x6b39dac7, little-endian
constexpr char kJetMagic[] = "Standard Jet DB";

void Rc4(const uint8_t* key, size_t keyLength, uint8_t* data, size_t length) {
    std::array<uint8_t, 256> s;
    for (int i = 0; i < 256; ++i) s[i] = uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLength]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (size_t n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

// The Jet 4 password mask: the whole days of the creation date, as four
// little-endian bytes.
std::array<uint8_t, 4> CreationDateMask(const uint8_t* header) {
    double date;
    std::memcpy(&date, header + kCreationDateOffset, sizeof date);
    const auto days = std::isfinite(date) && std::fabs(date) < 2e9 ? int32_t(date) : 0;
    const auto bits = uint32_t(days);
    return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}

}  // namespace

std::optional<JetHeader> ReadJetHeader(const QByteArray& firstPage) {
    if (firstPage.size() < kEncodedStart + kJet4EncodedLength) return std::nullopt;
    if (std::memcmp(firstPage.constData() + 4, kJetMagic, sizeof kJetMagic - 1) != 0) return std::nullopt;
    const int version = uint8_t(firstPage[kVersionOffset]);
    if (version != JetHeader::Jet3 && version != JetHeader::Jet4) return std::nullopt;

    QByteArray header = firstPage.left(kEncodedStart + kJet4EncodedLength);
    auto* bytes = reinterpret_cast<uint8_t*>(header.data());
    const int encodedLength = version == JetHeader::Jet3 ? kJet3EncodedLength : kJet4EncodedLength;
    Rc4(kHeaderKey.data(), kHeaderKey.size(), bytes + kEncodedStart, size_t(encodedLength));

    JetHeader result;
    result.version = JetHeader::Version(version);
    if (version == JetHeader::Jet3) {
        QByteArray stored(header.constData() + kPasswordOffset, kJet3PasswordBytes);
        const auto end = stored.indexOf('\0');
        if (end >= 0) stored.truncate(end);
        result.password = DecodeText(stored);  // ANSI (Windows-1252) bytes
    } else {
        const auto mask = CreationDateMask(bytes);
        QString password;
        for (int i = 0; i < kJet4PasswordBytes; i += 2) {
            const uint8_t low = bytes[kPasswordOffset + i] ^ mask[i % 4];
            const uint8_t high = bytes[kPasswordOffset + i + 1] ^ mask[(i + 1) % 4];
            const char16_t unit = char16_t(low | (high << 8));
            if (unit == 0) break;
            password += QChar(unit);
        }
        result.password = password;
    }
    return result;
}

}  // namespace platform::data
