/*
 * Turns the JSON text of the levels file into LevelDef values and turns such values back into the
 * same JSON. loadLevels reads the file and hands its text to parseLevels, which parses it, checks
 * the number of entries and runs one LevelReader over each. The reader goes through Node and
 * Reader, so a bad value ends the whole load with a LevelDataError that names the file and the
 * path to the value. Writing rounds numbers and leaves out values the reader would fill in by
 * itself, so the two halves must agree on names and defaults. Separately, forCar lays one car's
 * own ground over the shared layout.
 */
#include "game/LevelData.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/core/TextFile.h"

namespace parkade {

using nlohmann::json;
using nlohmann::ordered_json;

// The ground is centred on the origin and its edges count as inside: with a width of 28, x may run
// from -14 to 14. Only the point is tested, so a body centred near an edge may reach over it.
bool LevelDef::contains(float x, float z) const {
    return std::fabs(x) <= groundWidth * 0.5f && std::fabs(z) <= groundLength * 0.5f;
}

// Works on a copy, so the shared layout stays as it was. The result carries no per-car grounds,
// and an index outside the list, negative ones included, yields just the shared layout.
LevelDef LevelDef::forCar(int car) const {
    LevelDef out = *this;
    out.cars.clear();
    if (car < 0 || static_cast<std::size_t>(car) >= cars.size()) return out;
    const LevelCarGround& own = cars[static_cast<std::size_t>(car)];
    // The car's obstacles are added after the shared ones, which keep their indices, while its
    // target and route below replace the shared ones.
    out.obstacles.insert(out.obstacles.end(), own.obstacles.begin(), own.obstacles.end());
    if (own.target) out.target = *own.target;
    // An empty route means the car has none of its own. A route read from a file has at least two
    // waypoints, so the two cases cannot be confused.
    if (!own.route.empty()) out.route = own.route;
    return out;
}

// Order and count are kept, so a level index means the same level in both lists.
std::vector<LevelDef> levelsForCar(const std::vector<LevelDef>& levels, int car) {
    std::vector<LevelDef> out;
    out.reserve(levels.size());
    for (const LevelDef& l : levels) out.push_back(l.forCar(car));
    return out;
}

namespace {

// A value of the parsed file. Reading goes through simdjson: the 151 layouts parse in a few
// milliseconds, where a general JSON library took most of a launch.
class Value {
public:
    // The element is only a view into the parser's memory, so a Value must not outlive the parser
    // that made it.
    explicit Value(simdjson::dom::element e) : e_(e) {}

    bool isObject() const { return e_.is_object(); }
    bool isArray() const { return e_.is_array(); }
    bool isString() const { return e_.is_string(); }
    bool isBool() const { return e_.is_bool(); }
    bool isNumber() const { return e_.is_number(); }
    bool contains(const char* key) const {
        // Testing for an object first lets callers ask this of a value of any kind; a non-object
        // simply contains nothing.
        return isObject() && e_.get_object().at_key(key).error() == simdjson::SUCCESS;
    }
    // The readers look only for what they have checked is there; anything else is a fault here.
    Value at(const char* key) const {
        const auto found = e_.get_object().at_key(key);
        // A logic_error and not a LevelDataError: it marks a reader that skipped its check, not a
        // bad file, and is not caught here as one.
        if (found.error()) throw std::logic_error(std::string("no key ") + key);
        return Value(found.value_unsafe());
    }
    Value at(std::size_t i) const {
        const auto found = e_.get_array().at(i);
        if (found.error()) throw std::logic_error("no element " + std::to_string(i));
        return Value(found.value_unsafe());
    }
    // Zero for anything that is not an array, so a length can be compared before the kind has been
    // checked.
    std::size_t size() const { return isArray() ? e_.get_array().size() : 0; }
    // This reader and the four below take the value without looking at the error, so the matching
    // is... test must have passed first.
    simdjson::dom::object object() const { return e_.get_object().value_unsafe(); }
    simdjson::dom::array array() const { return e_.get_array().value_unsafe(); }
    // JSON integers count as numbers too and are converted, so 28 and 28.0 read alike.
    double number() const { return e_.get_double().value_unsafe(); }
    std::string_view string() const { return e_.get_string().value_unsafe(); }
    bool boolean() const { return e_.get_bool().value_unsafe(); }
    bool is(std::string_view text) const { return isString() && string() == text; }

private:
    simdjson::dom::element e_;
};

// A value with the way that led to it, so every complaint can name its key. The path is spelt
// out only for a complaint: building it for every value read took longer than the parse.
struct Node {
    // A child points at its parent and owns nothing, so the parent must stay alive and in place
    // for as long as the child is used. The readers keep to this by holding nodes as locals or
    // using them within one expression.
    Value value;
    const Node* parent = nullptr;
    const char* key = nullptr;  // or, without a key, the index in the parent array
    std::size_t index = 0;
    const char* root = nullptr;  // the top's name

