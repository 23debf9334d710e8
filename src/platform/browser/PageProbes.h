#pragma once
#include <functional>
#include <map>
#include <string>

namespace parkade::browser {

// Read-only looks at the running game for the page's tests, asked by name from the page:
// Module.ccall('parkade_probe', 'string', ['string', 'string'], [name, argument]). The table
// answers while it exists; an unknown name, or no table, answers "".
class PageProbes {
public:
    using Probe = std::function<std::string(const std::string& argument)>;
    PageProbes();
    ~PageProbes();
    PageProbes(const PageProbes&) = delete;
    PageProbes& operator=(const PageProbes&) = delete;

    void add(const std::string& name, Probe probe);
    std::string ask(const std::string& name, const std::string& argument) const;

private:
    std::map<std::string, Probe> probes_;
};

}  // namespace parkade::browser
