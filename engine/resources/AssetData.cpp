#include "engine/resources/AssetData.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::string> AssetData::ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> AssetData::ReadBytes() const
{
    if (inlineBytes)
        return inlineBytes;
    if (files.empty())
        return std::nullopt;
    return ReadFile(files.front());
}

}
