/*
 * Watches a set of loads through handlers on their events and reduces them to one progress and one
 * completion. WhenAll registers the handlers, OnJobProgress and OnJobCompleted receive the events,
 * and the completion that brings the count up to jobCount calls Finish. Finish removes the
 * handlers before it runs the completion action.
 */
#include "foundation/storage/ObservableReactive.h"

namespace Kirra3::ContentLoader {

std::shared_ptr<ObservableReactive> ObservableReactive::WhenAll(Storages storages) {
    std::shared_ptr<ObservableReactive> join(new ObservableReactive());
    join->_storages = std::move(storages);
    // Missing loads are included, so {load, null} gives 2; the null is counted as ended below, and
    // the join then waits for one load.
    join->jobCount = static_cast<int>(join->_storages.size());
    for (const auto& storage : join->_storages) {
        if (!storage) {
            continue;
        }
        join->reactiveProgress[storage.get()] = 0.0f;
        // The handlers hold the join, so it lives until its loads have ended; Finish lets go.
        int completedId = storage->OnCompletedLoadData.Add(
            [join](StorageReactive& done) { join->OnJobCompleted(done); });
        const StorageReactive* key = storage.get();
        int progressId = storage->OnProgressLoadData.Add(
            [join, key](float progress) { join->OnJobProgress(key, progress); });
        join->_subscriptions.push_back({storage, {completedId, progressId}});
    }
    // A missing load can never end; count it as a failed one.
    for (const auto& storage : join->_storages) {
        if (!storage) {
            join->_isAllSuccess = false;
            ++join->jobCompletedCount;
        }
    }
    // Reached by an empty list or one of nulls alone. No action can be set yet, so
    // SubscribeOneData runs it later.
    if (join->jobCompletedCount >= join->jobCount) {
        join->Finish();
    }
    return join;
}

ObservableReactive& ObservableReactive::SubscribeOneData(CompletedAction action) {
    OnAllJobCompleted = std::move(action);
    if (_completed && OnAllJobCompleted) {
        // The action may drop the caller's last reference to the join or set a new action, so the
        // join is held and a copy of the action is run.
        auto keepAlive = shared_from_this();
        CompletedAction run = OnAllJobCompleted;
        run(_isAllSuccess, _storages);
    }
    return *this;
}

ObservableReactive& ObservableReactive::SubscribeOneProgress(ProgressAction action) {
    OnProgressJobs = std::move(action);
    return *this;
}

void ObservableReactive::OnJobCompleted(const StorageReactive& storage) {
    if (_completed) {
        return;
    }
    if (storage.ReceiveData().loadType == LoadType::Error) {
        _isAllSuccess = false;
    }
    ++jobCompletedCount;
    if (jobCompletedCount >= jobCount) {
        Finish();
    }
}

void ObservableReactive::OnJobProgress(const StorageReactive* storage, float progress) {
    auto found = reactiveProgress.find(storage);
    if (found == reactiveProgress.end() || jobCount == 0) {
        return;
    }
    found->second = progress;
    float sum = 0.0f;
    for (const auto& [key, value] : reactiveProgress) {
        sum += value;
    }
    if (OnProgressJobs) {
        ProgressAction run = OnProgressJobs;
        // Divides by jobCount, not by the entries: loads at 0.5 and 1.0 give 0.75, while one at
        // 0.5 beside a missing load gives 0.25.
        run(sum / static_cast<float>(jobCount));
    }
}

void ObservableReactive::Finish() {
    // Set first, so the action sees a complete join and a late OnJobCompleted returns without
    // counting.
    _completed = true;
    // Removing our handlers breaks the join <-> load cycle; keep ourselves for this call.
    std::shared_ptr<ObservableReactive> keepAlive = weak_from_this().lock();
    // Moved to a local so that the loop walks a list nothing else can change.
    auto subscriptions = std::move(_subscriptions);
    _subscriptions.clear();
    for (auto& [storage, ids] : subscriptions) {
        storage->OnCompletedLoadData.Remove(ids.first);
        storage->OnProgressLoadData.Remove(ids.second);
    }
    if (OnAllJobCompleted) {
        CompletedAction run = OnAllJobCompleted;
        run(_isAllSuccess, _storages);
    }
}

} // namespace Kirra3::ContentLoader
