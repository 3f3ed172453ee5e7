/*
 * Checks how pictures and audio are found in the shipped content, the local cache or the cloud,
 * and what a load reports for each source. Loads usually go through Run, which starts one and
 * steps frames until the completion handler has counted it; the loopback and sample tests step
 * frames themselves. Shipped copies are planted under _content, cached ones lie under _data, and
 * the scripted _transport answers for the cloud. Files and answers must be in place before the
 * load starts, and StartOver separates the scenarios inside one test.
 */
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "foundation/storage/MediaStorageReactive.h"
#include "foundation/storage/Sample.h"
#include "foundation/storage/TextureStorageReactive.h"
#include "platform/core/Log.h"
#include "tests/foundation/storage/StorageLoaderTestSupport.h"
#include "tests/support/TimeServiceTestServer.h"

namespace {

namespace fs = std::filesystem;
using namespace Kirra3::ContentLoader;
using Platform::Color;
using Platform::LogCapture;

constexpr const char* Url = "https://cdn.test/art/badge.svg?v=1";
// The storage id that Url leads to under the default prefix: the last path part and the version
// are kept, the folder "art" is not, so badge.svg?v=1 becomes badge.svg_v1. An address without a
// version gets _v0, as table.txt does in the last test. Change Url and this together.
constexpr const char* Id = "storages/default/badge.svg_v1";

// Four by two pixels: red on the left half, blue on the right.
const std::string Badge = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"2\">"
                          "<rect width=\"2\" height=\"2\" fill=\"#ff0000\"/>"
                          "<rect x=\"2\" width=\"2\" height=\"2\" fill=\"#0000ff\"/></svg>";

// A three by two PNG of one colour, made the way the desktop renderer writes its screenshots.
std::string GreenPng(const fs::path& folder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns a string.
    EXPECT_NE(surface, nullptr);
    // A null rectangle fills the whole surface, so any pixel can be checked later.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    const std::string path = (folder / "green.png").string();
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    // The encoded file is returned, not the pixels, so it can serve as a response body and be
    // compared byte for byte with the cached copy.
    auto bytes = Platform::Files::ReadText(path);
    EXPECT_TRUE(bytes.ok) << bytes.message;
    return bytes.value;
}

void ExpectBadge(const Platform::Texture2DPtr& texture) {
    // Stops the helper before a null texture is dereferenced; the calling test goes on.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    // Pixel (3, 1) is the corner opposite (0, 0). One must be red and the other blue, so a picture
    // mirrored left to right would fail.
    EXPECT_EQ(texture->GetPixel(3, 1), (Color{0, 0, 1, 1}));
}

class TextureAndMediaStorageTest : public StorageTesting::LoaderFixture {
protected:
    // Starts the load and steps frames until it completes; whether it completed at once.
    bool Run(StorageReactive& load, const std::string& url, StorageOption option) {
        // The count is cleared before the handler is attached, because a load may complete inside
        // OnStartLoadData. Each call adds another handler, so pass a fresh load every time;
        // reusing one would count its completion twice.
        completions = 0;
        load.OnCompletedLoadData.Add([this](StorageReactive&) { ++completions; });
        load.OnStartLoadData(*_owner, url, 20, option);
        // Read before any frame is stepped; true means that the start call itself completed the
        // load.
        const bool atOnce = completions == 1;
        // Ten frames are the limit, so a load that never completes fails the checks that follow
        // instead of hanging the test.
        for (int frame = 0; frame < 10 && completions == 0; ++frame) {
            Frames(1);
        }
        return atOnce;
    }

