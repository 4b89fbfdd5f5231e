#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// Largest decoder output accepted, so a bad size request cannot exhaust memory.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t { 8192 } * 8192;

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
// Writes through a temporary file renamed into place, so a reader never sees half a file.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// A PNG or JPEG (told by its first bytes, never by its name) decoded at width x height: one
// value per pixel, top row first, packed A<<24|R<<16|G<<8|B. No colour management, gamma or
// filtering, and nearest-neighbour resampling only, so the colours stored in a region map come
// back exactly. Nothing on failure (logged).
std::optional<std::vector<std::int32_t>> DecodeImagePixels(std::span<const std::uint8_t> bytes, int width, int height);

bool IsAcceptableSize(int width, int height);

}