    Node operator[](const char* k) const { return {value.at(k), this, k, 0, nullptr}; }
    Node operator[](std::size_t i) const { return {value.at(i), this, nullptr, i, nullptr}; }
    // Calls fn with each element of an array, in order: stepping through is linear, where
    // simdjson finds an element by its index by walking to it.
    template <class Fn>
    void each(Fn fn) const {
        // The node handed to fn is a temporary that ends with the call, so fn must copy out what
        // it wants to keep.
        std::size_t i = 0;
        for (const simdjson::dom::element e : value.array()) fn(Node{Value(e), this, nullptr, i++});
    }
    // Climbs to the top and appends one step per level on the way back: the size of the fifth
    // level's target becomes "levels[4].target.size".
    std::string path() const {
        if (!parent) return root ? root : "";
        return parent->path() + (key ? "." + std::string(key) : "[" + std::to_string(index) + "]");
    }
};

// Metres, degrees or seconds: no layout comes near this, and the physics layer stays exact.
constexpr float kMaxMagnitude = 100000.0f;
// Caps on one layout, each a few times what the generator makes (under 300 bodies, 100
// waypoints, 200 m of ground): a hand-made or damaged file cannot stall a frame with bodies
// heaped on one spot or fill memory with a level nobody could drive.
constexpr std::size_t kMaxBodies = 1000;  // obstacles, lose zones, drum zones' parts, movers
constexpr std::size_t kMaxWaypoints = 1000;
constexpr float kMaxSize = 1000.0f;  // metres along any side, the ground's included

// The checks shared by all readers. Each returns a value that is fit to use or throws through
// fail, so callers need no error handling of their own.
class Reader {
public:
    explicit Reader(std::string fileName) : file_(std::move(fileName)) {}

    // Being [[noreturn]], it lets a function end in a call to fail without returning a value, as
    // kind() does.
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw LevelDataError(file_ + ": " + path + ": " + what);
    }

