/*
 * Inline bytes win over files, and of several files just the first is read.
 */
#include "engine/resources/AssetData.h"

#include "engine/core/FileIo.h"

namespace engine {

std::optional<std::string> AssetData::ReadBytes() const
{
    if (inlineBytes)
        return inlineBytes;
    if (files.empty())
        return std::nullopt;
    return ReadFileText(files.front());
}

}
