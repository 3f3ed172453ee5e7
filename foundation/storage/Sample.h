#pragma once

#include <memory>
#include <string>

#include "foundation/storage/MediaType.h"
#include "foundation/storage/ObservableReactive.h"
#include "foundation/storage/StorageOption.h"
#include "platform/core/Component.h"

namespace Kirra3::ContentLoader {

// A demonstration of the loader for whoever picks it up: when it starts, one bytes load and one
// audio load run under one join, and the join's outcome is logged. Nothing in the game uses it.
class Sample : public Platform::CloneableComponent<Sample> {
public:
    std::string bytesUrl;
    std::string mediaUrl;
    MediaType mediaType = MediaType::MP3;
    int timeout = 20;
    StorageOption storageOption = StorageOption::Normal;

    void Start() override;

    // The join of the last start; none before it.
    const std::shared_ptr<ObservableReactive>& join() const { return _join; }

private:
    std::shared_ptr<ObservableReactive> _join;
};

} // namespace Kirra3::ContentLoader