    // After this returns, every required key may be read without asking, while an optional one
    // still needs contains(). Unknown keys are refused so that a misspelt optional key, say "yav",
    // is reported and not silently replaced by the default.
    void requireObject(const Node& n, std::initializer_list<const char*> required,
                       std::initializer_list<const char*> optional) const {
        if (!n.value.isObject()) fail(n.path(), "expected an object");
        for (const char* key : required)
            if (!n.value.contains(key)) fail(n.path() + "." + key, "missing");
        for (const auto field : n.value.object()) {
            bool known = false;
            for (const char* k : required) known = known || field.key == k;
            for (const char* k : optional) known = known || field.key == k;
            if (!known) fail(n.path() + "." + std::string(field.key), "unknown key");
        }
    }
    // Some callers use this only for its check and ignore the count.
    std::size_t array(const Node& n) const {
        if (!n.value.isArray()) fail(n.path(), "expected an array");
        return n.value.size();
    }
    // Checked as the float the layout keeps, not as the file's double: 1e39 or 1e-46 pass as a
    // double but become infinite or 0 and would reach the physics layer.
    static bool usable(const Value& v, bool mustBePositive) {
        if (!v.isNumber()) return false;
        // The limit applies to the size of the number whatever its sign, and 100000 itself passes.
        // Zero passes as well unless the value must be positive.
        const double d = v.number();
        // The range test comes first: casting an out-of-range double to float is undefined.
        if (!(std::fabs(d) <= kMaxMagnitude)) return false;
        return !mustBePositive || static_cast<float>(d) > 0;
    }
    float number(const Node& n) const {
        if (!usable(n.value, false)) fail(n.path(), "expected a number");
        return static_cast<float>(n.value.number());
    }
    float positive(const Node& n) const {
        if (!usable(n.value, true)) fail(n.path(), "expected a positive number");
        return static_cast<float>(n.value.number());
    }
    template <std::size_t Count>
    std::array<float, Count> numbers(const Node& n, bool mustBePositive) const {
        // A wrong kind, a wrong length and a bad element all give the same complaint, under the
        // array's own path and not the element's: "levels[0].start: expected 3 numbers".
        auto bad = [&] {
            fail(n.path(), "expected " + std::to_string(Count) +
                               (mustBePositive ? " positive numbers" : " numbers"));
        };
        // The exact length is settled before the loop, which is what keeps out[i++] within the
        // fixed-size array.
        if (!n.value.isArray() || n.value.size() != Count) bad();
        std::array<float, Count> out{};
        std::size_t i = 0;
        for (const simdjson::dom::element e : n.value.array()) {
            const Value v(e);
            if (!usable(v, mustBePositive)) bad();
            out[i++] = static_cast<float>(v.number());
        }
        return out;
    }
    Vec3 vec3(const Node& n, bool mustBePositive = false) const {
        const auto v = numbers<3>(n, mustBePositive);
        return {v[0], v[1], v[2]};
    }
    // A size: positive and at most kMaxSize along every side.
    template <std::size_t Count>
    std::array<float, Count> sizes(const Node& n) const {
        // Zero and negative sides already fail here, so only the upper limit is left to test; a
        // side of exactly 1000 m passes.
        const auto v = numbers<Count>(n, true);
        for (const float side : v)
            if (side > kMaxSize)
                fail(n.path(), "larger than " + std::to_string(static_cast<int>(kMaxSize)) +
                                   " m (level " + levelNumber(n) + ")");
        return v;
    }
    Vec3 size3(const Node& n) const {
        const auto v = sizes<3>(n);
        return {v[0], v[1], v[2]};
    }
    // The level a node belongs to as the player counts it, from 1, for the caps' messages.
    static std::string levelNumber(const Node& n) {
        // Climbs until the parent is the top list, so the index found is the level's. From
        // "levels[4].route" it stops at the entry with index 4 and gives "5"; for the top itself
        // there is no level and the answer is "?".
        const Node* level = &n;
        while (level->parent && level->parent->parent) level = level->parent;
        return level->parent ? std::to_string(level->index + 1) : "?";
    }
    // The fallback stands in only for a missing key; a key that is there with a bad value still
    // fails.
    float optionalNumber(const Node& n, const char* key, float fallback) const {
        return n.value.contains(key) ? number(n[key]) : fallback;
    }

private:
    std::string file_;
};
// Reads one entry of the list into def_. An instance is good for a single read(), because the
// finished layout is moved out of it.
class LevelReader {
public:
    LevelReader(const Reader& r, const Node& n) : r_(r), n_(n) {}

    LevelDef read() {
        r_.requireObject(
            n_,
            {"ground", "start", "restart1", "restart2", "checkpoints", "target", "route", "par"},
            {"obstacles", "loseZones", "drumZones", "movers", "cars"});
        // The ground comes first because inside() measures every later position against it; before
        // this, def_ does not yet hold the file's dimensions.
        const auto ground = r_.sizes<2>(n_["ground"]);
        def_.groundWidth = ground[0];
        def_.groundLength = ground[1];
        // The start mark has to be known before any route is read, the cars' own routes included,
        // since route() compares the first waypoint with it.
        def_.start = mark(n_["start"]);
        def_.restart1 = mark(n_["restart1"]);
        def_.restart2 = mark(n_["restart2"]);
        const Node checkpoints = n_["checkpoints"];
        if (!checkpoints.value.isArray() || checkpoints.value.size() != 2)
            r_.fail(checkpoints.path(), "expected 2 volumes");
        // The index is spelt as size_t because a bare 0 could also be taken as a null key pointer,
        // which would make the call ambiguous.
        def_.checkpoint1 = volume(checkpoints[std::size_t{0}]);
        def_.checkpoint2 = volume(checkpoints[std::size_t{1}]);
        def_.target = volume(n_["target"]);
        // Must come before the lists below, as they store a body for each entry they read.
        capBodies();
        eachOf("obstacles", [&](const Node& o) { def_.obstacles.push_back(obstacle(o)); });
        eachOf("loseZones", [&](const Node& v) { def_.loseZones.push_back(volume(v)); });
        eachOf("drumZones", [&](const Node& d) { def_.drumZones.push_back(drumZone(d)); });
        if (def_.drumZones.size() > 1) r_.fail(n_.path() + ".drumZones", "expected at most one");
        eachOf("movers", [&](const Node& m) { def_.movers.push_back(mover(m)); });
        if (n_.value.contains("cars")) cars(n_["cars"]);
        def_.route = route(n_["route"]);
        def_.parTime = r_.positive(n_["par"]);
        // def_ is a member, so without the move it would be copied on return.
        return std::move(def_);
    }

private:
    // Counted before any is read, so a heap of 100000 is refused at the cost of counting it.
    void capBodies() const {
        // A drum zone counts three times, for its trigger and two drums. For example, 400
        // obstacles, one drum zone and cars adding at most 20 obstacles make 400 + 3 + 20 = 423
        // bodies. A list of the wrong kind counts as 0 here and is refused later by its own
        // reader.
        std::size_t bodies = 0;
        for (const auto& [key, parts] : {std::pair{"obstacles", 1}, std::pair{"loseZones", 1},
                                         std::pair{"drumZones", 3}, std::pair{"movers", 1}})
            if (n_.value.contains(key)) bodies += parts * n_[key].value.size();
        // One car's ground at a time is built: the most any car adds.
        std::size_t most = 0;
        // This runs before cars() has checked anything, so the kind is tested here and a wrong one
        // is left for cars() to report.
        if (n_.value.contains("cars") && n_["cars"].value.isObject())
            for (const auto field : n_["cars"].value.object()) {
                const Value car(field.value);
                if (car.contains("obstacles")) most = std::max(most, car.at("obstacles").size());
            }
        // The largest car's count is added and not the sum, and a total of exactly kMaxBodies
        // still passes.
        bodies += most;
        if (bodies > kMaxBodies)
            r_.fail(n_.path(), std::to_string(bodies) + " bodies, more than the " +
                                   std::to_string(kMaxBodies) + " a level may have (level " +
                                   std::to_string(n_.index + 1) + ")");
    }

