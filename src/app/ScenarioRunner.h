#pragma once
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"

namespace parkade {

class Application;
class Engine;
class SceneObject;

// A bad argument or a command the run cannot serve; reported as a failure of its line.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs a scenario script against a live game, one line at a time. Command families live in their
// own files (ScenarioBasicCommands.cpp, ScenarioExpectCommands.cpp, ...) and add themselves to
// the command table.
class ScenarioRunner {
public:
    using Handler = std::function<void(ScenarioRunner&, const ScenarioLine&)>;

    ScenarioRunner(Application& app, std::string fileName, std::ostream& out);
    // Returns the exit code: 0 when nothing failed, 1 otherwise.
    int run(const std::vector<ScenarioLine>& lines);

    // "frames", or a two-word command such as "expect key".
    void addCommand(const std::string& name, Handler handler);
    // Every command name the table holds, sorted.
    std::vector<std::string> commandNames() const;
    void pass() { ++passed_; }
    // A smoke run passes without checks; any other script that checks nothing fails.
    void declareSmoke() { smoke_ = true; }
    void fail(const ScenarioLine& line, const std::string& what);
    void expectThat(const ScenarioLine& line, bool holds, const std::string& what,
                    const std::string& got);

    Application& app() { return app_; }
    Engine& engine();
    std::ostream& out() { return out_; }
    void runFrames(long count);
    float frameDuration() const { return frameDuration_; }
    void setFrameDuration(float seconds) { frameDuration_ = seconds; }

    // Argument helpers: each throws ScenarioError naming the argument on bad input.
    static void requireCount(const ScenarioLine& line, std::size_t min, std::size_t max);
    static int intArg(const ScenarioLine& line, std::size_t index);
    static float floatArg(const ScenarioLine& line, std::size_t index);
    static bool boolArg(const ScenarioLine& line, std::size_t index, const char* yes = "true",
                        const char* no = "false");
    // `Class.field`, `Class.field[i]` or an object name.
    SceneObject* resolveObject(const std::string& ref);

private:
    Application& app_;
    std::string fileName_;
    std::ostream& out_;
    std::map<std::string, Handler> commands_;
    int passed_ = 0;
    int failed_ = 0;
    bool smoke_ = false;
    float frameDuration_ = 1.0f / 60.0f;
};

void addBasicCommands(ScenarioRunner& runner);
void addExpectCommands(ScenarioRunner& runner);
void addInputCommands(ScenarioRunner& runner);
void addUiCommands(ScenarioRunner& runner);

}  // namespace parkade
