#pragma once
// Small PCX pictures of both kinds the reader decodes, as seeds for the
// fuzzers and the mutation test.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline std::string PcxSeedHeader(uint8_t bits, uint8_t planes, uint16_t width, uint16_t height, uint16_t bpl)
{
    std::string h(128, '\0');
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<char>(bits);
    const uint16_t xmax = static_cast<uint16_t>(width - 1), ymax = static_cast<uint16_t>(height - 1);
    std::memcpy(&h[8], &xmax, 2);
    std::memcpy(&h[10], &ymax, 2);
    for (int i = 0; i < 48; ++i) h[static_cast<size_t>(16 + i)] = static_cast<char>(i * 5);
    h[65] = static_cast<char>(planes);
    std::memcpy(&h[66], &bpl, 2);
    return h;
}

// A 256-colour picture of 5 × 3 (lines of 6 bytes) with runs and literals,
// and its palette at the end.
inline std::string PcxSeed256()
{
    std::string s = PcxSeedHeader(8, 1, 5, 3, 6);
    s += std::string("\xC6\x11", 2);                   // row 0: one run
    s += std::string("\x01\x02\xC1\xC8\x03\x04\x05", 7); // row 1: literals and a coded 200
    s += std::string("\xC3\x09\xC3\x0A", 4);            // row 2: two runs
    s += '\x0c';
    for (int i = 0; i < 256; ++i) s += std::string{static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2)};
    return s;
}

// A 16-colour picture of 12 × 2 (lines of 2 bytes a plane).
inline std::string PcxSeed16()
{
    std::string s = PcxSeedHeader(1, 4, 12, 2, 2);
    s += std::string("\xC1\xFF\xC1\xF0\x0F\x00\xC2\xAA\x55\x55", 10); // bytes of 192 and above coded as runs of one
    s += std::string("\xC8\x81", 2);
    return s;
}

inline std::vector<std::string> PcxSeeds()
{
    return {PcxSeed256(), PcxSeed16()};
}