    template <class Fn>
    void eachOf(const char* key, Fn fn) {
        // A missing list is no fault: its vector in def_ just stays empty.
        if (!n_.value.contains(key)) return;
        const Node list = n_[key];
        r_.array(list);
        list.each(fn);
    }

    // Depends on the ground dimensions already being in def_. The height is not looked at.
    void inside(const Node& n, float x, float z) const {
        if (!def_.contains(x, z)) {
            std::ostringstream what;
            what << "outside the ground (" << def_.groundWidth << " x " << def_.groundLength << ")";
            r_.fail(n.path(), what.str());
        }
    }

    // Every car or none: a car left out would find the ground bare where the others have
    // neighbours.
    void cars(const Node& n) {
        try {
            carGrounds(n);
        } catch (const LevelDataError& e) {
            // As the caps do, name the level as the player counts it.
            std::string what = e.what();
            // Messages from the caps already hold "(level ", so the number is added only where it
            // is not there yet.
            if (what.find("(level ") == std::string::npos)
                what += " (level " + std::to_string(n_.index + 1) + ")";
            throw LevelDataError(what);
        }
    }
    void carGrounds(const Node& n) {
        // The keys are listed one by one here while the loop below runs over all of kCarKeys. A
        // key added to that array must be added here too, or files that have it are refused as
        // having an unknown key.
        r_.requireObject(n, {kCarKeys[0], kCarKeys[1], kCarKeys[2], kCarKeys[3]}, {});
        // Going by kCarKeys and not by the file's own order makes position i in def_.cars the
        // ground of car i, which is how forCar looks it up.
        for (const char* key : kCarKeys) {
            const Node car = n[key];
            // All three parts are optional, so an empty object is valid and means the car uses the
            // shared layout unchanged.
            r_.requireObject(car, {}, {"obstacles", "target", "route"});
            LevelCarGround ground;
            if (car.value.contains("obstacles")) {
                const Node list = car["obstacles"];
                r_.array(list);
                list.each([&](const Node& o) { ground.obstacles.push_back(obstacle(o)); });
            }
            if (car.value.contains("target")) ground.target = volume(car["target"]);
            if (car.value.contains("route")) ground.route = route(car["route"]);
            def_.cars.push_back(std::move(ground));
        }
    }

    // Three numbers in the order x, z, yaw; only the first two are held to the ground.
    LevelMark mark(const Node& n) const {
        const auto v = r_.numbers<3>(n, false);
        inside(n, v[0], v[1]);
        return {v[0], v[1], v[2]};
    }