    int completions = 0;
};

TEST_F(TextureAndMediaStorageTest, APictureComesFromTheShippedCopyOrTheCacheDecoded) {
    // The shipped picture keeps its own extension beside the storage id.
    WriteFile(_content.Path() / (std::string(Id) + ".svg"), Badge);
    auto shipped = std::make_shared<TextureStorageReactive>();
    EXPECT_TRUE(Run(*shipped, Url, StorageOption::Normal));
    EXPECT_EQ(shipped->ReceiveData().loadType, LoadType::Embed);
    ExpectBadge(shipped->texture2D());
    EXPECT_EQ(shipped->GetResourceExtension(), ".svg");

    StartOver();
    // Puts the badge in the cache under the default prefix's id. The "art" load uses the same
    // address but misses this copy, which shows that the prefix is part of the id; the default
    // load then finds it.
    CacheLocal(Id, Badge);
    auto cached = std::make_shared<TextureStorageReactive>("art");
    Run(*cached, "https://cdn.test/art/badge.svg?v=1", StorageOption::Normal);
    // Another prefix, another storage id: nothing cached there yet, so it downloads and fails.
    EXPECT_EQ(cached->ReceiveData().loadType, LoadType::Error);
    auto local = std::make_shared<TextureStorageReactive>();
    Run(*local, Url, StorageOption::Normal);
    EXPECT_EQ(local->ReceiveData().loadType, LoadType::Local);
    EXPECT_EQ(local->ReceiveData().message, "DONE");
    ExpectBadge(local->texture2D());
    EXPECT_EQ(_transport->Requested().size(), 1u); // only the other prefix's
}

TEST_F(TextureAndMediaStorageTest, BytesThatAreNoPictureAreAnErrorAndNeverCached) {
    LogCapture log;
    // The transport reports success here, so it is the decoding step that has to turn the page
    // down. The text must not reach the cache either, or later loads would find it there.
    _transport->Succeed(Url, "<html>503 Service Unavailable</html>");
    auto cloudOnly = std::make_shared<TextureStorageReactive>();
    Run(*cloudOnly, Url, StorageOption::NeedEmBed);
    EXPECT_EQ(cloudOnly->ReceiveData().loadType, LoadType::Error);
    EXPECT_NE(cloudOnly->ReceiveData().message.find("is not a picture"), std::string::npos)
        << cloudOnly->ReceiveData().message;
    EXPECT_EQ(cloudOnly->texture2D(), nullptr);
    EXPECT_FALSE(fs::exists(_data.Path() / Id));

    // A broken cached copy is downloaded afresh, and the good download replaces it.
    StartOver();
    CacheLocal(Id, "not a picture");
    _transport->Succeed(Url, Badge);
    auto recovered = std::make_shared<TextureStorageReactive>();
    Run(*recovered, Url, StorageOption::Normal);
    EXPECT_EQ(recovered->ReceiveData().loadType, LoadType::Cloud);
    ExpectBadge(recovered->texture2D());
    // The cache holds the downloaded SVG text itself, not the decoded pixels.
    EXPECT_EQ(ReadFile(_data.Path() / Id), Badge);

    // A broken shipped copy is logged and passed over.
    StartOver();
    WriteFile(_content.Path() / (std::string(Id) + ".svg"), "garbage");
    auto noSource = std::make_shared<TextureStorageReactive>();
    Run(*noSource, Url, StorageOption::Normal);
    EXPECT_EQ(noSource->ReceiveData().loadType, LoadType::Error);
    // No answer is scripted for this scenario, so after the shipped copy is passed over the
    // download fails too. The load's message speaks only of the download; the bad shipped copy
    // shows up in the log alone.
    EXPECT_EQ(noSource->ReceiveData().message, "Can't Download the file");
    EXPECT_TRUE(log.Contains("[TextureStorageReactive] the shipped copy storages/default/badge.svg_v1 is not a picture"));
}

// The engine's HTTPS client, trusting only the local server's own certificate.
TEST_F(TextureAndMediaStorageTest, APictureDownloadedOverLoopbackIsDecodedAndCached) {
    TimeServiceTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error();
    // green.png lands at the top of the content folder, not under storages/default with a version,
    // so it does not sit where a shipped copy of this picture would.
    const std::string png = GreenPng(_content.Path());
    server.Answer(200, png);
    Platform::HttpClientSettings trust;
    trust.caBundlePem = server.CertificatePem();
    // Replaces the scripted transport, so this has to come before the load starts.
    StorageTransport::SetCurrent(StorageTransport::Https(trust));

    const std::string url = server.Url("/art/green.png?v=4");
    auto load = std::make_shared<TextureStorageReactive>();
    load->OnCompletedLoadData.Add([this](StorageReactive&) { ++completions; });
    load->OnStartLoadData(*_owner, url, 5, StorageOption::CloudPrioritized);
    // The answer arrives over a real socket, so frames alone would run out too soon. A thousand
    // frames with 5 ms of sleep each allow at least five seconds.
    for (int frame = 0; frame < 1000 && completions == 0; ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(load->ReceiveData().loadType, LoadType::Cloud) << load->ReceiveData().message;
    Platform::Texture2DPtr texture = load->texture2D();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // The last pixel of the three by two picture; a green byte of 255 reads back as 1.
    EXPECT_EQ(texture->GetPixel(2, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(server.LastPath(), "/art/green.png?v=4");
    EXPECT_EQ(ReadFile(_data.Path() / "storages/default/green.png_v4"), png);
}

TEST_F(TextureAndMediaStorageTest, AudioComesAsItsBytesWithItsType) {
    const std::string url = "https://cdn.test/sfx/tap.wav?v=2";
    // The shipped name is the storage id, tap.wav_v2, followed by the media type's own extension.
    // The content is no playable sound, which is enough because the clip carries the bytes as they
    // are.
    WriteFile(_content.Path() / "storages/default/tap.wav_v2.wav", "RIFF....WAVE");
    auto shipped = std::make_shared<MediaStorageReactive>(MediaType::WAV);
    EXPECT_TRUE(Run(*shipped, url, StorageOption::Normal));
    ASSERT_NE(shipped->clip(), nullptr);
    EXPECT_EQ(std::string(shipped->clip()->bytes.begin(), shipped->clip()->bytes.end()), "RIFF....WAVE");
    EXPECT_EQ(shipped->clip()->mediaType.audioType, Platform::AudioType::Wav);

    _transport->Succeed("https://cdn.test/music/theme.ogg", "OggS");
    auto downloaded = std::make_shared<MediaStorageReactive>("music", MediaType::OGG);
    Run(*downloaded, "https://cdn.test/music/theme.ogg", StorageOption::CloudOnly);
    EXPECT_EQ(downloaded->ReceiveData().loadType, LoadType::Cloud);
    ASSERT_NE(downloaded->clip(), nullptr);
    EXPECT_EQ(downloaded->clip()->bytes.size(), 4u);
    EXPECT_EQ(downloaded->clip()->mediaType.audioType, Platform::AudioType::OggVorbis);

    struct Extension {
        MediaType type;
        const char* extension;
    };
    for (const Extension& e : std::vector<Extension>{{MediaType::MP3, ".mp3"},
                                                     {MediaType::OGG_STREAMMING, ".ogg"},
                                                     {MediaType::WAV, ".wav"},
                                                     {MediaType{true, Platform::AudioType::Unknown}, ""}}) {
        EXPECT_EQ(e.type.GetMediaExtension(), e.extension);
    }
    EXPECT_TRUE(MediaType::MP3_STREAMMING.streamAudio);
    EXPECT_FALSE(MediaType::MP3.streamAudio);
}

TEST_F(TextureAndMediaStorageTest, StreamedAudioReportsOnlyItsFirstPartAndLogsTheEnd) {
    const std::string url = "https://cdn.test/music/theme.mp3";
    // Runs one scripted load and returns the progress values it reported. The five polls fit
    // within the ten frames that Run allows, and the handler may refer to the local list because
    // the load is over before the lambda returns.
    auto progressOf = [&](MediaType type, bool succeeds) {
        StorageTesting::FakeTransport::Answer answer;
        answer.ok = succeeds;
        answer.body = "ID3";
        answer.error = succeeds ? "" : "HTTP 500";
        answer.pollsUntilDone = 5;
        _transport->Script(url, answer);
        _transport->ScriptProgress(url, {0.1f, 0.2f, 0.3f, 0.2f, 0.9f});
        auto load = std::make_shared<MediaStorageReactive>(type);
        std::vector<float> reported;
        load->OnProgressLoadData.Add([&](float progress) { reported.push_back(progress); });
        Run(*load, url, StorageOption::CloudOnly);
        return reported;
    };
    // The last scripted value, 0.9, is not reported: the poll that finishes the load gives 1.0 in
    // its place.
    EXPECT_EQ(progressOf(MediaType::MP3, true), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.2f, 1.0f}));
    LogCapture log;
    // Past 30 % it goes quiet, also when the progress seems to fall back; the end still reports 1.
    EXPECT_EQ(progressOf(MediaType::MP3_STREAMMING, true), (std::vector<float>{0.1f, 0.2f, 1.0f}));
    // The raw 0.9 that the listener never saw is what the log records.
    EXPECT_TRUE(log.Contains("Streamming file on DONE : 0.9"));
    // A failed download gets no closing 1, so a listener cannot take it for a finished one.
    EXPECT_EQ(progressOf(MediaType::MP3_STREAMMING, false), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_TRUE(log.Contains("Streamming file on : " + url + " ERROR :: HTTP 500"));
}

TEST_F(TextureAndMediaStorageTest, TheSampleJoinsOneBytesAndOneAudioLoad) {
    // The address below has no version, hence the _v0 in the id.
    ShipEmbedded("storages/default/table.txt_v0", "id\tname");
    _transport->Succeed("https://cdn.test/sfx/tap.mp3", "ID3");
    LogCapture log;
    auto* sample = Platform::GameObject::Create("Sample")->AddComponent<Sample>();
    // Both addresses are set after AddComponent but before the first frame is stepped, so the
    // sample has them when its frames begin.
    sample->bytesUrl = "https://cdn.test/tables/table.txt";
    sample->mediaUrl = "https://cdn.test/sfx/tap.mp3";
    Frames(4);
    ASSERT_NE(sample->join(), nullptr);
    EXPECT_TRUE(sample->join()->IsCompleted());
    // One line covers both loads: the table came from the shipped copy, the sound from the
    // scripted transport.
    EXPECT_TRUE(log.Contains("[Sample] all loaded: true; https://cdn.test/tables/table.txt: Embed; "
                             "https://cdn.test/sfx/tap.mp3: Cloud (DONE)"));
}

} // namespace
