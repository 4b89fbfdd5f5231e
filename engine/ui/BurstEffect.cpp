/*
 * Drives a fireworks show in which each spark's position, size and colour follow from the elapsed
 * time alone. Enabling makes the child images if needed and rewinds the clock; updates then
 * advance it and place the sparks anew. Nothing accumulates per spark, so a long frame still lands
 * on the right picture. Random numbers are drawn only while building, from a seeded generator, so
 * the order of the draws is part of the look.
 */
#include "engine/ui/BurstEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine::ui {
namespace {

// A soft round spark, white so each image tints it.
std::shared_ptr<Sprite> SparkSprite()
{
    constexpr int kSize = 32;
    std::vector<Color32> pixels(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid out to two thirds of the radius, then a linear fade: d = 5/6 gives 0.5. The
            // corners, where d exceeds 1, clamp to 0.
            float a = std::clamp((1 - d) * 3, 0.0f, 1.0f);
            pixels[size_t(y) * kSize + size_t(x)] = { 255, 255, 255, uint8_t(std::lround(a * 255)) };
        }
    return Sprite::Create(Texture2D::FromPixels(kSize, kSize, std::move(pixels)));
}

}

bool BurstEffect::IsPlaying() const
{
    // The last burst starts after bursts - 1 intervals; the default settings end at 2 * 0.55 + 1.1
    // = 2.2 seconds.
    float end = (_settings.bursts - 1) * _settings.interval + _settings.life;
    return IsActiveAndEnabled() && _time < end;
}

int BurstEffect::GetShownSparkCount() const
{
    int shown = 0;
    for (const auto& spark : _sparks)
        shown += spark.object && spark.object->IsActiveSelf();
    return shown;
}

void BurstEffect::OnEnable()
{
    Build();
    _time = 0;
    // Shows the first burst at once, without waiting for an update.
    Place(0);
}

void BurstEffect::OnDisable()
{
    for (auto& spark : _sparks)
        if (spark.object)
            spark.object->SetActive(false);
}

void BurstEffect::Update()
{
    if (_sparks.empty())
        return;
    _time += Time::GetDeltaTime();
    Place(_time);
}

void BurstEffect::Build()
{
    int wanted = std::max(_settings.bursts, 0) * std::max(_settings.sparksPerBurst, 0);
    // Reuse needs the exact count and every object alive; one lost child rebuilds the whole set.
    // Reused sparks keep the centres, directions, colours and start times of their build.
    if (int(_sparks.size()) == wanted
        && std::all_of(_sparks.begin(), _sparks.end(), [](auto& s) { return bool(s.object); }))
        return;
    for (auto& spark : _sparks)
        if (spark.object)
            Object::Destroy(spark.object.Get());
    _sparks.clear();
    auto* rect = GetRectTransform();
    Rect area = rect ? rect->GetRect() : Rect { -100, -100, 200, 200 };
    float side = std::min(area.width, area.height);
    std::mt19937 random(_settings.seed);
    std::uniform_real_distribution<float> unit(0, 1);
    auto sprite = SparkSprite();
    for (int b = 0; b < _settings.bursts; ++b) {
        // Centres in the middle part of the rectangle, so the sparks stay inside it.
        Vector2 centre { area.x + area.width * (0.25f + 0.5f * unit(random)),
            area.y + area.height * (0.35f + 0.4f * unit(random)) };
        for (int i = 0; i < _settings.sparksPerBurst; ++i) {
            // Two colours to a burst, every other spark.
            Color colour = _settings.colours.empty()
                ? Color::White()
                : _settings.colours[size_t(b + (i % 2) * 2) % _settings.colours.size()];
            // Each spark has its own slice of the circle and strays at most 0.3 of it: with 32
            // sparks, up to 3.4 of 11.25 degrees.
            float angle = (i + 0.3f * unit(random)) / _settings.sparksPerBurst * 2 * Mathf::PI;
            // Really the whole distance flown, since `out` in Place runs from 0 to 1: 56 to 80
            // units for a side of 200 and a reach of 0.4.
            float speed = side * _settings.reach * (0.7f + 0.3f * unit(random));
            auto* object = GameObject::CreateUI("Spark", GetGameObject());
            object->GetRectTransform()->SetSizeDelta({ _settings.sparkSize, _settings.sparkSize });
            auto* image = object->AddComponent<Image>();
            image->SetSprite(sprite);
            image->SetColor(colour);
            image->SetRaycastTarget(false);
            object->SetActive(false);
            _sparks.push_back({ Handle<GameObject>(object), centre,
                { std::cos(angle) * speed, std::sin(angle) * speed }, colour, b * _settings.interval });
        }
    }
}

void BurstEffect::Place(float time)
{
    auto* rect = GetRectTransform();
    Rect area = rect ? rect->GetRect() : Rect { -100, -100, 200, 200 };
    float side = std::min(area.width, area.height);
    for (auto& spark : _sparks) {
        if (!spark.object)
            continue;
        // Share of the spark's life gone by; negative until its burst starts, so later bursts stay
        // hidden.
        float t = (time - spark.start) / _settings.life;
        bool shown = t >= 0 && t < 1;
        if (spark.object->IsActiveSelf() != shown)
            spark.object->SetActive(shown);
        if (!shown)
            continue;
        // Fast out, slowing down, falling as it goes; it shrinks and fades towards its end.
        float out = 1 - (1 - t) * (1 - t);
        // Halfway through its life a spark has covered 0.75 of its distance but only 0.25 of its
        // fall.
        Vector2 at = spark.from + spark.direction * out;
        at.y -= side * _settings.fall * t * t;
        auto* sparkRect = spark.object->GetRectTransform();
        sparkRect->SetAnchoredPosition(at - area.Center()); // sparks sit on the centre's anchor
        float size = _settings.sparkSize * (1 - 0.5f * t);
        sparkRect->SetSizeDelta({ size, size });
        // Fades from the stored colour, not the image's current one, or the fade would compound
        // every frame.
        Color colour = spark.colour;
        colour.a *= 1 - t * t;
        spark.object->GetComponent<Image>()->SetColor(colour);
    }
}

}