    // A missing yaw reads as 0, which is why volumeJson may leave it out. Only the centre must lie
    // on the ground, not the whole volume.
    LevelVolume volume(const Node& n) const {
        r_.requireObject(n, {"centre", "size"}, {"yaw"});
        LevelVolume v{r_.vec3(n["centre"]), r_.size3(n["size"]), r_.optionalNumber(n, "yaw", 0)};
        inside(n["centre"], v.centre.x, v.centre.z);
        return v;
    }

    LevelObstacle obstacle(const Node& n) const {
        r_.requireObject(n, {"shape", "size", "position"}, {"kind", "yaw", "tag"});
        LevelObstacle o;
        const Node shape = n["shape"];
        // A shape that is not a string becomes an empty text here and so ends in the same
        // complaint as an unknown name.
        const std::string_view s = shape.value.isString() ? shape.value.string() : "";
        if (s == "box") {
            o.shape = ObstacleShape::Box;
            // Each shape brings a usual kind, which the "kind" key may replace afterwards.
            // defaultKind() has to give the same pairs, because the writer leaves out a kind that
            // equals it.
            o.kind = ObstacleKind::Barrier;
        } else if (s == "cylinder") {
            o.shape = ObstacleShape::Cylinder;
            o.kind = ObstacleKind::Pillar;
        } else if (s == "cone") {
            o.shape = ObstacleShape::Cone;
            o.kind = ObstacleKind::Cone;
        } else {
            r_.fail(shape.path(), "expected \"box\", \"cylinder\" or \"cone\"");
        }
        if (n.value.contains("kind")) o.kind = kind(n["kind"]);
        o.size = r_.size3(n["size"]);
        o.position = r_.vec3(n["position"]);
        inside(n["position"], o.position.x, o.position.z);
        o.yaw = r_.optionalNumber(n, "yaw", 0);
        if (n.value.contains("tag")) {
            const Node tag = n["tag"];
            if (!tag.value.is("") && !tag.value.is("Environment"))
                r_.fail(tag.path(), "expected \"\" or \"Environment\"");
            // Safe to read as a string, since is() above is false for any other kind of value.
            o.tag = std::string(tag.value.string());
        }
        return o;
    }

    ObstacleKind kind(const Node& n) const {
        // These names must match obstacleKindName(), or a written file could not be read back. A
        // new kind belongs in both, and in the message below.
        static const std::pair<const char*, ObstacleKind> kinds[] = {
            {"barrier", ObstacleKind::Barrier}, {"cone", ObstacleKind::Cone},
            {"wall", ObstacleKind::Wall},       {"parkedCar", ObstacleKind::ParkedCar},
            {"pillar", ObstacleKind::Pillar},   {"marking", ObstacleKind::Marking},
            {"kerb", ObstacleKind::Kerb},       {"bollard", ObstacleKind::Bollard}};
        for (const auto& [name, k] : kinds)
            if (n.value.is(name)) return k;
        r_.fail(n.path(),
                "expected one of barrier, cone, wall, parkedCar, pillar, marking, kerb, bollard");
    }

    // Both drums are required and each must stand on the ground, as must the centre of the
    // trigger.
    LevelDrumZone drumZone(const Node& n) const {
        r_.requireObject(n, {"trigger", "drums"}, {});
        LevelDrumZone d;
        d.trigger = volume(n["trigger"]);
        const Node drums = n["drums"];
        if (!drums.value.isArray() || drums.value.size() != 2)
            r_.fail(drums.path(), "expected 2 drum positions");
        for (std::size_t i = 0; i < 2; ++i) {
            d.drums[i] = r_.vec3(drums[i]);
            inside(drums[i], d.drums[i].x, d.drums[i].z);
        }
        return d;
    }

    LevelMover mover(const Node& n) const {
        r_.requireObject(n, {"size", "from", "to", "period"}, {"kind", "yaw"});
        LevelMover m;
        // With no kind, or with "gate", m.kind keeps its initial value; only "car" changes it.
        if (n.value.contains("kind")) {
            const Node kind = n["kind"];
            if (kind.value.is("car"))
                m.kind = MoverKind::Car;
            else if (!kind.value.is("gate"))
                r_.fail(kind.path(), "expected \"gate\" or \"car\"");
        }
        m.size = r_.size3(n["size"]);
        m.from = r_.vec3(n["from"]);
        m.to = r_.vec3(n["to"]);
        // The ground is a rectangle, so with both ends inside, every point on the straight line
        // between them is inside as well.
        inside(n["from"], m.from.x, m.from.z);
        inside(n["to"], m.to.x, m.to.z);
        m.yaw = r_.optionalNumber(n, "yaw", 0);
        m.period = r_.positive(n["period"]);
        return m;
    }

