/*
 * Builds the game's real content, board items from the catalogue and screens from their templates,
 * and gathers the sprite names their components ask for. The names go as a set to a lookup in the
 * sprite book loaded from the content folder, and one without an entry fails the test. Help icons
 * are read straight from their JSON table instead. The world, the frame clock and the event system
 * are shared static state, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gameplay/templates/MapItemTemplates.h"
#include "platform/backend/desktop/SpriteBook.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/ScreenSettings.h"
#include "shell/screens/ScreenTemplates.h"

namespace {

using namespace Platform;

// Every sprite name the shipped game can ask for must have a description, or it draws as a
// grey labelled box (board) or a plain rectangle (screens).
class ContentSprites : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        EventSystem::Reset();
    }

    // Uses EXPECT, so one run reports all the missing names of a set instead of stopping at the
    // first.
    static void ExpectDescribed(const SpriteBook& book, const std::set<std::string>& names, const std::string& where) {
        for (const std::string& name : names) {
            EXPECT_NE(book.Find(name), nullptr) << where << " uses sprite '" << name << "' with no description";
        }
    }
};

TEST_F(ContentSprites, EveryBoardItemOfTheCatalogueDrawsFromADescription) {
    auto book = SpriteBook::LoadFromContent();
    ASSERT_TRUE(book.ok) << book.message;
    std::set<std::string> all;
    for (int mapId : Pennfold::Gameplay::MapItemTemplates::CatalogueIds()) {
        // Items of earlier ids stay in the world until TearDown, but the names come from this
        // item's own children, so they do not mix.
        auto* item = Pennfold::Gameplay::MapItemTemplates::Create(mapId);
        ASSERT_NE(item, nullptr) << mapId;
        std::set<std::string> names;
        for (SpriteRenderer* renderer : item->GetGameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
            // A board renderer must name a sprite. The screen test below skips empty names
            // instead, because an image without one is drawn as a plain coloured rectangle.
            EXPECT_FALSE(renderer->SpriteName().empty()) << "map id " << mapId << ": " << renderer->GetGameObject().Path();
            names.insert(renderer->SpriteName());
        }
        EXPECT_FALSE(names.empty()) << "map id " << mapId << " draws nothing";
        ExpectDescribed(book.value, names, "map id " + std::to_string(mapId));
        all.insert(names.begin(), names.end());
    }
    // Kinds and variants stay apart: three animal heads and bodies, three foods, three fences.
    for (const char* prefix : {"board/animal/", "board/food/", "board/fence/"}) {
        // The set holds distinct names, so this counts different pictures: if two of three foods
        // shared one name, the count would be 2 and fail.
        const auto count = std::count_if(all.begin(), all.end(), [&](const std::string& name) { return name.starts_with(prefix); });
        EXPECT_GE(count, 3) << prefix;
    }
}

TEST_F(ContentSprites, EveryScreenImageAndHelpIconDrawsFromADescription) {
    auto book = SpriteBook::LoadFromContent();
    ASSERT_TRUE(book.ok) << book.message;
    // The bound comes from the settings table, so a screen added there is checked without a change
    // here.
    for (int index = 0; index < static_cast<int>(ScreenSettings::Screens.size()); ++index) {
        GameObject* root = GameObject::Create("Screen-" + std::to_string(index));
        ScreenTemplates::Build(index, *root);
        std::set<std::string> names;
        for (Image* image : root->GetComponentsInChildren<Image>(true)) {
            if (!image->Sprite().empty()) {
                names.insert(image->Sprite());
            }
        }
        ExpectDescribed(book.value, names, "screen " + ScreenTemplates::TemplateKey(index));
    }

    // Help buttons take their icon from the help table at run time.
    auto text = ContentFolder::LoadText("configs/helpconfigs.json");
    ASSERT_TRUE(text.ok) << text.message;
    auto json = JsonText::Parse(text.value);
    ASSERT_TRUE(json.ok) << json.message;
    std::set<std::string> icons;
    for (const JsonValue& help : json.value["_helpConfigs"]) {
        icons.insert(help["_icon"].get<std::string>());
    }
    // With no icons the lookup below would pass without having checked anything.
    EXPECT_FALSE(icons.empty());
    ExpectDescribed(book.value, icons, "configs/helpconfigs.json");
}

} // namespace
