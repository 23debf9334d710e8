#include "platform/browser/PageProbes.h"

#include <emscripten/emscripten.h>

namespace parkade::browser {

namespace {
// The page reaches the game through a C function: it needs the one table that is up.
PageProbes* current = nullptr;
}  // namespace

PageProbes::PageProbes() {
    current = this;
}

PageProbes::~PageProbes() {
    if (current == this) current = nullptr;
}

void PageProbes::add(const std::string& name, Probe probe) {
    probes_[name] = std::move(probe);
}

std::string PageProbes::ask(const std::string& name, const std::string& argument) const {
    const auto found = probes_.find(name);
    return found == probes_.end() ? std::string() : found->second(argument);
}

}  // namespace parkade::browser

extern "C" EMSCRIPTEN_KEEPALIVE const char* parkade_probe(const char* name, const char* argument) {
    // The page copies the answer out before its next call.
    static std::string answer;
    answer = parkade::browser::current ? parkade::browser::current->ask(name, argument) : "";
    return answer.c_str();
}
