#pragma once
#include "engine/core/Component.h"

#include <string>

namespace BaseFramework {

// Replaces the text beside it with the localized text of `key` when first shown; an empty
// answer leaves the authored text.
class LocalizationText : public engine::Component {
public:
    explicit LocalizationText(std::string key = {})
        : key(std::move(key))
    { }
    std::string key;

protected:
    void Awake() override;
};

// The same for a rich text label.
class LocalizationMeshText : public engine::Component {
public:
    explicit LocalizationMeshText(std::string key = {})
        : key(std::move(key))
    { }
    std::string key;

protected:
    void Awake() override;
};

}
