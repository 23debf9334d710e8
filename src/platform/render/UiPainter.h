#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/StructureWatch.h"
#include "platform/ui/IconArt.h"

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
    UiPainter(Engine& engine, ImFont* font, ui::IconSet icons)
        : engine_(engine), font_(font), icons_(std::move(icons)) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;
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

    // The GL texture of a widget's picture, 0 when it cannot be read (the widget then paints as a
    // plain shape; its hit test has said why in the log).
    unsigned texture(const ui::Widget& widget);

    Engine& engine_;
    ImFont* font_;
    ui::IconSet icons_;
    std::map<std::string, unsigned> textures_;
    std::vector<Entry> widgets_;
    StructureWatch watch_;
};

}  // namespace parkade::render
