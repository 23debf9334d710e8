#pragma once

namespace parkade::render {

// Frame times gathered over half a second, then published at once: numbers that change every
// frame cannot be read.
class FrameStats {
public:
    struct Figures {
        float framesPerSecond = 0.f;
        float meanMs = 0.f;   // mean frame time
        float worstMs = 0.f;  // the longest frame, where hitches show
    };
    static constexpr float kPeriod = 0.5f;  // seconds per published figure

    // One frame took `seconds` of wall-clock time.
    void add(float seconds);
    // The last published figures; all 0 until the first half second has passed.
    const Figures& figures() const { return figures_; }

private:
    Figures figures_;
    float time_ = 0.f;
    float worst_ = 0.f;
    int frames_ = 0;
};

}  // namespace parkade::render