    // Reads the shared route and the cars' own ones alike, so both meet the same rules.
    std::vector<LevelWaypoint> route(const Node& n) const {
        std::vector<LevelWaypoint> out;
        const std::size_t count = r_.array(n);
        if (count < 2) r_.fail(n.path(), "expected at least 2 waypoints");
        if (count > kMaxWaypoints)
            r_.fail(n.path(), std::to_string(count) + " waypoints, more than the " +
                                  std::to_string(kMaxWaypoints) + " a level may have (level " +
                                  Reader::levelNumber(n) + ")");
        n.each([&](const Node& p) {
            // The order of these tests matters: at() throws a logic_error for an element that is
            // not there, so the array and its length have to be settled first. A third element may
            // be false, which means the same as leaving it out.
            const bool shapeOk =
                p.value.isArray() &&
                (p.value.size() == 2 || (p.value.size() == 3 && p.value.at(2).isBool())) &&
                Reader::usable(p.value.at(std::size_t{0}), false) &&
                Reader::usable(p.value.at(1), false);
            if (!shapeOk) r_.fail(p.path(), "expected [x, z] or [x, z, true]");
            // The casts cannot overflow, because usable() has already held both numbers to
            // kMaxMagnitude.
            LevelWaypoint w{static_cast<float>(p.value.at(std::size_t{0}).number()),
                            static_cast<float>(p.value.at(1).number()),
                            p.value.size() == 3 && p.value.at(2).boolean()};
            inside(p, w.x, w.z);
            // Waypoints less than 1 cm apart are refused, since the stretch between them would
            // have next to no length to take a direction from.
            if (!out.empty() && std::hypot(w.x - out.back().x, w.z - out.back().z) < 0.01f)
                r_.fail(p.path(), "repeats the previous waypoint");
            out.push_back(w);
        });
        const LevelWaypoint& first = out.front();
        // Half a metre of play is allowed between the first waypoint and the start mark. front()
        // is valid because at least two waypoints were required above.
        if (std::hypot(first.x - def_.start.x, first.z - def_.start.z) > 0.5f)
            r_.fail(n[std::size_t{0}].path(), "expected to begin at the start mark");
        return out;
    }

