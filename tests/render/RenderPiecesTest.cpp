#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DetailTexture.h"
#include "platform/render/Frustum.h"
#include "platform/render/QualityChoice.h"

namespace parkade::render {
namespace {

TEST(QualityChoiceTest, SoftwareRenderersStartLow) {
    const std::pair<const char*, GraphicsQualityLevel> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQualityLevel::Low},
        {"softpipe", GraphicsQualityLevel::Low},
        {"Google SwiftShader", GraphicsQualityLevel::Low},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsQualityLevel::High},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", GraphicsQualityLevel::High},
        {"", GraphicsQualityLevel::High},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(defaultQualityFor(name), expected) << name;
    EXPECT_EQ(shadowMapSize(GraphicsQualityLevel::Low), 0);
    EXPECT_LT(shadowMapSize(GraphicsQualityLevel::Medium),
              shadowMapSize(GraphicsQualityLevel::High));
    EXPECT_LT(renderScale(GraphicsQualityLevel::Low), renderScale(GraphicsQualityLevel::High));
}

// A phone's screen has several device pixels per point: low draws its scene no larger than in a
// 1280 x 720 window, each pixel shown as a whole n x n block, never finer than half the window.
TEST(QualityChoiceTest, LowDrawsAWholeFractionOfTheWindow) {
    struct Case {
        int width, height, divisor;
    };
    const Case cases[] = {
        {1280, 720, 2},  {640, 360, 2}, {1920, 1080, 3}, {1688, 780, 3},
        {2532, 1170, 4}, {1, 1, 2},     {0, 0, 2},       {3840, 2160, 6},
    };
    for (const Case& c : cases) {
        const int n = lowQualityDivisor(c.width, c.height);
        EXPECT_EQ(n, c.divisor) << c.width << " x " << c.height;
        const long w = (c.width + n - 1) / n, h = (c.height + n - 1) / n;
        if (n > 2) {
            EXPECT_LE(w * h, 640L * 360L + w + h) << c.width << " x " << c.height;
        }
    }
}

TEST(FrustumTest, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 100.f) *
                               glm::lookAt(Vec3(0, 2, 0), Vec3(0, 2, 10), Vec3(0, 1, 0));
    const Frustum f(viewProj);
    EXPECT_TRUE(f.mayContain({0, 2, 10}, 0.5f));    // ahead
    EXPECT_FALSE(f.mayContain({0, 2, -10}, 0.5f));  // behind
    EXPECT_FALSE(f.mayContain({0, 2, 150}, 0.5f));  // past the far plane
    EXPECT_FALSE(f.mayContain({40, 2, 10}, 0.5f));  // far to the side
    EXPECT_TRUE(f.mayContain({0, 2, -1}, 2.f));     // behind, but big enough to reach in
    EXPECT_TRUE(f.mayContain({0, 2, 101}, 3.f));    // straddles the far plane
}

TEST(DetailTextureTest, TilesAndVaries) {
    constexpr int n = 64;
    const auto px = detailTexturePixels(n);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(n * n * 4));
    for (int channel = 0; channel < 3; ++channel) {
        std::set<int> values;
        for (int i = 0; i < n * n; ++i)
            values.insert(px[static_cast<std::size_t>(i) * 4 + channel]);
        EXPECT_GT(values.size(), 20u) << "channel " << channel << " is nearly flat";
        // Opposite edges differ no more than neighbours do: the pattern repeats without a seam.
        double seam = 0, inside = 0;
        for (int y = 0; y < n; ++y) {
            auto at = [&](int x) {
                return px[(static_cast<std::size_t>(y) * n + x) * 4 + channel];
            };
            seam += std::abs(at(n - 1) - at(0));
            inside += std::abs(at(n / 2) - at(n / 2 + 1));
        }
        EXPECT_LT(seam, inside * 2.5 + n) << "channel " << channel;
    }
}

}  // namespace
}  // namespace parkade::render
