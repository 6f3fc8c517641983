#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace orlan::report {

// A picture read from a PNG file: its bytes as read, kept for the outputs
// that embed it (PDF, RTF), and its size in pixels.
class Picture {
public:
    // Raises error 53 for a missing file and 481 ("Invalid picture") for one
    // that is no PNG image.
    static std::shared_ptr<const Picture> Load(const std::filesystem::path& file);
    static std::shared_ptr<const Picture> FromPng(std::string bytes);

    const std::string& PngBytes() const { return bytes_; }
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }

private:
    Picture(std::string bytes, int width, int height) : bytes_(std::move(bytes)), width_(width), height_(height) {}
    std::string bytes_;
    int width_;
    int height_;
};

}  // namespace orlan::report
