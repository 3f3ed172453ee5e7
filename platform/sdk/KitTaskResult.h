#pragma once

#include <string>

namespace Platform::Sdk {

// How an asynchronous kit call ended, as the kits' own tasks report it.
enum class KitTaskStatus { Completed, Cancelled, Faulted };

struct KitTaskResult {
    KitTaskStatus status = KitTaskStatus::Completed;
    // What went wrong, for a fault; empty otherwise.
    std::string message;

    static KitTaskResult Completed() { return {}; }
    static KitTaskResult Cancelled() { return {KitTaskStatus::Cancelled, {}}; }
    static KitTaskResult Faulted(std::string message) { return {KitTaskStatus::Faulted, std::move(message)}; }
};

} // namespace Platform::Sdk
