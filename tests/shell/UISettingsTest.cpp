/*
 * Drives the settings popup with simulated taps and checks what reaches the audio, vibration and
 * store services behind it. The fixture starts both managers on one shared user data record and
 * hands their runtime state to the screen templates as well, so the switches, the managers and the
 * tests look at the same objects. The store is replaced by a counter. A test shows the popup by
 * index, runs frames with Steps, presses objects found under the popup's panel, and then reads the
 * switches, the runtime data and the saved settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "audio/AudioChannelController_Base.h"
#include "audio/AudioChannels.h"
#include "audio/AudioDatabase.h"
#include "audio/AudioManager.h"
#include "audio/AudioRuntimeData_Base.h"
#include "audio/VibrationsManager.h"
#include "audio/VibrationsRuntimeData.h"
#include "foundation/storage/UserData.h"
#include "platform/io/DataFolder.h"
#include "platform/media/AudioSystem.h"
#include "services/iap/IAPManager.h"
#include "shell/screens/ScreenTemplates.h"
#include "shell/screens/UISettings.h"
#include "shell/screens/UIToggleView.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace ShellTest {
namespace {

using Tovrik::AudioManager::AudioChannelController_Base;
using Tovrik::AudioManager::AudioChannels;
using Tovrik::AudioManager::AudioSource_Base;

// The store stand-in, counting restores; a restore succeeds when told to.
class CountingStore : public IAPManager {
public:
    int restores = 0;
    bool succeeds = true;
    bool IsRestored() const override { return _restored; }
    // Answers at once: the callback runs before this method returns, and an empty callback is
    // skipped. The restored flag is set first, so code called from the callback already sees the
    // new state.
    void RestoreProduct(RestoreCallback onRestoreCompleted) override {
        ++restores;
        _restored = succeeds;
        if (onRestoreCompleted) {
            onRestoreCompleted(succeeds);
        }
    }

private:
    bool _restored = false;
};

// The settings popup over the game's audio manager (the shipped catalogue, both channels) and
// haptics service, both started on a save record in a folder of the test's own.
class SettingsPopup : public ShellFixture {
protected:
    static constexpr int Index = GUIName::UISettingsHandler;

    // The data folder is redirected before the managers are created, and both managers get their
    // runtime data and user data before their start call, so the start finds this test's folder
    // and objects.
    void SetUp() override {
        ShellFixture::SetUp();
        Platform::DataFolder::SetOverride(_data.Path());
        Platform::AudioSystem::SetMixer(nullptr);

        GameObject* audioObject = GameObject::Create("AudioManager");
        audio = audioObject->AddComponent<Pennfold::AudioManager::AudioManager>();
        audio->SetAudioChannelControllers({AudioChannelController_Base::Create(*audioObject, {"Channel_General"}),
                                           AudioChannelController_Base::Create(*audioObject, {"Channel_GamePlay"})});
        auto database = Tovrik::AudioManager::AudioDatabase::Load();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // catalogue.
        ASSERT_TRUE(database.ok) << database.message;
        audio->SetAudioDatabase(database.value);
        audio->SetAudioRuntimeData(audioRuntime);
        audio->SetUserData(userData);
        // Forget does not wait for the start to finish. The 30 steps further down give it frames,
        // and the two asserts after them check that both services are up.
        audio->DoInit().Forget();

        vibrations = GameObject::Create("VibrationsManager")
                         ->AddComponent<Pennfold::ModuleVibrations::VibrationsManager>();
        vibrations->SetVibrationsRuntimeData(vibrationsRuntime);
        vibrations->SetUserData(userData);
        vibrations->DoLoadService({}, {}, Platform::CancellationToken::None()).Forget();

        store = GameObject::Create("IAPManager")->AddComponent<CountingStore>();
        ScreenTemplateContext context;
        // The screens get the same two runtime objects as the managers. With separate ones the
        // switches would not follow what the managers do.
        context.audioRuntimeData = audioRuntime;
        context.vibrationsRuntimeData = vibrationsRuntime;
        ScreenTemplates::RegisterAll(context);
        Steps(30);
        ASSERT_TRUE(audio->isInitialized());
        ASSERT_TRUE(vibrations->isInitialized());
    }
    void TearDown() override {
        // The base goes down first, while the folder override is still in place. The temporary
        // folder is a member, so it outlives this method and goes with the fixture.
        ShellFixture::TearDown();
        Platform::DataFolder::SetOverride({});
    }

    UISettings* Screen() { return manager->GetGUI<UISettings>(Index); }
    // Looks the object up by its path below the popup's Panel; a miss is reported with that path.
    GameObject& At(const std::string& path) {
        GameObject* found = Screen()->GetGameObject().Find("Panel/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    UIToggleView& Switch(const std::string& name) { return *At(name).GetComponent<UIToggleView>(); }
    bool IsOn(const std::string& name) { return Switch(name).toggle()->IsOn(); }
    // Taps the screen at the object's centre instead of calling its handler, so the result depends
    // on where the layout has put the object.
    void Press(const std::string& path) { Tap(CentreOf(At(path))); }
    // The tests watch this channel's effect pool to learn about tap sounds, since playing one
    // takes an item from it.
    AudioChannelController_Base* General() {
        return audioRuntime->GetChannelControllerBase(AudioChannels::Channel_General);
    }

    std::shared_ptr<Pennfold::UserData> userData = std::make_shared<Pennfold::UserData>();
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntime =
        std::make_shared<Tovrik::AudioManager::AudioRuntimeData_Base>();
    std::shared_ptr<Pennfold::ModuleVibrations::VibrationsRuntimeData> vibrationsRuntime =
        std::make_shared<Pennfold::ModuleVibrations::VibrationsRuntimeData>();
    Pennfold::AudioManager::AudioManager* audio = nullptr;
    Pennfold::ModuleVibrations::VibrationsManager* vibrations = nullptr;
    CountingStore* store = nullptr;

private:
    Pennfold::IoTesting::TemporaryFolder _data;
};

// Music and vibration are switched off before the first show while effects stay on. A popup that
// opened with all switches alike, on or off, would fail.
TEST_F(SettingsPopup, OpensShowingTheSwitchesInForceAndShowingChangesNothing) {
    audio->SetIsMusicOn(false);
    vibrations->SetIsVibrationsActive(false);
    ASSERT_TRUE(manager->ShowGUI(Index));
    Steps(20);
    EXPECT_FALSE(IsOn("ToggleMusic"));
    EXPECT_TRUE(IsOn("ToggleSFX"));
    EXPECT_FALSE(IsOn("ToggleVibration"));
    EXPECT_FALSE(Switch("ToggleMusic").toggle_Dot_On()->ActiveSelf());
    EXPECT_TRUE(Switch("ToggleMusic").toggle_Dot_Off()->ActiveSelf());
    EXPECT_TRUE(Switch("ToggleSFX").toggle_Dot_On()->ActiveSelf());
    // Showing is not a tap: no setting changes and no tap sound plays.
    EXPECT_FALSE(audioRuntime->isMusicOn());
    EXPECT_TRUE(audioRuntime->isSFXOn());
    EXPECT_EQ(General()->sfxPool()->inUsingItemsCount(), 0);

    // Switched on elsewhere, the next opening shows it.
    manager->HideGUI(Index);
    audio->SetIsMusicOn(true);
    ASSERT_TRUE(manager->ShowGUI(Index));
    // Read with no step after the show, so the switch must be right as soon as ShowGUI returns.
    EXPECT_TRUE(IsOn("ToggleMusic"));
}

TEST_F(SettingsPopup, ATapAppliesItsSettingBeforeTheTapSoundAndSavesIt) {
    ASSERT_TRUE(manager->ShowGUI(Index));
    Steps(20);
    // Both observers write to this one list, so it records their order as well as their number.
    std::vector<std::string> order;
    audioRuntime->OnIsMusicOnChanged.Add([&order](bool on) { order.push_back(on ? "music on" : "music off"); });
    General()->sfxPool()->OnItemProvided.Add([&order](AudioSource_Base*) { order.push_back("tap sound"); });

    Press("ToggleMusic");
    // Music starts on, so the first tap turns it off. The exact comparison also rules out a second
    // change or a second sound.
    EXPECT_EQ(order, (std::vector<std::string>{"music off", "tap sound"}));
    EXPECT_FALSE(IsOn("ToggleMusic"));
    EXPECT_FALSE(userData->audioSettingsData().isMusic());

    // Sound switched off: its own tap sound is already silent.
    Press("ToggleSFX");
    EXPECT_FALSE(audioRuntime->isSFXOn());
    EXPECT_FALSE(userData->audioSettingsData().isSfx());
    std::vector<AudioSource_Base*> sounding = General()->sfxPool()->GetItemsInUsing();
    // Calling back() needs a non-empty list. The tap still takes a source from the pool, but that
    // source is muted, because the setting is applied before the sound is asked for.
    ASSERT_FALSE(sounding.empty());
    EXPECT_TRUE(sounding.back()->audioSource()->Mute());

    Press("ToggleVibration");
    EXPECT_FALSE(vibrationsRuntime->isVibrationsActive());
    EXPECT_FALSE(userData->vibrationsSettingsData().isVibrationsActive());
}

TEST_F(SettingsPopup, TheDotSlidesToTheEndOfTheStateAndASetIsNoTap) {
    ASSERT_TRUE(manager->ShowGUI(Index));
    Steps(20);
    UIToggleView& view = Switch("ToggleMusic");
    Platform::RectTransform* dot = view.toggle_DotTF();
    EXPECT_FLOAT_EQ(dot->AnchorMin().x, 1.0f) << "music is on: the dot rests at the right";

    Press("ToggleMusic");
    Steps(7); // about half of the 0.3 s slide
    // The wide bounds prove that the dot is on its way and did not jump, without depending on its
    // exact place in the slide.
    EXPECT_GT(dot->AnchorMin().x, 0.05f);
    EXPECT_LT(dot->AnchorMin().x, 0.95f);
    // With 7 steps being about half of the slide, 17 in all outlast it, so exact end values can be
    // expected.
    Steps(10);
    // Anchors and pivot meet at (0, 0.5) and the anchored position is zero, which puts the dot's
    // left edge on its parent's left edge at mid height.
    for (Platform::Vector2 value : {dot->AnchorMin(), dot->AnchorMax(), dot->Pivot()}) {
        EXPECT_FLOAT_EQ(value.x, 0.0f);
        EXPECT_FLOAT_EQ(value.y, 0.5f);
    }
    EXPECT_FLOAT_EQ(dot->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(dot->AnchoredPosition().y, 0.0f);
    EXPECT_FALSE(view.toggle_Dot_On()->ActiveSelf());
    EXPECT_TRUE(view.toggle_Dot_Off()->ActiveSelf());

    int toggled = 0;
    // Takes the place of the view's callback, so a toggle reported by the set call below would
    // raise the count.
    view.OnToggle = [&toggled] { ++toggled; };
    view.SetToggleOnOff(true);
    Steps(20);
    EXPECT_EQ(toggled, 0);
    EXPECT_TRUE(view.toggle()->IsOn());
    EXPECT_FLOAT_EQ(dot->Pivot().x, 1.0f);
    EXPECT_TRUE(view.toggle_Dot_On()->ActiveSelf());
}

TEST_F(SettingsPopup, RestoreAsksTheStoreUntilARestoreSucceededAndCloseHides) {
    ASSERT_TRUE(manager->ShowGUI(Index));
    Steps(20);
    int taps = 0;
    General()->sfxPool()->OnItemProvided.Add([&taps](AudioSource_Base*) { ++taps; });
    // The requests go 1, 2, 2: after the failed press the store is still unrestored and is asked
    // again, the second press succeeds, and the third finds it restored.
    store->succeeds = false;
    Press("BtnRestore");
    EXPECT_EQ(store->restores, 1);
    store->succeeds = true;
    Press("BtnRestore");
    Press("BtnRestore");
    EXPECT_EQ(store->restores, 2) << "restored once: the store is not asked again";
    EXPECT_EQ(taps, 3) << "every press taps";

    // The tap count has been compared by now, so a sound from this button cannot disturb it.
    Press("BtnClose");
    Steps(20);
    EXPECT_FALSE(manager->IsShowed(Index));
}

} // namespace
} // namespace ShellTest
