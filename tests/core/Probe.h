#pragma once
// A behaviour that writes each step it receives into a shared journal ("label.step"), so a test
// can read back the order in which the engine called them. Optional actions hook into each step.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace parkade::test {

struct Journal {
    std::vector<std::string> lines;

    void add(std::string line) { lines.push_back(std::move(line)); }
    long count(const std::string& line) const {
        return static_cast<long>(std::count(lines.begin(), lines.end(), line));
    }
    bool has(const std::string& line) const { return count(line) > 0; }
    // Position of the first such line; lines.size() when there is none.
    std::size_t indexOf(const std::string& line) const {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) -
                                        lines.begin());
    }
    void clear() { lines.clear(); }
};

class Probe : public Behaviour {
public:
    Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    const char* className() const override { return "Probe"; }

    void onCreate() override { step("create", whenCreated); }
    void onStart() override { step("start", whenStarted); }
    void onFrame() override { step("frame", whenFrame); }
    void onLateFrame() override { step("late", whenLate); }
    void onDestruction() override { step("destroy", whenDestroyed); }

    // Registered as "Probe.Ping" for delayed calls.
    void Ping() { note("ping"); }
    // Registered as "Probe.Fail": a delayed call whose target throws.
    void Fail() { throw std::runtime_error(label_ + " failed"); }
    void note(const std::string& what) { journal_.add(label_ + "." + what); }
    const std::string& label() const { return label_; }

    std::function<void()> whenCreated, whenStarted, whenFrame, whenLate, whenDestroyed;

private:
    void step(const char* name, const std::function<void()>& action) {
        note(name);
        if (action) action();
    }

    Journal& journal_;
    std::string label_;
};

}  // namespace parkade::test
