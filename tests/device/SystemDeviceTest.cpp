// Links: only plain https links reach the opener, and the opener never holds up the caller.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/SystemDevice.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

struct LinkCase {
    std::string url;
    bool safe;
};

// The scheme has to match in lower case from the very first character, so a leading space, a dash
// or a capital H is refused, and so is a bare scheme with nothing after it.
TEST(LinkSafety, OnlyPlainHttpsLinksOfSaneLengthPass) {
    const std::string host = "https://store.example.com/";
    // The address in host has 26 characters, so the case built with length 27 keeps the zero byte
    // and drops the x; without that length the string would end before the zero byte and no longer
    // test it. The last two cases are filled up to kMaxLinkLength and to one character more, which
    // pins the limit as inclusive.
    const LinkCase cases[] = {
        {"https://store.example.com/apps/parkade", true},
        {"https://a", true},
        {"https://", false},
        {"HTTPS://store.example.com/", false},
        {"Https://store.example.com/", false},
        {"http://store.example.com/", false},
        {"http:https://store.example.com/", false},
        {"httpss://store.example.com/", false},
        {" https://store.example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-https://store.example.com/", false},
        {"https://store.example.com/a b", false},
        {"https://store.example.com/\n--version", false},
        {"https://store.example.com/\t", false},
        {std::string("https://store.example.com/\0x", 27), false},
        {"https://store.example.com/\x7f", false},
        {"https://store.example.com/\xc3\xa7", true},  // UTF-8 is the opener's to encode
        {host + std::string(SystemDevice::kMaxLinkLength - host.size(), 'a'), true},
        {host + std::string(SystemDevice::kMaxLinkLength - host.size() + 1, 'a'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemDevice::isSafeLink(c.url), c.safe) << "\"" << c.url.substr(0, 60) << "\"";
}

// A stand-in opener on PATH that stays until the test lets it go.
class SlowOpener : public ::testing::Test {
protected:
    // The script writes its first argument to the file "started", then polls for the file
    // "release". It gives up after 400 naps of 0.05 s, about 20 s, so a failed test does not leave
    // it running for good.
    void SetUp() override {
        const auto script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "echo \"$1\" > \""
                              << (dir / "started").string()
                              << "\"\n"
                                 "i=0\n"
                                 "while [ ! -e \""
                              << (dir / "release").string()
                              << "\" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // getenv returns null for an unset variable, and a string must not be built from null.
        oldPath_ = getenv("PATH") ? getenv("PATH") : "";
        // Put in front, the directory wins over a real xdg-open; the old entries stay so that the
        // script still finds sleep.
        setenv("PATH", (dir.path().string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
    // Polls up to 400 times with 25 ms between, about 10 s. The final check gives the result, so a
    // file that appears during the last nap still counts.
    bool waitFor(const std::string& name) {
        for (int i = 0; i < 400 && !std::filesystem::exists(dir / name); ++i) usleep(25000);
        return std::filesystem::exists(dir / name);
    }

    TempDir dir;
    Log log;
    std::string oldPath_;
};

TEST_F(SlowOpener, OpeningALinkDoesNotWaitForTheOpener) {
    SystemDevice device(log, false);
    const std::string url = "https://store.example.com/apps/parkade";
    ASSERT_TRUE(device.openLink(url));
    // Still running: had openLink waited for it, it could only return after the release.
    EXPECT_EQ(device.openersRunning(), 1u);
    ASSERT_TRUE(waitFor("started"));
    std::string got;
    std::getline(std::ifstream(dir / "started"), got);
    EXPECT_EQ(got, url) << "the link arrives as one argument";

    std::ofstream(dir / "release") << "";
    // The script sees the release at its next poll, so its exit has to be awaited, and reapOpeners
    // is called in each round to collect it.
    for (int i = 0; i < 400 && device.openersRunning() > 0; ++i) {
        usleep(25000);
        device.reapOpeners();
    }
    EXPECT_EQ(device.openersRunning(), 0u) << "a finished opener is reaped, no zombie stays";
    EXPECT_TRUE(log.all().empty());
}

TEST_F(SlowOpener, UnsafeLinksNeverStartTheOpener) {
    SystemDevice device(log, false);
    EXPECT_FALSE(device.openLink("http://store.example.com/"));
    EXPECT_EQ(device.openersRunning(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "started"));
    // A refusal leaves one log entry, whereas the successful open in the test above leaves none.
    ASSERT_EQ(log.all().size(), 1u);
}

}  // namespace
}  // namespace parkade::test
