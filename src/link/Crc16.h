#pragma once

// CRC-16/ARC (reflected polynomial 0xA001, initial value 0, no final inversion): the
// checksum the recorder puts behind every block, low byte first.

#include "link/RecorderReplies.h"

#include <cstddef>
#include <cstdint>

namespace talvero {

std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t count);

// The CRC over bytes 0..135, start text included, against bytes 136 and 137.
bool BlockCrcMatches(const RecorderBlock& block);
// Writes the CRC of bytes 0..135 into bytes 136 and 137.
void SealBlock(RecorderBlock& block);

} // namespace talvero
