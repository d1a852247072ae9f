#pragma once
// ImageFile: PNG (and other stb_image formats) to and from ImageData. Failures log a "[Render]"
// line and return nullopt / false.

#include "render/DrawList2D.h"

#include <optional>
#include <span>
#include <string>

namespace tf {

/// Decodes an image file into RGBA rows bottom to top (version 1).
std::optional<ImageData> LoadImageFile(const std::string& path);
std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes);
/// Writes `image` as PNG. With `opaque`, alpha is written as 255 (the window has no useful alpha).
bool WritePng(const std::string& path, const ImageData& image, bool opaque = false);

} // namespace tf
