/*
 * Runs parsed script lines by looking up each one's handler in a table that the constructor fills.
 * Handlers get the runner back and use it to check arguments, find objects, step frames and report
 * results. A handler rejects bad input by throwing, which run() turns into a failure of that line
 * before going on to the next. Two counters collect the outcomes and decide the exit code.
 */
#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>

#include "app/Application.h"
#include "app/Setup.h"
#include "platform/core/Engine.h"

namespace parkade {

// The application and the stream are held by reference, so both must outlive the runner.
ScenarioRunner::ScenarioRunner(Application& app, std::string fileName, std::ostream& out)
    : app_(app), fileName_(std::move(fileName)), out_(out) {
    addBasicCommands(*this);
    addExpectCommands(*this);
    addInputCommands(*this);
    addUiCommands(*this);
    addAdsCommands(*this);
    addLevelCommands(*this);
    addGuiCommands(*this);
}

Engine& ScenarioRunner::engine() {
    return app_.engine();
}

void ScenarioRunner::addCommand(const std::string& name, Handler handler) {
    // A name registered twice keeps the later handler without complaint, so the order of the calls
    // in the constructor decides.
    commands_[name] = std::move(handler);
}

std::vector<std::string> ScenarioRunner::commandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : commands_) names.push_back(name);
    return names;
}

// Needs at least one word in each line, since words[0] is read unchecked. The counters are not
// reset, so a second call adds to the first.
int ScenarioRunner::run(const std::vector<ScenarioLine>& lines) {
    for (const ScenarioLine& line : lines) {
        // The two-word name is tried first: `expect text` is found directly, while `click Play`
        // misses as a pair and falls back to `click`.
        auto it = line.words.size() > 1 ? commands_.find(line.words[0] + " " + line.words[1])
                                        : commands_.end();
        if (it == commands_.end()) it = commands_.find(line.words[0]);
        if (it == commands_.end()) {
            fail(line, "unknown command '" + line.words[0] + "'");
            continue;
        }
        try {
            // ScenarioError has to be caught before its base std::exception, or its messages would
            // gain the "error: " prefix meant for unexpected exceptions.
            it->second(*this, line);
        } catch (const ScenarioError& e) {
            fail(line, e.what());
        } catch (const std::exception& e) {
            fail(line, std::string("error: ") + e.what());
        }
        // A quit skips the remaining lines but not the tally, so quitting before the first check
        // still fails a script that is not a smoke run.
        if (app_.engine().quitRequested()) break;
    }
    // A script cut short or left without its checks must not count as a pass.
    if (passed_ + failed_ == 0 && !smoke_) {
        ++failed_;
        out_ << "FAIL " << fileName_
             << ": the script checks nothing (add an expect, or `smoke` for a run that only has "
                "to finish)\n";
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    return failed_ == 0 ? 0 : 1;
}

void ScenarioRunner::fail(const ScenarioLine& line, const std::string& what) {
    ++failed_;
    out_ << "FAIL " << fileName_ << ":" << line.number << ": " << what << "\n";
}

void ScenarioRunner::expectThat(const ScenarioLine& line, bool holds, const std::string& what,
                                const std::string& got) {
    if (holds)
        pass();
    else
        fail(line, what + " (got " + got + ")");
}

void ScenarioRunner::runFrames(long count) {
    // The quit flag is tested before each frame, so a quit stops a long run early, and a zero or
    // negative count runs nothing.
    for (long i = 0; i < count && !engine().quitRequested(); ++i) app_.runFrame(frameDuration_);
}

void ScenarioRunner::requireCount(const ScenarioLine& line, std::size_t min, std::size_t max) {
    // Only the first word is left out: for `expect text REF TEXT` the count is 3, because `text`
    // counts as an argument.
    const std::size_t args = line.words.size() - 1;
    if (args < min || args > max) {
        std::string want =
            min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
        throw ScenarioError("'" + line.words[0] + "' takes " + want + " argument(s), got " +
                            std::to_string(args));
    }
}

int ScenarioRunner::intArg(const ScenarioLine& line, std::size_t index) {
    if (index >= line.words.size())
        throw ScenarioError("missing argument " + std::to_string(index));
    const std::string& w = line.words[index];
    int value = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12x"; the error code covers words without digits and values too large for int.
    if (ec != std::errc() || end != w.data() + w.size())
        throw ScenarioError("'" + w + "' is not an integer");
    return value;
}

float ScenarioRunner::floatArg(const ScenarioLine& line, std::size_t index) {
    if (index >= line.words.size())
        throw ScenarioError("missing argument " + std::to_string(index));
    const std::string& w = line.words[index];
    try {
        std::size_t used = 0;
        const float v = std::stof(w, &used);
        // stof accepts "1.5x" after reading 3 of 4 characters, and also "nan" and "inf"; this
        // throw sends them to the same message as stof's own failures.
        if (used != w.size() || !std::isfinite(v)) throw std::invalid_argument(w);
        return v;
    } catch (const std::exception&) {
        throw ScenarioError("'" + w + "' is not a number");
    }
}

bool ScenarioRunner::boolArg(const ScenarioLine& line, std::size_t index, const char* yes,
                             const char* no) {
    if (index >= line.words.size())
        throw ScenarioError("missing argument " + std::to_string(index));
    const std::string& w = line.words[index];
    if (w == yes) return true;
    if (w == no) return false;
    throw ScenarioError("'" + w + "' is neither " + yes + " nor " + no);
}

// A field entry is returned as it stands, without a null check; a failed lookup by name throws.
SceneObject* ScenarioRunner::resolveObject(const std::string& ref) {
    Engine& e = engine();
    const auto dot = ref.find('.');
    if (dot != std::string::npos) {
        std::string field = ref.substr(dot + 1);
        int index = 0;
        const auto bracket = field.find('[');
        if (bracket != std::string::npos) {
            if (field.back() != ']') throw ScenarioError("bad reference '" + ref + "'");
            // Strips both brackets: `wheels[2]` has 9 characters with the bracket at 6, leaving 9
            // - 6 - 2 = 1 digit. Empty brackets fail in the parse below.
            const std::string digits = field.substr(bracket + 1, field.size() - bracket - 2);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec != std::errc() || end != digits.data() + digits.size() || index < 0)
                throw ScenarioError("bad index in '" + ref + "'");
            field = field.substr(0, bracket);
        }
        const std::string cls = ref.substr(0, dot);
        const std::string full = cls + "." + field;
        // An unknown field is not an error yet: the whole reference is then tried as an object
        // name, so names containing a dot still work.
        if (e.registry().hasField(full)) {
            Behaviour* owner = e.findBehaviour(cls);
            if (!owner)
                throw ScenarioError("no active " + cls + " in scene " +
                                    std::to_string(e.sceneIndex()));
            auto objects = *e.registry().readField(*owner, full);
            // Negative indexes were refused above, so the cast cannot wrap. Without brackets the
            // index is 0, which fails here on an empty field.
            if (static_cast<std::size_t>(index) >= objects.size())
                throw ScenarioError(full + " has " + std::to_string(objects.size()) + " entries");
            return objects[static_cast<std::size_t>(index)];
        }
    }
    SceneObject* o = e.findObject(ref);
    if (!o) throw ScenarioError("no object or field '" + ref + "'");
    return o;
}

}  // namespace parkade
