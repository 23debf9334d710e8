/*
 * Answers questions about the running game by name, as plain text, for the page's probes.
 * addGameProbes registers one lambda per question, and the helpers above it turn an object's name
 * into its answer. The lambdas hold references to the application and its engine, so both must
 * outlive any call to a probe. Values are read when the probe is asked, not when it is added.
 */
#include "app/GameProbes.h"

#include <sstream>
#include <string>

#include "app/Application.h"
#include "platform/browser/PageProbes.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaNetwork.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

// The centre of an active widget's object on the 1280 x 720 canvas as "x y" (origin bottom-left),
// or "" when there is none.
std::string widgetCentre(Engine& engine, const std::string& name) {
    // An absent object and an inactive one give the same empty answer, so the asker can't tell
    // them apart.
    SceneObject* o = engine.findObject(name);
    if (!o || !o->activeInHierarchy()) return "";
    for (auto& b : o->behaviours())
        if (auto* w = dynamic_cast<ui::Widget*>(b.get())) {
            // The first Widget among the behaviours decides. A rect from x 100 to 300 and y 40 to
            // 80 answers "200.000000 60.000000".
            const ui::Rect r = w->rect();
            return std::to_string((r.min.x + r.max.x) * 0.5f) + " " +
                   std::to_string((r.min.y + r.max.y) * 0.5f);
        }
    return "";
}

// The value of an active slider's object, or "".
std::string sliderValue(Engine& engine, const std::string& name) {
    SceneObject* o = engine.findObject(name);
    if (!o || !o->activeInHierarchy()) return "";
    for (auto& b : o->behaviours())
        if (auto* s = dynamic_cast<ui::Slider*>(b.get())) return std::to_string(s->value);
    return "";
}

// An active object's position and forward direction as "x y z fx fy fz", or "".
std::string placeOf(Engine& engine, const std::string& name) {
    SceneObject* o = engine.findObject(name);
    if (!o || !o->activeInHierarchy()) return "";
    const Vec3 p = o->position(), f = o->forward();
    std::ostringstream out;
    // The stream's default precision keeps six significant digits, so 12.34567 is written as
    // 12.3457.
    out << p.x << ' ' << p.y << ' ' << p.z << ' ' << f.x << ' ' << f.y << ' ' << f.z;
    return out.str();
}

// A network this run doesn't have is a null pointer and adds nothing to the sum.
std::size_t adsOnScreen(const services::AdStandIns& ads) {
    std::size_t n = 0;
    if (ads.prime) n += ads.prime->onScreen().size();
    if (ads.vista) n += ads.vista->onScreen().size();
    return n;
}

}  // namespace

void addGameProbes(browser::PageProbes& probes, Application& app) {
    Engine& engine = app.engine();
    probes.add("scene",
               [&engine](const std::string&) { return std::to_string(engine.sceneIndex()); });
    probes.add("saved",
               [&app](const std::string& key) { return std::to_string(app.store().getInt(key)); });
    probes.add("unsaved",
               [&app](const std::string&) { return std::to_string(app.store().dirtyCount()); });
    probes.add("widget", [&engine](const std::string& name) { return widgetCentre(engine, name); });
    probes.add("frames",
               [&engine](const std::string&) { return std::to_string(engine.time().frame); });
    probes.add("ads", [&app](const std::string&) {
        return std::to_string(adsOnScreen(app.adStandIns()));
    });
    probes.add("slider", [&engine](const std::string& name) { return sliderValue(engine, name); });
    probes.add("place", [&engine](const std::string& name) { return placeOf(engine, name); });
}

}  // namespace parkade
