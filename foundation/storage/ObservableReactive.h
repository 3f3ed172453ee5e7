#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/storage/StorageReactive.h"

namespace Kirra3::ContentLoader {

// A join of several loads: one combined progress (the mean of the loads' last progress) and one
// completion once every load has ended, with whether none of them ended in Error.
//
//   auto join = ObservableReactive::WhenAll({load});   // before the loads start
//   join->SubscribeOneData([](bool isAllSuccess, const ObservableReactive::Storages&) { ... });
//   load->OnStartLoadData(owner, url, 20, StorageOption::CloudOnly);
//
// The join keeps itself and its loads alive until it completes. A join over no loads is complete
// at once, and a completion action set on a complete join runs at once.
class ObservableReactive : public std::enable_shared_from_this<ObservableReactive> {
public:
    using Storages = std::vector<std::shared_ptr<StorageReactive>>;
    using CompletedAction = std::function<void(bool isAllSuccess, const Storages& storages)>;
    using ProgressAction = std::function<void(float progress)>;

    std::map<const StorageReactive*, float> reactiveProgress;
    int jobCompletedCount = 0;
    int jobCount = 0;
    CompletedAction OnAllJobCompleted;
    ProgressAction OnProgressJobs;

    static std::shared_ptr<ObservableReactive> WhenAll(Storages storages);

    // Replace OnAllJobCompleted / OnProgressJobs.
    ObservableReactive& SubscribeOneData(CompletedAction action);
    ObservableReactive& SubscribeOneProgress(ProgressAction action);

    bool IsCompleted() const { return _completed; }
    bool isAllSuccess() const { return _isAllSuccess; }
    const Storages& storages() const { return _storages; }

private:
    ObservableReactive() = default;

    void OnJobCompleted(const StorageReactive& storage);
    void OnJobProgress(const StorageReactive* storage, float progress);
    void Finish();

    Storages _storages;
    std::vector<std::pair<std::shared_ptr<StorageReactive>, std::pair<int, int>>> _subscriptions;
    bool _isAllSuccess = true;
    bool _completed = false;
};

} // namespace Kirra3::ContentLoader
