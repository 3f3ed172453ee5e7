/*
 * Feeds hand-made SDL events to SdlInput::Translate and checks the pointer events, keys and text
 * that Input then reports. Translate's result says whether the event was used. Input is read after
 * Input::BeginFrame, called directly or through NextFrame, so a test translates its events first
 * and begins the frame afterwards. Input and Screen are shared by the whole process, so the
 * fixture clears and resizes them around each test, while the SdlInput is new each time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/desktop/SdlInput.h"
#include "platform/core/Input.h"

using namespace Platform;

namespace {

// A window of 100x200 points over a 200x400 pixel screen (a double-density display).
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Clear();
        Screen::SetSize(200, 400);
        input.SetWindowSize(100, 200);
    }
    void TearDown() override {
        Input::Clear();
        // Screen outlives the test, so without this the 200x400 size would carry over into later
        // ones.
        Screen::SetSize(1080, 2340);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        // SDL_Event is a union: the position has to be written through the member that matches the
        // type, motion or button.
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        return event;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        // SDL gives finger positions as shares of the window from 0 to 1, not in points as for the
        // mouse.
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // The events the next frame sees, as "phase x,y #id".
    static std::vector<std::string> NextFrame() {
        Input::BeginFrame();
        std::vector<std::string> seen;
        for (const PointerEvent& e : Input::PointerEvents()) {
            // A phase other than Down or Move is written as "up".
            const char* phase = e.phase == PointerPhase::Down ? "down" : e.phase == PointerPhase::Move ? "move" : "up";
            seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)) + " #" + std::to_string(e.pointerId));
        }
        return seen;
    }
    SdlInput input;
};

TEST_F(SdlInputTest, TheLeftButtonPressesMovesAndReleasesWithYFlipped) {
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEMOTION, 5, 5))); // not pressed: no drag
    EXPECT_TRUE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)));
    EXPECT_TRUE(input.Translate(Mouse(SDL_MOUSEMOTION, 30, 20)));
    EXPECT_TRUE(input.Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 190)));
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONUP, 30, 190))); // no second release
    // Points are doubled to pixels and y is counted from the bottom: (10, 20) becomes (20, 40),
    // then 400 - 40 = 360; y 190 becomes 380, then 20. The mouse is pointer 0.
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"down 20,360 #0", "move 60,360 #0", "up 60,20 #0"}));
}

TEST_F(SdlInputTest, OtherButtonsAndSdlsMouseCopiesOfTouchesAreIgnored) {
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)));
    // SDL marks mouse events it makes from touches with this id. The finger event arrives as well,
    // so taking both would count one touch twice.
    EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(NextFrame().empty());
}

TEST_F(SdlInputTest, FingersAreSharesOfTheWindowWithTheirOwnPointerIds) {
    input.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    input.Translate(Finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f));
    input.Translate(Finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f));
    input.Translate(Finger(SDL_FINGERUP, 77, 0.75f, 0.25f));
    EXPECT_FALSE(input.Translate(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f))); // never went down
    // Pointer ids follow the order of going down, from 1, whatever SDL's finger id: 77 gets 1 and
    // 12 gets 2. The share (0.5, 0.25) is pixel (100, 100), flipped to 100,300. The unknown finger
    // 5 adds nothing.
    EXPECT_EQ(NextFrame(),
              (std::vector<std::string>{"down 100,300 #1", "down 0,0 #2", "move 150,300 #1", "up 150,300 #1"}));
    // The freed id is taken again.
    input.Translate(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));
    // Finger 12 is still down and keeps 2, so the new finger gets the 1 that 77 gave up, not 3.
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"down 100,200 #1"}));
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyAreTheBackKeyOncePerPress) {
    auto key = [](SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.repeat = repeat;
        return event;
    };
    EXPECT_TRUE(input.Translate(key(SDLK_ESCAPE)));
    // A nonzero repeat marks a key that is being held, not a new press.
    EXPECT_FALSE(input.Translate(key(SDLK_ESCAPE, 1)));
    EXPECT_FALSE(input.Translate(key(SDLK_a)));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.Translate(key(SDLK_AC_BACK)));
    EXPECT_TRUE(input.Translate(key(SDLK_RETURN)));
    Input::BeginFrame();
    // This Escape comes from SDLK_AC_BACK, since the real Escape press was reported in the frame
    // before.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Enter));
}

TEST_F(SdlInputTest, TypedTextIsInputTextAndOnlyBackspaceRepeatsWhileHeld) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The two escaped bytes are one UTF-8 character, so the text must come through byte for byte.
    // snprintf keeps it within SDL's fixed-size array.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "3\xC3\xA9");
    EXPECT_TRUE(input.Translate(typed));
    auto key = [](SDL_Keycode code, Uint8 repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.repeat = repeat;
        return event;
    };
    EXPECT_TRUE(input.Translate(key(SDLK_BACKSPACE, 1)));
    EXPECT_FALSE(input.Translate(key(SDLK_RETURN, 1)));
    Input::BeginFrame();
    EXPECT_EQ(Input::TextInput(), "3\xC3\xA9");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Enter));
    Input::BeginFrame();
    // Typed text lasts for one frame; the next one starts empty.
    EXPECT_EQ(Input::TextInput(), "");
}

} // namespace
