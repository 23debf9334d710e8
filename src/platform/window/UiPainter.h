#pragma once
#include <vector>

#include "platform/core/StructureWatch.h"

struct ImFont;
struct ImDrawList;
struct ImVec2;

namespace parkade {
class Engine;
}

namespace parkade::ui {
class Widget;
}

namespace parkade::render {

// Paints the active UI widgets with Dear ImGui draw lists, in creation order (later on top). The
// widget list and each widget's kind are found again only when the scene's structure changed.
class UiPainter {
public:
    UiPainter(Engine& engine, ImFont* font) : engine_(engine), font_(font) {}
    // Needs an ImGui frame in progress.
    void paint();

private:
    enum class Kind { Plain, Label, Button, Slider, Wheel };
    struct Entry {
        ui::Widget* widget;
        Kind kind;
    };
    void refresh();
    void paintOne(ImDrawList& draw, const Entry& entry, ImVec2 a, ImVec2 c, float scale);

    Engine& engine_;
    ImFont* font_;
    std::vector<Entry> widgets_;
    StructureWatch watch_;
};

}  // namespace parkade::render
