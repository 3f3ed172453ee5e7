/*
 * Runs a bytes load and a media load side by side and logs their shared progress and joint
 * outcome. Start builds both loaders, joins them, subscribes to the join and only then starts the
 * loads, both with the same timeout and option. The join is kept in a member, so each start
 * replaces the one before it.
 */
#include "foundation/storage/Sample.h"

#include "foundation/storage/BytesStorageReactive.h"
#include "foundation/storage/MediaStorageReactive.h"
#include "platform/core/Log.h"

namespace Kirra3::ContentLoader {
namespace {

const char* SourceName(LoadType type) {
    switch (type) {
    case LoadType::Cloud:
        return "Cloud";
    case LoadType::Local:
        return "Local";
    case LoadType::Embed:
        return "Embed";
    case LoadType::Error:
        // Falls to the return below the switch, which also serves a value outside the enumeration.
        break;
    }
    return "Error";
}

} // namespace

void Sample::Start() {
    auto bytes = std::make_shared<BytesStorageReactive>();
    auto media = std::make_shared<MediaStorageReactive>(mediaType);
    // The join is made, and its actions set, before the loads start: a load can end at once.
    _join = ObservableReactive::WhenAll({bytes, media});
    _join->SubscribeOneProgress([](float progress) {
        Platform::Log::Info("[Sample] progress " + std::to_string(progress));
    });
    _join->SubscribeOneData([](bool isAllSuccess, const ObservableReactive::Storages& storages) {
        std::string outcome = "[Sample] all loaded: " + std::string(isAllSuccess ? "true" : "false");
        for (const auto& storage : storages) {
            const ReceiveData& received = storage->ReceiveData();
            outcome += "; " + storage->cloudUrl() + ": " + SourceName(received.loadType);
            // With the message "DONE" a cloud load reads "<url>: Cloud (DONE)"; without a message
            // the brackets are left out.
            if (!received.message.empty()) {
                outcome += " (" + received.message + ")";
            }
        }
        Platform::Log::Info(outcome);
    });
    bytes->OnStartLoadData(*this, bytesUrl, timeout, storageOption);
    media->OnStartLoadData(*this, mediaUrl, timeout, storageOption);
}

} // namespace Kirra3::ContentLoader
