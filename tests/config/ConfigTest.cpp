// The configuration file: every way a file can be unusable gives one line naming the file and,
// where there is one, the line or the key; nothing escapes as another kind of error.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/config/Config.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

class ConfigFile : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // The message Config::load gives, or "" when the file loads.
    std::string refusal(const std::filesystem::path& path) {
        try {
            Config::load(path);
        } catch (const ConfigError& e) {
            return e.what();
        }
        return "";
    }

    test::TempDir tmp{"parkade-config"};
    const std::filesystem::path& dir = tmp.path();
    std::filesystem::path file = dir / "parkade.json";  // absolute: tests run side by side
};

TEST_F(ConfigFile, UnusableFilesNameTheFileAndTheLine) {
    const struct {
        const char* text;
        const char* expectStart;  // after "<file>"
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ,\n}", ":3: not valid JSON ("},
        {"{\"a\": 1}\n\n\n}", ":4: not valid JSON ("},
        {"", ":1: not valid JSON ("},
        {"{\"window\": {\"width\": 1e400}}", ": not usable JSON (number overflow"},
        {"[1, 2]", ": the top level must be an object"},
    };
    for (const auto& c : cases) {
        const std::string got = refusal(write(c.text));
        EXPECT_EQ(got.rfind(file.string() + c.expectStart, 0), 0u) << c.text << "\n -> " << got;
    }
}

TEST_F(ConfigFile, DirectoryMissingAndOversizedFilesAreRefused) {
    EXPECT_EQ(refusal(dir), dir.string() + ": is a directory, not a file");
    EXPECT_EQ(refusal(dir / "none.json"),
              (dir / "none.json").string() + ": cannot be opened (No such file or directory)");
    std::string big = "{\"pad\": \"" + std::string(2u << 20, 'x') + "\"}";
    EXPECT_EQ(refusal(write(big)), file.string() + ": larger than 1024 KiB");
    // A device is refused before it is read, so an endless one never fills memory.
    EXPECT_EQ(refusal("/dev/zero"), "/dev/zero: is a device, not a file");
    // An editor's byte order mark is not a fault.
    EXPECT_EQ(refusal(write("\xEF\xBB\xBF{\"window\": {\"width\": 800}}")), "");
}

TEST_F(ConfigFile, AnObjectOfTheWrongTypeNamesItsKey) {
    const struct {
        const char* text;
        const char* key;      // read with a fallback
        const char* message;  // after "<file>: "
    } cases[] = {
        {R"({"window": 5})", "window.width", "window: expected an object"},
        {R"({"window": {"adSeconds": []}})", "window.adSeconds.prime",
         "window.adSeconds: expected an object"},
        {R"({"window": null})", "window.height", "window: expected an object"},
        {R"({"fileSelectorDemo": "x"})", "fileSelectorDemo.startPath",
         "fileSelectorDemo: expected an object"},
    };
    for (const auto& c : cases) {
        const Config config = Config::load(write(c.text));
        try {
            if (std::string(c.key).find("startPath") != std::string::npos)
                config.string(c.key, "/");
            else
                config.integer(c.key, 7);
            ADD_FAILURE() << c.text << " was taken for an absent " << c.key;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ": " + c.message) << c.text;
        }
    }
    // An absent object is still absent: the fallback holds.
    EXPECT_EQ(Config::load(write("{}")).integer("window.adSeconds.prime", 7), 7);
}

TEST_F(ConfigFile, ValuesOfTheWrongTypeOrRangeNameTheKey) {
    const Config c = Config::load(write(R"({"window": {"width": 1e10, "height": -3,
        "big": 18446744073709551615, "name": 7, "ok": 800}})"));
    const struct {
        const char* key;
        const char* message;
    } cases[] = {{"window.width", "expected an integer"},
                 {"window.big", "expected an integer"},
                 {"window.name", "expected a string"},
                 {"window.none", "missing"}};
    for (const auto& k : cases) {
        try {
            if (std::string(k.message) == "expected a string")
                c.string(k.key);
            else
                c.integer(k.key);
            ADD_FAILURE() << k.key << " was accepted";
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ": " + k.key + ": " + k.message);
        }
    }
    EXPECT_EQ(c.integer("window.height"), -3);
    EXPECT_EQ(c.integer("window.ok"), 800);
    EXPECT_EQ(c.integer("window.none", 5), 5);
    // A range is checked on the int the caller gets, the fallback included.
    EXPECT_EQ(c.integerIn("window.ok", 720, 160, 800), 800);
    EXPECT_EQ(c.integerIn("window.none", 720, 160, 800), 720);
    try {
        c.integerIn("window.height", 720, 160, 16384);
        ADD_FAILURE() << "window.height was accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file.string() + ": window.height: expected an integer from 160 to 16384, got -3");
    }
    EXPECT_THROW(c.integerIn("window.width", 720, 160, 16384), ConfigError);
    // Numbers may be whole or not; the range holds for both, the fallback is taken as given.
    EXPECT_EQ(c.numberIn("window.ok", 8, 0, 1000), 800.0);
    EXPECT_EQ(c.numberIn("window.none", 8.5, 0, 1), 8.5);
    try {
        c.numberIn("window.height", 8, 0.5, 600);
        ADD_FAILURE() << "window.height was accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file.string() + ": window.height: expected a number from 0.5 to 600, got -3");
    }
    EXPECT_THROW(c.numberIn("window", 8, 0, 600), ConfigError) << "an object";
}

}  // namespace
}  // namespace parkade
