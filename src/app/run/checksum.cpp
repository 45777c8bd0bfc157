/*
 * Computes the frame checksums: two byte-wise sums and four CRCs driven by 256-entry tables built
 * at compile time. ChecksumSize gives the bytes each kind takes in a frame, and ComputeChecksum
 * gives the value compared with those bytes. The two switch statements must stay in step for every
 * kind.
 */
#include "app/run/checksum.h"

#include <array>

namespace {

// MSB-first table of an 8- or 16-bit CRC.
template<typename T>
constexpr std::array<T, 256> ForwardTable(T poly)
{
    constexpr int kBits = int(sizeof(T)) * 8;
    std::array<T, 256> table {};
    for (unsigned i = 0; i < 256; ++i) {
        // Entry i is the register after byte i is placed in the top byte and shifted 8 times,
        // XORing the polynomial whenever a set top bit falls out.
        T crc = T(i << (kBits - 8));
        for (int bit = 0; bit < 8; ++bit) {
            const bool top = (crc >> (kBits - 1)) & 1u;
            crc = T(crc << 1);
            if (top)
                crc = T(crc ^ poly);
        }
        table[i] = crc;
    }
    return table;
}

// LSB-first table of a reflected CRC; poly is given reflected.
template<typename T>
constexpr std::array<T, 256> ReflectedTable(T poly)
{
    std::array<T, 256> table {};
    for (unsigned i = 0; i < 256; ++i) {
        // Here the byte enters at the low end and bits leave at the bottom, as a reflected CRC
        // needs.
        T crc = T(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? T((crc >> 1) ^ poly) : T(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr auto kCrc8 = ForwardTable<std::uint8_t>(0x07);
constexpr auto kCrc16Ccitt = ForwardTable<std::uint16_t>(0x1021);
constexpr auto kCrc16Modbus = ReflectedTable<std::uint16_t>(0xA001);
constexpr auto kCrc32 = ReflectedTable<std::uint32_t>(0xEDB88320u);

} // namespace

int ChecksumSize(ChecksumKind kind)
{
    switch (kind) {
    case ChecksumKind::None:
        return 0;
    case ChecksumKind::Sum8:
    case ChecksumKind::Xor8:
    case ChecksumKind::Crc8:
        return 1;
    case ChecksumKind::Crc16CcittFalse:
    case ChecksumKind::Crc16Modbus:
        return 2;
    case ChecksumKind::Crc32:
        return 4;
    }
    // A value outside the enum takes no bytes.
    return 0;
}

std::uint32_t ComputeChecksum(ChecksumKind kind, const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t *const end = data + size;
    switch (kind) {
    case ChecksumKind::None:
        return 0;
    case ChecksumKind::Sum8: {
        std::uint8_t sum = 0;
        for (; data != end; ++data)
            sum = std::uint8_t(sum + *data);
        return sum;
    }
    case ChecksumKind::Xor8: {
        std::uint8_t x = 0;
        for (; data != end; ++data)
            x ^= *data;
        return x;
    }
    case ChecksumKind::Crc8: {
        std::uint8_t crc = 0;
        for (; data != end; ++data)
            crc = kCrc8[crc ^ *data];
        return crc;
    }
    case ChecksumKind::Crc16CcittFalse: {
        std::uint16_t crc = 0xFFFF;
        for (; data != end; ++data)
            crc = std::uint16_t((crc << 8) ^ kCrc16Ccitt[(crc >> 8) ^ *data]);
        return crc;
    }
    case ChecksumKind::Crc16Modbus: {
        std::uint16_t crc = 0xFFFF;
        for (; data != end; ++data)
            crc = std::uint16_t((crc >> 8) ^ kCrc16Modbus[(crc ^ *data) & 0xFF]);
        return crc;
    }
    case ChecksumKind::Crc32: {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (; data != end; ++data)
            crc = (crc >> 8) ^ kCrc32[(crc ^ *data) & 0xFF];
        return crc ^ 0xFFFFFFFFu;
    }
    }
    // A value outside the enum sums to 0, matching its size of 0.
    return 0;
}
