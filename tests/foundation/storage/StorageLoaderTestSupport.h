/*
 * Replaces the network, the local cache and the shipped content, so that loader tests run frame by
 * frame with known results. A test scripts answers by address and places copies on disk, then
 * starts a load with the fixture's owner and steps frames. The loader asks the current transport
 * for a request and polls it until it is done. An answer is copied when the request is made, so
 * scripts have to be set before the load starts.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/storage/StorageTransport.h"
#include "platform/core/Component.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/io/ContentFolder.h"
#include "tests/foundation/storage/StorageTestSupport.h"

namespace StorageTesting {

// Answers downloads from a script instead of the network. A request reports progress 0.5 and
// is done at its second poll (so one frame after it started), unless the script says otherwise
// (ScriptProgress: the progress at each poll, the last one repeated).
class FakeTransport : public Kirra3::ContentLoader::StorageTransport {
public:
    // The body matters for a success and the error for a failure. The poll count is the number of
    // the IsDone call that first returns true.
    struct Answer {
        bool ok = true;
        std::string body;
        std::string error;
        int pollsUntilDone = 2;
    };

    // A second script for the same address replaces the first; requests already handed out keep
    // their own copy.
    void Succeed(const std::string& url, std::string body) { _answers[url] = Answer{true, std::move(body), {}, 2}; }
    void Fail(const std::string& url, std::string error) { _answers[url] = Answer{false, {}, std::move(error), 2}; }
    void Script(const std::string& url, Answer answer) { _answers[url] = std::move(answer); }
    void ScriptProgress(const std::string& url, std::vector<float> progressByPoll) {
        _progress[url] = std::move(progressByPoll);
    }

    const std::vector<std::string>& Requested() const { return _requested; }
    // Counts cancelled requests, not calls to Cancel, over the life of this transport.
    int CancelledCount() const { return *_cancelled; }

    std::unique_ptr<Kirra3::ContentLoader::StorageRequest> Get(const std::string& url, int timeoutSeconds,
                                                               std::int64_t maxBytes) override {
        // Recorded before the lookup, so requests for unscripted addresses are counted as well.
        // The three lists share their order: entry n of each belongs to the same request.
        _requested.push_back(url);
        _timeouts.push_back(timeoutSeconds);
        _maxBytes.push_back(maxBytes);
        auto found = _answers.find(url);
        // An address without a script fails like a missing page, at the second poll, so a
        // forgotten script shows up as a failed load instead of a hang.
        Answer answer = found != _answers.end() ? found->second : Answer{false, {}, "HTTP 404 Not Found", 2};
        auto progress = _progress.find(url);
        return std::make_unique<Request>(std::move(answer), progress != _progress.end() ? progress->second
                                                                                          : std::vector<float>{},
                                         _cancelled);
    }
    const std::vector<int>& Timeouts() const { return _timeouts; }
    const std::vector<std::int64_t>& MaxBytes() const { return _maxBytes; }

private:
    // Holds its own copies and shares the cancel counter, so it does not depend on the transport
    // that made it, for example after StartOver replaces that transport.
    class Request : public Kirra3::ContentLoader::StorageRequest {
    public:
        Request(Answer answer, std::vector<float> progressByPoll, std::shared_ptr<int> cancelled)
            : _answer(std::move(answer)), _progressByPoll(std::move(progressByPoll)), _cancelled(std::move(cancelled)) {
            // The response is complete from the start; IsDone alone decides when the loader may
            // read it.
            _response.ok = _answer.ok;
            _response.error = _answer.error;
            _response.bytes.assign(_answer.body.begin(), _answer.body.end());
        }
        // Each call counts as one poll, which is why the counter is mutable. With a count of 2 the
        // first call gives false and the second true. A cancelled request stops counting and is
        // never done.
        bool IsDone() const override { return !_isCancelled && ++_polls >= _answer.pollsUntilDone; }
        float Progress() const override {
            const auto& steps = _progressByPoll;
            if (steps.empty()) {
                return 0.5f;
            }
            // Poll n reads entry n - 1, held within the list. With 0.2 and 0.6 scripted, the first
            // poll gives 0.2, and the second and later ones 0.6. Before the first poll the index
            // would be -1, so it is raised to 0.
            return steps[std::min<std::size_t>(static_cast<std::size_t>(std::max(_polls - 1, 0)), steps.size() - 1)];
        }
        const Kirra3::ContentLoader::StorageResponse& Response() const override { return _response; }
        void Cancel() override {
            // The guard keeps a repeated Cancel from being counted twice.
            if (!_isCancelled) {
                _isCancelled = true;
                ++*_cancelled;
            }
        }

    private:
        Answer _answer;
        std::vector<float> _progressByPoll;
        Kirra3::ContentLoader::StorageResponse _response;
        mutable int _polls = 0;
        bool _isCancelled = false;
        std::shared_ptr<int> _cancelled;
    };

    std::map<std::string, Answer> _answers;
    std::map<std::string, std::vector<float>> _progress;
    std::vector<std::string> _requested;
    std::vector<int> _timeouts;
    std::vector<std::int64_t> _maxBytes;
    std::shared_ptr<int> _cancelled = std::make_shared<int>(0);
};

// Runs the load requests.
class LoaderOwner : public Platform::Component {};

// A temporary data folder and content folder, a fake transport and an owner for the requests.
class LoaderFixture : public DataFolderFixture {
protected:
    // The base comes first because it prepares the data folder. The owner is created last, after
    // the world has been reset, and with the transport and content root already in place.
    void SetUp() override {
        DataFolderFixture::SetUp();
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        Platform::ContentFolder::SetRoot(_content.Path());
        Kirra3::ContentLoader::StorageTransport::SetCurrent(_transport);
        _owner = Platform::GameObject::Create("Loader")->AddComponent<LoaderOwner>();
    }
    // The world is reset first, while the transport and folders that its loads use are still set.
    void TearDown() override {
        Platform::World::Instance().Reset();
        Kirra3::ContentLoader::StorageTransport::SetCurrent(nullptr);
        Platform::ContentFolder::SetRoot({});
        DataFolderFixture::TearDown();
    }

    // Empties both folders and scripts a new transport, for one more case in the same test.
    void StartOver() {
        // Removes the entries and keeps the two folders themselves, since the content root still
        // points at one of them.
        for (const auto* folder : {&_data.Path(), &_content.Path()}) {
            for (const auto& entry : std::filesystem::directory_iterator(*folder)) {
                std::filesystem::remove_all(entry.path());
            }
        }
        // A new transport also starts with empty request records and a cancel count of zero. The
        // world and the owner stay as they are.
        _transport = std::make_shared<FakeTransport>();
        Kirra3::ContentLoader::StorageTransport::SetCurrent(_transport);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Platform::FrameLoop::Step(1.0 / 60.0);
        }
    }
    void ShipEmbedded(const std::string& storageId, const std::string& text) {
        // Shipped copies carry an added ".bytes" ending; cached copies in the data folder use the
        // bare id.
        WriteFile(_content.Path() / (storageId + ".bytes"), text);
    }
    void CacheLocal(const std::string& storageId, const std::string& text) { WriteFile(_data.Path() / storageId, text); }
    // A local copy that exists but cannot be read.
    void BreakLocal(const std::string& storageId) { std::filesystem::create_directories(_data.Path() / storageId); }

    TemporaryFolder _content{"content"};
    std::shared_ptr<FakeTransport> _transport = std::make_shared<FakeTransport>();
    // Set in SetUp and not owned here; the component belongs to the game object created for it.
    LoaderOwner* _owner = nullptr;
};

} // namespace StorageTesting
