#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/SavedState.h"
#include "support/TempDir.h"

namespace parkade::test {

// A save file in a fresh directory; what every store opened on it reports lands in `reports`.
class SaveFileFixture : public ::testing::Test {
protected:
    std::unique_ptr<SavedState> open() {
        return std::make_unique<SavedState>(
            file, [this](const std::string& line) { reports.push_back(line); });
    }

    TempDir dir;
    std::filesystem::path file = dir / "save.db";
    std::vector<std::string> reports;
};

}  // namespace parkade::test
