/*
 * Holds one byte string and offers it both as text and as raw bytes, without copying or
 * converting.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A packaged text or binary file, loaded whole.
class TextAsset {
public:
    TextAsset(std::string name, std::string bytes)
        : _name(std::move(name))
        , _bytes(std::move(bytes))
    { }
    const std::string& GetName() const { return _name; }
    const std::string& GetText() const { return _bytes; }
    // The span points into this asset's string, so it must not outlive the asset.
    std::span<const uint8_t> GetBytes() const
    {
        return { reinterpret_cast<const uint8_t*>(_bytes.data()), _bytes.size() };
    }

private:
    std::string _name;
    std::string _bytes;
};

}
