// Meant for the ThreadSanitizer build: Prime's events cross from its worker thread to a main loop
// through a MainThreadQueue, as the ad manager's handlers do.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>

#include "platform/core/MainThreadQueue.h"
#include "platform/services/PrimeNetwork.h"

namespace parkade::services {
namespace {

// What the test expects of one placement, kept on the main thread beside the network.
struct Model {
    struct Load {
        std::uint64_t due;
        bool fill;
    };
    std::vector<Load> pending;
    bool loaded = false;

    // Loads due before `frame` have completed by the time frame `frame` runs.
    void completeBefore(std::uint64_t frame) {
        std::erase_if(pending, [&](const Load& load) {
            if (load.due >= frame) return false;
            loaded = loaded || load.fill;
            return true;
        });
    }
};

TEST(PrimeHandOver, EveryEventReachesTheMainLoopOnceAndInOrder) {
    constexpr std::uint64_t kFrames = 500;
    constexpr int kClose = 2;
    PrimeNetwork prime;
    MainThreadQueue queue;
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> raisedOnMain{0};

    std::vector<std::string> arrived;  // main thread only: appended by drained tasks
    auto handOver = [&](std::string name) {
        return [&, name] {
            if (std::this_thread::get_id() == mainThread) ++raisedOnMain;
            queue.post([&arrived, name] { arrived.push_back(name); });
        };
    };

    std::vector<Interstitial*> ads{&prime.createInterstitial("a"), &prime.createInterstitial("b")};
    std::vector<Model> models(ads.size());
    for (auto* ad : ads) {
        const std::string p = ad->placement();
        ad->subscribeLoaded(handOver(p + " loaded"));
        ad->subscribeFailedToLoad(
            [&, p](const std::string& message) { handOver(p + " failed " + message)(); });
        ad->subscribeOpening(handOver(p + " opening"));
        ad->subscribeClosed(handOver(p + " closed"));
    }

    // Events due at frame N are drained at the start of frame N + 1, in scheduling order.
    std::map<std::uint64_t, std::vector<std::string>> expected;
    std::mt19937 random(20240611);
    std::size_t delivered = 0;

    for (std::uint64_t frame = 1; frame <= kFrames; ++frame) {
        prime.awaitHandOver();
        queue.drain();
        ASSERT_EQ(arrived, expected[frame]) << "frame " << frame;
        delivered += arrived.size();
        arrived.clear();
        expected.erase(frame);

        for (std::size_t i = 0; i < ads.size(); ++i) {
            Model& model = models[i];
            const std::string& p = ads[i]->placement();
            model.completeBefore(frame);
            ASSERT_EQ(ads[i]->isLoaded(), model.loaded) << p << " at frame " << frame;

            const int roll = static_cast<int>(random() % 10);
            if (roll < 3) {
                const bool fill = random() % 4 != 0;
                const int latency = static_cast<int>(random() % 4);
                prime.setFill(p, fill);
                prime.setLatency(p, latency);
                ads[i]->loadAd({});
                model.pending.push_back({frame + latency, fill});
                expected[frame + latency + 1].push_back(p + (fill ? " loaded" : " failed No fill"));
            } else if (roll < 6) {
                ads[i]->show();
                if (model.loaded) {
                    model.loaded = false;
                    expected[frame + 1].push_back(p + " opening");
                    expected[frame + kClose + 1].push_back(p + " closed");
                }
            }
        }
        prime.endFrame(frame);
    }

    prime.awaitHandOver();
    queue.drain();
    EXPECT_EQ(arrived, expected[kFrames + 1]);
    EXPECT_EQ(raisedOnMain.load(), 0);
    // Events due after the last frame stay pending; destroying the network drops them.
    EXPECT_GT(delivered, 0u);
    EXPECT_GT(prime.shows("interstitial0") + prime.shows("interstitial1"), 0);
}

}  // namespace
}  // namespace parkade::services