    // Held by reference, so the Reader has to outlive this object; the node is a copy, but its
    // parent pointer still leads to the caller's list.
    const Reader& r_;
    Node n_;
    LevelDef def_;
};

// Numbers in the file are kept to centimetres (and hundredths of a degree or second).
double rounded(float v) {
    // For example 1.234 is kept as 1.23. Widening to double first means the scaling and rounding
    // are not done in float precision.
    const double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}
// Whole numbers are written without a fraction: "28", not "28.0".
ordered_json number(float v) {
    const double r = rounded(v);
    // The bound keeps the cast well within 64 bits. A value such as 28.004 rounds to 28 first and
    // is then written as a whole number.
    if (r == std::floor(r) && std::fabs(r) < 1e9) return static_cast<std::int64_t>(r);
    return r;
}
ordered_json vec(std::initializer_list<float> values) {
    // Made an array explicitly, so that an empty list is still written as [] and not as null.
    ordered_json out = ordered_json::array();
    for (float v : values) out.push_back(number(v));
    return out;
}
ordered_json vec(const Vec3& v) {
    return vec({v.x, v.y, v.z});
}

ordered_json volumeJson(const LevelVolume& v) {
    // The JSON library turns a braced list into an object when each element is a pair beginning
    // with a string, as here; other lists become arrays.
    ordered_json out{{"centre", vec(v.centre)}, {"size", vec(v.size)}};
    // The test uses the rounded value, so a yaw of 0.004 is left out instead of being written as
    // 0.
    if (rounded(v.yaw) != 0) out["yaw"] = number(v.yaw);
    return out;
}

const char* shapeName(ObstacleShape s) {
    switch (s) {
        case ObstacleShape::Box:
            return "box";
        case ObstacleShape::Cylinder:
            return "cylinder";
        case ObstacleShape::Cone:
            return "cone";
    }
    return "box";
}

// The writer's side of the pairs set in LevelReader::obstacle(); changing one alone would make
// obstacles come back as another kind.
ObstacleKind defaultKind(ObstacleShape s) {
    switch (s) {
        case ObstacleShape::Box:
            return ObstacleKind::Barrier;
        case ObstacleShape::Cylinder:
            return ObstacleKind::Pillar;
        case ObstacleShape::Cone:
            return ObstacleKind::Cone;
    }
    return ObstacleKind::Barrier;
}

ordered_json obstacleJson(const LevelObstacle& o) {
    ordered_json out{{"shape", shapeName(o.shape)}};
    if (o.kind != defaultKind(o.shape)) out["kind"] = obstacleKindName(o.kind);
    out["size"] = vec(o.size);
    out["position"] = vec(o.position);
    // Round shapes look the same whichever way they are turned.
    if (o.shape == ObstacleShape::Box && rounded(o.yaw) != 0) out["yaw"] = number(o.yaw);
    if (!o.tag.empty()) out["tag"] = o.tag;
    return out;
}

ordered_json routeJson(const std::vector<LevelWaypoint>& route) {
    ordered_json out = ordered_json::array();
    for (const auto& w : route) {
        // Forward waypoints are written as [x, z] and only reversing ones get a third element,
        // giving [x, z, true].
        ordered_json p = vec({w.x, w.z});
        if (w.reverse) p.push_back(true);
        out.push_back(std::move(p));
    }
    return out;
}

// ordered_json keeps keys in the order they are added, so the order of the statements here is the
// order in the file.
ordered_json levelJson(const LevelDef& l) {
    ordered_json out{{"ground", vec({l.groundWidth, l.groundLength})},
                     {"start", vec({l.start.x, l.start.z, l.start.yaw})},
                     {"restart1", vec({l.restart1.x, l.restart1.z, l.restart1.yaw})},
                     {"restart2", vec({l.restart2.x, l.restart2.z, l.restart2.yaw})},
                     {"checkpoints", {volumeJson(l.checkpoint1), volumeJson(l.checkpoint2)}},
                     {"target", volumeJson(l.target)}};
    // Obstacles are written even when there are none, unlike the lists below, which are left out
    // when empty; the reader accepts both forms.
    ordered_json obstacles = ordered_json::array();
    for (const auto& o : l.obstacles) obstacles.push_back(obstacleJson(o));
    out["obstacles"] = std::move(obstacles);
    if (!l.loseZones.empty()) {
        ordered_json zones = ordered_json::array();
        for (const auto& z : l.loseZones) zones.push_back(volumeJson(z));
        out["loseZones"] = std::move(zones);
    }
    if (!l.drumZones.empty()) {
        ordered_json zones = ordered_json::array();
        for (const auto& d : l.drumZones)
            zones.push_back({{"trigger", volumeJson(d.trigger)},
                             {"drums", {vec(d.drums[0]), vec(d.drums[1])}}});
        out["drumZones"] = std::move(zones);
    }
    if (!l.movers.empty()) {
        ordered_json movers = ordered_json::array();
        for (const auto& m : l.movers) {
            ordered_json j;
            // Gate is the kind the reader assumes, so only other kinds are named.
            if (m.kind != MoverKind::Gate) j["kind"] = moverKindName(m.kind);
            j["size"] = vec(m.size);
            j["from"] = vec(m.from);
            j["to"] = vec(m.to);
            if (rounded(m.yaw) != 0) j["yaw"] = number(m.yaw);
            j["period"] = number(m.period);
            movers.push_back(std::move(j));
        }
        out["movers"] = std::move(movers);
    }
    if (!l.cars.empty()) {
        ordered_json cars = ordered_json::object();
        // Cars are named by position, so grounds beyond the known keys are not written. The reader
        // wants all the keys or no "cars" at all, so a level to be read back needs a ground for
        // each key or none.
        for (std::size_t i = 0; i < l.cars.size() && i < kCarKeys.size(); ++i) {
            const LevelCarGround& g = l.cars[i];
            ordered_json car = ordered_json::object();
            if (!g.obstacles.empty()) {
                ordered_json list = ordered_json::array();
                for (const auto& o : g.obstacles) list.push_back(obstacleJson(o));
                car["obstacles"] = std::move(list);
            }
            if (g.target) car["target"] = volumeJson(*g.target);
            if (!g.route.empty()) car["route"] = routeJson(g.route);
            // Stored even when empty: {} keeps the key present, which the reader requires.
            cars[kCarKeys[i]] = std::move(car);
        }
        out["cars"] = std::move(cars);
    }
    out["route"] = routeJson(l.route);
    out["par"] = number(l.parTime);
    return out;
}

}  // namespace

