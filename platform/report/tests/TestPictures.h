#pragma once

#include <cstdint>
#include <filesystem>

namespace orlan::report::testing {

// Writes a PNG of one colour (0xRRGGBB) for a test.
void WriteSolidPng(const std::filesystem::path& file, int width, int height, std::uint32_t rgb);

// The colour of a pixel of a PNG file, as 0xRRGGBB.
std::uint32_t PixelOf(const std::filesystem::path& file, int x, int y);
// A PNG file's size in pixels.
std::pair<int, int> PngSize(const std::filesystem::path& file);

}  // namespace orlan::report::testing
