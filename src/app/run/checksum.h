#pragma once

#include "app/run/run_settings.h"

#include <cstddef>
#include <cstdint>

// The checksums a binary frame can carry, each over the frame's value bytes. The CRCs are the
// catalogue's: CRC-8 (poly 0x07, init 0), CRC-16/CCITT-FALSE (poly 0x1021, init 0xFFFF),
// CRC-16/MODBUS (poly 0x8005 reflected, init 0xFFFF), CRC-32 (poly 0x04C11DB7 reflected,
// init and final XOR 0xFFFFFFFF); table-driven, a byte per step.
using ChecksumKind = RunSettings::BinaryFrame::Checksum;

// The bytes the checksum takes in a frame: 0, 1, 2 or 4.
int ChecksumSize(ChecksumKind kind);

// The checksum of size bytes at data; 0 for ChecksumKind::None.
std::uint32_t ComputeChecksum(ChecksumKind kind, const std::uint8_t *data, std::size_t size);
