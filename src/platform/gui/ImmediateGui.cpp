/*
 * Lays out windows, labels, buttons and text fields through Dear ImGui and keeps a list of them
 * with their rectangles, which becomes lastPass_ when the pass ends. beginGuiPasses has to come
 * first: without a frame the widget calls hand back their input or do nothing. Labels and buttons
 * in the flow call beforeItem, which continues an open row, then submit an ImGui item, record it
 * and paint its rectangle with drawText. Scripted input waits in pendingClick_ and pendingText_
 * until a matching button or the next text field takes it.
 */
#include "platform/gui/ImmediateGui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

#include "platform/core/Engine.h"
#include "platform/gui/EscapedText.h"
#include "platform/gui/GuiContext.h"

namespace parkade::gui {

namespace {

ImU32 colour(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec4 vec4(const glm::vec4& c) {
    return ImVec4(c.r, c.g, c.b, c.a);
}

GuiRect itemRect() {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

ImmediateGui::ImmediateGui(Engine& engine)
    : engine_(engine), context_(std::make_unique<GuiContext>()) {}

ImmediateGui::~ImmediateGui() = default;

void ImmediateGui::beginGuiPasses() {
    thisPass_.clear();
    rowFirst_.clear();
    // These counters go into ImGui names, so they restart with the pass: the same calls in the
    // same order then find their windows and scroll offsets again.
    windowCalls_ = scrollCalls_ = 0;
    context_->beginFrame(engine_.input(), engine_.time().frameDuration);
}

void ImmediateGui::endGuiPasses() {
    if (!context_->inFrame()) return;
    context_->endFrame();
    // The finished list is swapped in whole, so lastPass_ does not change while a pass is being
    // built.
    lastPass_.swap(thisPass_);
}

float ImmediateGui::screenWidth() const {
    return GuiContext::kWidth;
}

float ImmediateGui::screenHeight() const {
    return GuiContext::kHeight;
}

// Must run before an item is submitted. The first item of the innermost row stays where the cursor
// is, and later ones are pulled up beside their predecessor.
void ImmediateGui::beforeItem() {
    if (rowFirst_.empty()) return;
    if (!rowFirst_.back()) ImGui::SameLine();
    rowFirst_.back() = false;
}

void ImmediateGui::record(WidgetKind kind, const std::string& label) {
    thisPass_.push_back({kind, label, itemRect()});
}

void ImmediateGui::drawText(const std::string& text, const GuiStyle& style, bool hoverable) {
    // An item scrolled out of view is not painted, though its caller has already recorded it.
    if (!ImGui::IsItemVisible()) return;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    // Pressed wins over hovered, and hovered over the plain background. A state colour with alpha
    // 0 counts as not set and falls through to the next.
    glm::vec4 fill = style.background;
    if (hoverable && ImGui::IsItemActive() && style.activeBackground.a > 0)
        fill = style.activeBackground;
    else if (hoverable && ImGui::IsItemHovered() && style.hoverBackground.a > 0)
        fill = style.hoverBackground;
    if (fill.a > 0) draw->AddRectFilled(a, b, colour(fill), 3.f);
    const ImVec4 clip(a.x, a.y, b.x, b.y);
    draw->AddText(context_->font(), style.fontSize,
                  ImVec2(a.x + style.padding.x, a.y + style.padding.y), colour(style.textColour),
                  text.data(), text.data() + text.size(), 0.f, &clip);
}

glm::vec2 ImmediateGui::calcSize(const std::string& text, const GuiStyle& style) const {
    const std::string shown = escapedText(text);
    const ImVec2 size = context_->font()->CalcTextSizeA(style.fontSize, FLT_MAX, 0.f, shown.data(),
                                                        shown.data() + shown.size());
    // The height is at least one line, so empty text still takes room: at 16 px with a vertical
    // padding of 3 it is 22.
    return {size.x + 2 * style.padding.x, std::max(size.y, style.fontSize) + 2 * style.padding.y};
}

GuiRect ImmediateGui::window(int id, const GuiRect& rect, const std::function<void(int)>& content,
                             const std::string& title, const GuiStyle& style) {
    if (!context_->inFrame()) return rect;
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, vec4(style.background));
    ImGui::PushStyleColor(ImGuiCol_Text, vec4(style.textColour));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(style.padding.x, style.padding.y));
    // Windows that share an identifier still get their own ImGui window, by call order, so two
    // open at once stack instead of merging their contents.
    const std::string shown = escapedText(title);
    // ImGui takes the identity from "###" on, so a title may change while the window stays the
    // same one: the first window call with id 3 is "###gui3.0".
    const std::string name =
        shown + "###gui" + std::to_string(id) + "." + std::to_string(windowCalls_++);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    ImGui::Begin(name.c_str(), nullptr, flags);
    // Begin has already used the padding and colours, so they are popped here and do not leak into
    // the widgets of the content.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
    thisPass_.push_back({WidgetKind::Window, shown, rect});
    const auto rows = rowFirst_.size();
    content(id);
    // Rows the content left open are dropped, or later items would join them. The minimum keeps
    // resize from adding rows when the content closed too many.
    rowFirst_.resize(std::min(rows, rowFirst_.size()));
    ImGui::End();
    return rect;
}

glm::vec2 ImmediateGui::beginScrollView(glm::vec2 position) {
    if (!context_->inFrame()) return position;
    const std::string name = "##scroll" + std::to_string(scrollCalls_++);
    ImGui::BeginChild(name.c_str(), ImVec2(0, 0), false);
    // Taken inside the child, so the key depends on the enclosing window as well as on the scroll
    // view's number.
    const unsigned key = ImGui::GetID("##offset");
    glm::vec2 now(ImGui::GetScrollX(), ImGui::GetScrollY());
    // The offset handed out last time tells who moved the view. If 40 was returned and 40 comes
    // back, the caller left it alone and ImGui's own offset, say 60 after the wheel, is returned;
    // if 0 comes back, the view is sent to 0.
    auto shown = scrollShown_.find(key);
    if (shown != scrollShown_.end() && shown->second != position) {
        // The caller moved it: scroll there (ImGui applies it on the next frame).
        ImGui::SetScrollX(position.x);
        ImGui::SetScrollY(position.y);
        now = position;
    }
    scrollShown_[key] = now;
    thisPass_.push_back({WidgetKind::ScrollView, {}, {}});
    return now;
}

void ImmediateGui::endScrollView() {
    if (!context_->inFrame()) return;
    ImGui::EndChild();
}

void ImmediateGui::beginHorizontal() {
    if (!context_->inFrame()) return;
    rowFirst_.push_back(true);
}

void ImmediateGui::endHorizontal() {
    // Without an open row this does nothing, so an extra call is harmless.
    if (!rowFirst_.empty()) rowFirst_.pop_back();
}

void ImmediateGui::space(float pixels) {
    if (!context_->inFrame()) return;
    const bool inRow = !rowFirst_.empty();
    beforeItem();
    // The gap runs along the layout: sideways within a row, downwards outside one. Negative sizes
    // become 0.
    ImGui::Dummy(inRow ? ImVec2(std::max(pixels, 0.f), 0.f) : ImVec2(0.f, std::max(pixels, 0.f)));
}

void ImmediateGui::label(const std::string& text, const GuiStyle& style,
                         std::optional<float> width) {
    if (!context_->inFrame()) return;
    const std::string shown = escapedText(text);
    glm::vec2 size = calcSize(text, style);
    if (width) size.x = *width;
    beforeItem();
    ImGui::Dummy(ImVec2(std::max(size.x, 0.f), size.y));
    record(WidgetKind::Label, shown);
    drawText(shown, style, false);
}

void ImmediateGui::label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    if (!context_->inFrame()) return;
    const std::string shown = escapedText(text);
    thisPass_.push_back({WidgetKind::Label, shown, rect});
    // Drawn at a fixed place behind the windows, without an ImGui item, so it neither moves the
    // layout cursor nor takes part in a row.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImVec2 a(rect.x, rect.y), b(rect.x + rect.width, rect.y + rect.height);
    if (style.background.a > 0) draw->AddRectFilled(a, b, colour(style.background));
    const ImVec4 clip(a.x, a.y, b.x, b.y);
    // A wrap width of 0 means no wrapping. With wrapping, a 200 px box with a padding of 4 leaves
    // 192 px for the text.
    const float wrap = style.wordWrap ? std::max(rect.width - 2 * style.padding.x, 1.f) : 0.f;
    draw->AddText(context_->font(), style.fontSize,
                  ImVec2(a.x + style.padding.x, a.y + style.padding.y), colour(style.textColour),
                  shown.data(), shown.data() + shown.size(), wrap, &clip);
}

bool ImmediateGui::button(const std::string& text, const GuiStyle& style,
                          std::optional<float> width) {
    if (!context_->inFrame()) return false;
    const std::string shown = escapedText(text);
    // A fixed width needs only the line's height, not the text's measure.
    glm::vec2 size =
        width ? glm::vec2(*width, style.fontSize + 2 * style.padding.y) : calcSize(text, style);
    beforeItem();
    // Numbered by the widgets recorded so far, so two buttons with the same text stay apart. The
    // number must be the same from press to release, or ImGui loses the click.
    const std::string id = "##button" + std::to_string(thisPass_.size());
    bool clicked = ImGui::InvisibleButton(id.c_str(), ImVec2(std::max(size.x, 1.f), size.y));
    record(WidgetKind::Button, shown);
    drawText(shown, style, true);
    // A scripted click matches the raw or the escaped text and is used up by the first button that
    // fits.
    if (pendingClick_ && (*pendingClick_ == shown || *pendingClick_ == text)) {
        pendingClick_.reset();
        clicked = true;
    }
    return clicked;
}

std::optional<std::size_t> ImmediateGui::buttonGrid(const std::vector<std::string>& names,
                                                    const GuiStyle& style, float column, float gap,
                                                    std::size_t perRow) {
    if (!context_->inFrame() || names.empty() || perRow == 0) return std::nullopt;
    const ImGuiStyle& imgui = ImGui::GetStyle();
    const float height = style.fontSize + 2 * style.padding.y;
    // Must equal what the row below really takes: button, spacing, gap, spacing. With a column of
    // 300, a gap of 10 and a spacing of 4 that is 318.
    const float across = std::max(column, 1.f) + std::max(gap, 0.f) + 2 * imgui.ItemSpacing.x;
    const float down = height + imgui.ItemSpacing.y;
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // Rounded up, so a part-filled last row counts: 10 names at 4 to a row give 3 rows.
    const std::size_t rows = (names.size() + perRow - 1) / perRow;

    // A script's click on a name out of view lays out that name's row as well.
    std::optional<std::size_t> asked;
    if (pendingClick_) {
        for (std::size_t i = 0; i < names.size() && !asked; ++i)
            if (names[i] == *pendingClick_ || escapedText(names[i]) == *pendingClick_) asked = i;
    }
    std::size_t recorded = 0;
    // Records names that are not laid out, with the rectangles they would have, so the list keeps
    // its order and a button's number does not depend on how far the grid is scrolled.
    auto recordUpTo = [&](std::size_t end) {
        for (; recorded < end; ++recorded) {
            const std::size_t row = recorded / perRow, col = recorded % perRow;
            thisPass_.push_back(
                {WidgetKind::Button,
                 escapedText(names[recorded]),
                 {origin.x + static_cast<float>(col) * across,
                  origin.y + static_cast<float>(row) * down, std::max(column, 1.f), height}});
        }
    };

    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(rows), down);
    // The forced row has to be named before the first Step, which settles the ranges to hand out.
    if (asked) {
        const int row = static_cast<int>(*asked / perRow);
        clipper.ForceDisplayRangeByIndices(row, row + 1);
    }
    std::optional<std::size_t> clicked;
    // A click ends the walk, so names after the clicked one are neither laid out nor recorded in
    // this pass.
    while (!clicked && clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd && !clicked; ++row) {
            const std::size_t first = static_cast<std::size_t>(row) * perRow;
            if (first < recorded) continue;  // a forced row the clipper hands out again
            recordUpTo(first);
            beginHorizontal();
            for (std::size_t i = first; i < std::min(first + perRow, names.size()); ++i) {
                if (button(names[i], style, column)) {
                    clicked = i;
                    break;
                }
                space(gap);
            }
            endHorizontal();
            // button has recorded these names itself, so the counter moves past them: a click on
            // index 5 leaves it at 6.
            recorded = clicked ? *clicked + 1 : std::min(first + perRow, names.size());
        }
    }
    if (!clicked) recordUpTo(names.size());
    return clicked;
}

