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

std::string rectText(const ui::Rect& r) {
    std::ostringstream out;
    out << r.min.x << ' ' << r.min.y << ' ' << r.max.x << ' ' << r.max.y;
    return out.str();
}

// An active widget's rectangle on the canvas as "minx miny maxx maxy", or "".
std::string widgetRect(Engine& engine, const std::string& name) {
    SceneObject* o = engine.findObject(name);
    if (!o || !o->activeInHierarchy()) return "";
    if (auto* w = o->get<ui::Widget>()) return rectText(w->rect());
    return "";
}

// Every active widget, one line each: name, class, rectangle, font size (0 for none) and text,
// tab-separated. The font size is the one last drawn, after a long text stepped down to fit; a
// widget not drawn yet gives its own.
std::string activeWidgets(Engine& engine) {
    std::ostringstream out;
    for (SceneObject* o : engine.activeObjects())
        for (auto& b : o->behaviours()) {
            auto* w = dynamic_cast<ui::Widget*>(b.get());
            if (!w) continue;
            float size = 0.f;
            std::string text;
            if (auto* label = dynamic_cast<ui::Label*>(w)) {
                size = label->fontSize;
                text = label->text;
            } else if (auto* button = dynamic_cast<ui::Button*>(w)) {
                text = button->text;
                if (!text.empty()) size = ui::kButtonFontSize;
            }
            if (size > 0.f && w->drawnTextSize > 0.f) size = w->drawnTextSize;
            out << o->name() << '\t' << w->className() << '\t' << rectText(w->rect()) << '\t'
                << size << '\t' << text << '\n';
        }
    return out.str();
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
    probes.add("rect", [&engine](const std::string& name) { return widgetRect(engine, name); });
    probes.add("widgets", [&engine](const std::string&) { return activeWidgets(engine); });
    probes.add("canvas", [&engine](const std::string&) {
        const glm::vec2 c = engine.input().canvas;
        return std::to_string(c.x) + " " + std::to_string(c.y);
    });
}

}  // namespace parkade
