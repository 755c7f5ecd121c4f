// Every unit test runs on a data folder of its own for the whole process, so nothing a test
// saves (progress, settings) ever lands in the user's own folder. Fixtures that need a fresh
// folder set their own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Platform.h"
#include "support/TempFolder.h"

namespace {

class TestDataFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<wp::test::TempFolder>("unit-data");
        wp::Platform::setDataFolder(folder_->path().string());
    }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<wp::test::TempFolder> folder_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
