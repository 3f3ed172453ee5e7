/*
 * Prefixes log lines with a module tag fixed at compile time. Callers use one of the public
 * aliases, as in LogV2::ModuleShop::Log(message); each alias is a Channel bound to one tag array,
 * and its methods hand that tag, the message and the optional context to the three-argument
 * functions of the outer class. Those functions are private, so other code cannot pass a tag of
 * its own. No state is kept here, so calls need no particular order.
 */
#pragma once

#include <string_view>

namespace Platform {
class Object;
}

// Log lines with a fixed tag per module: "[" + tag + "] " + message.
class LogV2 {
private:
    static void Log(std::string_view tag, std::string_view message, const Platform::Object* context);
    static void LogWarning(std::string_view tag, std::string_view message, const Platform::Object* context);
    static void LogError(std::string_view tag, std::string_view message, const Platform::Object* context);

    // The parameter is the address of a character array with static storage; a string literal is
    // not allowed there, hence the named arrays below.
    template <const char* Tag> struct Channel {
        static void Log(std::string_view message, const Platform::Object* context = nullptr) {
            // The LogV2:: qualifier is needed: a plain Log would find Channel's own two-argument
            // method.
            LogV2::Log(Tag, message, context);
        }
        static void LogWarning(std::string_view message, const Platform::Object* context = nullptr) {
            LogV2::LogWarning(Tag, message, context);
        }
        static void LogError(std::string_view message, const Platform::Object* context = nullptr) {
            LogV2::LogError(Tag, message, context);
        }
    };

    // A new module needs an array here and a public alias below.
    static constexpr char AudioManagerTag[] = "AudioManager";
    static constexpr char GameplayControllerTag[] = "GameplayController";
    static constexpr char GeneralTag[] = "General";
    static constexpr char GUIManagerBaseTag[] = "GUIManagerBase";
    static constexpr char MapItemTag[] = "MapItem";
    static constexpr char ModuleAnalyticTag[] = "ModuleAnalytic";
    static constexpr char ModuleChestTag[] = "ModuleChest";
    static constexpr char ModuleCurrencyTag[] = "ModuleCurrency";
    static constexpr char ModuleHelpTag[] = "ModuleHelp";
    static constexpr char ModuleLevelTag[] = "ModuleLevel";
    static constexpr char ModuleShopTag[] = "ModuleShop";
    static constexpr char ModuleTutorialTag[] = "ModuleTutorial";
    static constexpr char ModuleVibrationsTag[] = "ModuleVibrations";

public:
    using AudioManager = Channel<AudioManagerTag>;
    using GameplayController = Channel<GameplayControllerTag>;
    using General = Channel<GeneralTag>;
    using GUIManagerBase = Channel<GUIManagerBaseTag>;
    using MapItem = Channel<MapItemTag>;
    using ModuleAnalytic = Channel<ModuleAnalyticTag>;
    using ModuleChest = Channel<ModuleChestTag>;
    using ModuleCurrency = Channel<ModuleCurrencyTag>;
    using ModuleHelp = Channel<ModuleHelpTag>;
    using ModuleLevel = Channel<ModuleLevelTag>;
    using ModuleShop = Channel<ModuleShopTag>;
    using ModuleTutorial = Channel<ModuleTutorialTag>;
    using ModuleVibrations = Channel<ModuleVibrationsTag>;
};