std::string ImmediateGui::textField(const std::string& text, const GuiStyle& style) {
    if (!context_->inFrame()) return text;
    std::string edited = escapedText(text);
    beforeItem();
    ImGui::PushStyleColor(ImGuiCol_FrameBg, vec4(style.background));
    ImGui::PushStyleColor(ImGuiCol_Text, vec4(style.textColour));
    // GuiContext scales its font to 16 px, so the style's size is set as a ratio to that: 24 px
    // gives 1.5. The scale belongs to the window and is put back to 1 after the field.
    ImGui::SetWindowFontScale(style.fontSize / 16.f);
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x, 40.f));
    const std::string id = "##field" + std::to_string(thisPass_.size());
    const bool changed = ImGui::InputText(id.c_str(), &edited);
    ImGui::SetWindowFontScale(1.f);
    ImGui::PopStyleColor(2);
    record(WidgetKind::TextField, edited);
    if (pendingText_) {
        // Scripted text replaces the whole content and is returned as its raw bytes, while the
        // record made just above gets the escaped form.
        std::string typed = std::move(*pendingText_);
        pendingText_.reset();
        thisPass_.back().label = escapedText(typed);
        return typed;
    }
    // Untouched, the caller's bytes come back as they were, even where the field shows escapes.
    return changed ? edited : text;
}

// There is room for one click: it waits across passes until a button fits, and a newer call
// replaces it.
void ImmediateGui::clickNext(std::string label) {
    pendingClick_ = std::move(label);
}

// Goes to the next text field laid out, whichever that is, since fields are not told apart by
// name.
void ImmediateGui::typeNext(std::string text) {
    pendingText_ = std::move(text);
}

}  // namespace parkade::gui
