#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/storage/TextStorageReactive.h"
#include "tests/foundation/storage/StorageLoaderTestSupport.h"

namespace {

using namespace Kirra3::ContentLoader;

// The engine's HTTPS client behind the loader: a refused connection on the loopback interface
// comes back on the main thread as a failed download, and the shipped copy steps in.
class StorageHttpsTransportTest : public StorageTesting::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        StorageTransport::SetCurrent(nullptr);
    }
};

TEST_F(StorageHttpsTransportTest, ARefusedConnectionFailsTheDownloadAndFallsBack) {
    const char* url = "https://127.0.0.1:1/maps/m9.json?v=1";
    ShipEmbedded("storages/default/m9.json_v1", "shipped");
    auto load = std::make_shared<TextStorageReactive>();
    int completions = 0;
    load->OnCompletedLoadData.Add([&](StorageReactive&) { ++completions; });
    load->OnStartLoadData(*_owner, url, 5, StorageOption::CloudPrioritizedAndEmbed);
    for (int frame = 0; frame < 1000 && completions == 0; ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(load->ReceiveData().loadType, LoadType::Embed);
    EXPECT_EQ(load->ReceiveData().message, "Can't Download the file");
    EXPECT_EQ(load->text(), "shipped");
}

} // namespace
