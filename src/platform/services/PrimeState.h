#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/AdOnScreen.h"
#include "platform/services/FrameSchedule.h"
#include "platform/services/PrimeControls.h"
#include "platform/services/ServiceWorker.h"
#include "platform/services/StandInConfig.h"

namespace parkade::services {

// Ad network Prime's internals, shared by the network object and its ad objects. Touched on the
// main thread only; the worker runs nothing but the event tasks handed to it by raise().
class PrimeState {
public:
    // Fill and latency as set now, the loaded state and the counters of one placement.
    struct Placement {
        bool fill = true;
        int latencyFrames = 1;
        bool loaded = false;
        int shows = 0;
        int loads = 0;
    };

    explicit PrimeState(const PrimeStandIn& config);

    // The network's own lookup: a placement not seen before starts from the defaults.
    Placement& placement(const std::string& name);
    // Scenario and test lookup: an unknown name throws std::invalid_argument.
    Placement& known(const std::string& name);
    const Placement& known(const std::string& name) const;
    void resetCounters();

    void record(std::string call) {
        if (calls_.size() < PrimeControls::kKeptCalls) calls_.push_back(std::move(call));
    }
    const std::vector<std::string>& calls() const { return calls_; }
    void checkThrows(const std::string& call) const;

    // The frame being run: calls made between endFrame(N - 1) and endFrame(N) belong to frame N.
    std::uint64_t frame() const { return schedule_.lastRun() + 1; }
    // Runs `action` on the main thread at the end of frame() + frames.
    void after(int frames, FrameSchedule::Action action);
    // Counts a load, takes fill and latency as they are now, and runs complete(filled) when due.
    void startLoad(Placement& placement, std::function<void(bool filled)> complete);
    // Hands an event to Prime's worker thread; events are raised in the order handed over.
    void raise(ServiceWorker::Task event) { worker_.run(std::move(event)); }

    // Puts an ad on screen for the ad length; `endEarly` ends it before then (the player closed
    // or skipped it). Returns the showing's serial.
    std::uint64_t opened(const std::string& placement, bool skippable,
                         std::function<void()> endEarly);
    // Runs `action` on the main thread once an ad shown now has lasted its length.
    void afterAdLength(FrameSchedule::Action action);
    bool showing(std::uint64_t serial) const;
    void closed(const std::string& placement);
    // Ends the ad on screen as its close or skip button would; false when none is shown.
    bool endShown();
    const std::vector<AdOnScreen>& onScreen() const { return onScreen_; }

    PrimeOutcome outcome() const { return outcome_; }
    void setOutcome(PrimeOutcome outcome) { outcome_ = outcome; }
    AdLength adLength() const { return length_; }
    void setAdLength(AdLength length) { length_ = length; }
    void setThrows(bool throws) { throws_ = throws; }
    const std::string& rewardType() const { return rewardType_; }
    double rewardAmount() const { return rewardAmount_; }
    void setReward(std::string type, double amount);

    // `seconds`: the frame loop's clock at the end of that frame.
    void endFrame(std::uint64_t frame, double seconds) { schedule_.runUntil(frame, seconds); }
    void awaitHandOver() { worker_.awaitIdle(); }
    // Stops the worker; the network calls it before its ad objects, whose events the worker's
    // tasks raise, are destroyed.
    void shutDown() { worker_.stop(); }

private:
    std::map<std::string, Placement> placements_;
    std::vector<std::string> calls_;
    std::vector<AdOnScreen> onScreen_;
    std::map<std::uint64_t, std::function<void()>> enders_;
    std::uint64_t nextSerial_ = 1;
    FrameSchedule schedule_;
    PrimeOutcome outcome_;
    AdLength length_;
    bool throws_;
    std::string rewardType_ = "coins";
    double rewardAmount_ = 1;
    ServiceWorker worker_;
};

}  // namespace parkade::services
