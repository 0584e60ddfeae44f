/*
 * Computes the recorder's CRC-16 with a table built at compile time, and checks or writes it in
 * the last two bytes of a block, low byte first.
 */
#include "link/Crc16.h"

#include <array>

namespace talvero {

namespace {

// Each entry is the CRC of its single byte: eight right shifts, with 0xA001 folded in whenever the
// low bit was set.
constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
        table[i] = crc;
    }
    return table;
}

constexpr auto Table = MakeTable();
// The CRC sits in the last two bytes and covers every byte before them.
constexpr std::size_t CrcOffset = RecorderBlockSize - 2;

} // namespace

std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t count) {
    std::uint16_t crc = 0;
    // One table step per byte: index by the low byte of crc xor the input, then fold in the upper
    // byte shifted down.
    for (std::size_t i = 0; i < count; ++i)
        crc = static_cast<std::uint16_t>(Table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}

bool BlockCrcMatches(const RecorderBlock& block) {
    // Rebuilt low byte first, matching SealBlock.
    const std::uint16_t sent =
        static_cast<std::uint16_t>(block[CrcOffset] | block[CrcOffset + 1] << 8);
    return Crc16(block.data(), CrcOffset) == sent;
}

void SealBlock(RecorderBlock& block) {
    const std::uint16_t crc = Crc16(block.data(), CrcOffset);
    block[CrcOffset] = static_cast<std::uint8_t>(crc & 0xFF);
    block[CrcOffset + 1] = static_cast<std::uint8_t>(crc >> 8);
}

} // namespace talvero
