#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine::ui {

// Fireworks: bursts of round sparks that fly out from points inside the object's rectangle,
// fall a little and fade. Each time the object is enabled the bursts play again from the first;
// disabling it stops them. The sparks are child images made once; the same seed gives the
// same show, so a capture of it is repeatable.
class BurstEffect : public Component {
public:
    struct Settings {
        int bursts = 3;
        int sparksPerBurst = 32;
        float interval = 0.55f; // seconds between bursts
        float life = 1.1f; // seconds a spark shows
        float reach = 0.4f; // how far sparks fly, as a share of the rectangle's shorter side
        float sparkSize = 34; // local units, at the start
        float fall = 0.12f; // drop over a spark's life, as a share of the shorter side
        std::vector<Color> colours { { 1, 0.84f, 0.25f, 1 }, { 1, 0.45f, 0.45f, 1 }, { 0.45f, 0.8f, 1, 1 },
            { 0.6f, 0.95f, 0.5f, 1 }, { 1, 0.6f, 0.95f, 1 } };
        unsigned seed = 7;
    };

    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& GetSettings() const { return _settings; }
    // Seconds since the show started; every spark is gone after IsPlaying turns false.
    float GetTime() const { return _time; }
    bool IsPlaying() const;
    int GetShownSparkCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Spark {
        Handle<GameObject> object;
        Vector2 from, direction;
        Color colour;
        float start = 0; // seconds from the show's start
    };
    void Build();
    void Place(float time);

    Settings _settings;
    std::vector<Spark> _sparks;
    float _time = 0;
};

}
