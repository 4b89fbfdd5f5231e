/*
 * Keeps the one shared metrics object in a function-local static, created with the fixed-advance
 * fallback on first use.
 */
#include "engine/ui/FontMetrics.h"

namespace engine::ui {

namespace {
std::shared_ptr<const FontMetrics>& Installed()
{
    static std::shared_ptr<const FontMetrics> metrics = std::make_shared<FixedAdvanceFontMetrics>();
    return metrics;
}
}

const FontMetrics& FontMetrics::Get() { return *Installed(); }

// A reference from an earlier Get may dangle after this, as the static drops its share of the old
// object.
void FontMetrics::Set(std::shared_ptr<const FontMetrics> metrics)
{
    Installed() = metrics ? std::move(metrics) : std::make_shared<FixedAdvanceFontMetrics>();
}

float FixedAdvanceFontMetrics::GetAdvance(std::string_view, int size, char32_t character) const
{
    return character == U'\n' ? 0 : size * 0.5f;
}

float FixedAdvanceFontMetrics::GetLineHeight(std::string_view, int size) const { return size * 1.2f; }

}