namespace {

// simdjson says only what went wrong; the general library says where, so a file that does not
// parse is read again by it for the message.
[[noreturn]] void failParse(const std::string& text, const std::string& fileName,
                            simdjson::error_code error) {
    try {
        // The result is not used; the parse is repeated only for the exception it throws.
        const json again = json::parse(text);
    } catch (const json::exception& e) {
        // Parse errors already say "parse error at line L, column C: ..."; a number too large
        // for a double ("1e400") comes as another kind of error and must not escape either.
        std::string what = e.what();
        if (const auto cut = what.find("] "); cut != std::string::npos) what.erase(0, cut + 2);
        throw LevelDataError(fileName + ": " + what);
    }
    // What only simdjson refuses: an integer beyond 64 bits, say.
    throw LevelDataError(fileName + ": " + simdjson::error_message(error));
}

}  // namespace

// Either every level is returned or a LevelDataError is thrown: the first bad entry stops the
// reading, and no partial list gets out.
std::vector<LevelDef> parseLevels(const std::string& text, const std::string& fileName) {
    // Owns the memory that all Values below look into, so it has to live until the last level is
    // read. The layouts hold copies and may outlast it.
    simdjson::dom::parser parser;
    simdjson::dom::element top;
    // simdjson may read a little past the end of its input, so it gets a copy with padding. That
    // copy can go once the parse is done, because the parsed document lives in the parser.
    if (const auto error = parser.parse(simdjson::padded_string(text)).get(top))
        failParse(text, fileName, error);
    const Reader reader(fileName);
    const Value root(top);
    if (!root.isObject()) reader.fail("(top)", "expected an object with \"levels\"");
    if (!root.contains("levels")) reader.fail("levels", "missing");
    // The root of all paths: it has no parent, and its name "levels" starts every path in the
    // messages.
    const Node list{root.at("levels"), nullptr, nullptr, 0, "levels"};
    const std::size_t count = reader.array(list);
    if (count != static_cast<std::size_t>(kLevelCount))
        reader.fail("levels", "expected " + std::to_string(kLevelCount) + " entries, got " +
                                  std::to_string(count));
    std::vector<LevelDef> levels;
    levels.reserve(count);
    list.each([&](const Node& entry) { levels.push_back(LevelReader(reader, entry).read()); });
    return levels;
}

// A file that cannot be read is reported as a LevelDataError too, so callers have one type to
// catch for both reading and content.
std::vector<LevelDef> loadLevels(const std::filesystem::path& file) {
    // Far above the 151 layouts' size; a wrong path (a device, an endless pipe) stops here.
    constexpr std::size_t kMaxLevelFileBytes = 64u << 20;
    std::string text;
    try {
        text = TextFile::read(file, kMaxLevelFileBytes);
    } catch (const TextFileError& e) {
        throw LevelDataError(e.what());
    }
    return parseLevels(text, file.string());
}

nlohmann::ordered_json levelsToJson(const std::vector<LevelDef>& levels) {
    ordered_json list = ordered_json::array();
    for (const auto& l : levels) list.push_back(levelJson(l));
    return ordered_json{{"levels", std::move(list)}};
}

// Writes the same content as levelsToJson(), but with each level on a line of its own, so a change
// to one level touches one line. The count is not checked here, while parseLevels() accepts
// exactly kLevelCount entries.
std::string formatLevelsFile(const std::vector<LevelDef>& levels) {
    std::string out = "{\"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        out += levelJson(levels[i]).dump();
        // JSON allows no comma after the last element, so the last level gets only the line break.
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

// The text form used in the file; the table in LevelReader::kind() turns it back.
const char* obstacleKindName(ObstacleKind k) {
    switch (k) {
        case ObstacleKind::Barrier:
            return "barrier";
        case ObstacleKind::Cone:
            return "cone";
        case ObstacleKind::Wall:
            return "wall";
        case ObstacleKind::ParkedCar:
            return "parkedCar";
        case ObstacleKind::Pillar:
            return "pillar";
        case ObstacleKind::Marking:
            return "marking";
        case ObstacleKind::Kerb:
            return "kerb";
        case ObstacleKind::Bollard:
            return "bollard";
    }
    // Reached only by a value outside the enumeration, which is then written as a barrier.
    return "barrier";
}

const char* moverKindName(MoverKind k) {
    return k == MoverKind::Car ? "car" : "gate";
}

}  // namespace parkade
