#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fileselector/DirectoryListing.h"
#include "platform/core/Behaviour.h"
#include "platform/gui/GuiStyle.h"

namespace parkade {

class Engine;
class Registry;

// A self-contained file browser window: the current directory as a row of clickable ancestors,
// its subdirectories and matching files as grids of buttons, a text field with the chosen name,
// and "Select" / "Cancel". The answer comes back through `Callback`.
class FileSelector : public Behaviour {
public:
    enum class Status : std::int32_t { Successful = 0, Cancelled = 1, Failed = 2, Destroyed = 3 };
    using SelectFileFunction = std::function<void(Status, const std::string&)>;

    const char* className() const override { return "FileSelector"; }
    static void describe(Registry& registry);
    static const char* statusName(Status status);

    std::string extension = ".*";
    SelectFileFunction Callback;
    bool open() const { return open_; }
    bool center = true;
    bool destroyOnClose = false;
    gui::GuiRect windowDimensions{0, 0, 600, 600};

    void Open();
    void Open(const std::string& startingDirectory);
    void Close();

    // A new selector on the hidden "Select File" host, open at `startingDirectory`, removed
    // once it has reported. The game has no global engine, so the caller names it.
    static void GetFile(Engine& engine, const std::string& startingDirectory,
                        SelectFileFunction Callback, const std::string& extension);
    // The same, starting in the application's data directory.
    static void GetFile(Engine& engine, SelectFileFunction Callback, const std::string& extension);

    // The look of every selector; an empty style stands for the skin's default.
    static gui::GuiStyle windowStyle();
    static void windowStyle(const std::optional<gui::GuiStyle>& style);
    static gui::GuiStyle buttonStyle();
    static void buttonStyle(const std::optional<gui::GuiStyle>& style);
    static gui::GuiStyle labelStyle();
    static void labelStyle(const std::optional<gui::GuiStyle>& style);
    static gui::GuiStyle titleStyle();
    static void titleStyle(const std::optional<gui::GuiStyle>& style);
    static gui::GuiStyle textFieldStyle();
    static void textFieldStyle(const std::optional<gui::GuiStyle>& style);

    // The host object, or null when there is none (never made, or gone with its scene).
    static SceneObject* host();

    void onGuiPass() override;
    void onDestruction() override;

private:
    friend class FS_Cleanup;

    void DrawFileSelector();
    void DrawAncestors(float width);
    void DrawChildDirectories(float column);
    void DrawFiles(float column);
    void DrawSelectedFile();
    void Report(Status status, const std::string& path);

    static std::vector<std::string> GetParentDirectories(const std::string& filePath,
                                                         bool includePaths);

    bool open_ = false;
    std::string path;
    std::string file;
    glm::vec2 scrollPosition{0.f};
    DirectoryListing listing_;  // what DrawChildDirectories and DrawFiles show

    static std::optional<gui::GuiStyle> _windowStyle, _buttonStyle, _labelStyle, _titleStyle,
        _textFieldStyle;
    static SceneObject* updater;
};

}  // namespace parkade
