#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "shell/GUIName.h"
#include "shell/screens/ScreenTemplates.h"
#include "tests/platform/backend/DesktopTestScene.h"
#include "tests/platform/backend/OffscreenFrame.h"

namespace DesktopTest {
namespace {

// Relative luminance of an sRGB colour (channels 0..1), and the contrast ratio of two of them.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Every screen of the game drawn from the shipped art at the reference resolution, with every
// part switched on (banners, badges and markers the game shows only at times) and a sample in
// every label the game fills at run time; then each label's letters are found (the pixels that
// change when it is hidden) and measured against what lies under them.
class ScreenContrast : public ShippedArtTest {
protected:
    static constexpr int Width = 1080;
    static constexpr int Height = 2340;
    static constexpr double MinimumContrast = 4.5;
    // Letters' anti-aliased rims may fall on a shape's edge; the darkest 5% of a label's pixels
    // are not held to the rule.
    static constexpr double Share = 0.05;


    static void ActivateAll(GameObject& object) {
        object.SetActive(true);
        for (int i = 0; i < object.ChildCount(); ++i) {
            ActivateAll(*object.Child(i));
        }
    }

};

TEST(ContrastRatio, FollowsTheRelativeLuminanceFormula) {
    struct Case {
        double r1, g1, b1, r2, g2, b2, ratio;
    };
    // Black on white is 21:1, a colour on itself 1:1, and mid grey #777777 on white 4.48, just
    // under the line (the usual reference values for the formula).
    const double grey = 0x77 / 255.0;
    const Case cases[] = {{0, 0, 0, 1, 1, 1, 21.0}, {0.3, 0.6, 0.2, 0.3, 0.6, 0.2, 1.0}, {grey, grey, grey, 1, 1, 1, 4.48}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Ratio(Luminance(c.r1, c.g1, c.b1), Luminance(c.r2, c.g2, c.b2)), c.ratio, 0.01);
    }
}

TEST_F(ScreenContrast, EveryLabelOnEveryScreenStandsOutFromWhatIsBehindIt) {
    OffscreenFrame frame(Width, Height);
    ASSERT_TRUE(frame.Ok()) << SDL_GetError();
    LogCapture log;
    for (int index = 0; index < GUIName::Count; ++index) {
        const std::string screenName = ScreenTemplates::TemplateKey(index);
        SCOPED_TRACE(screenName);
        InterfaceTestSupport::ResetWorldAndScreen();
        GameObject* root = nullptr;
        {
            ActivationBatch batch;
            root = GameObject::Create("Screen");
            ScreenTemplates::Build(index, *root);
        }
        ActivateAll(*root);
        std::vector<Text*> labels = root->GetComponentsInChildren<Text>();
        for (Text* label : labels) {
            if (label->PlainText().empty()) {
                label->SetText("88"); // what the game writes there: a count, a price, a time
            }
        }
        frame.Render();
        std::vector<std::uint32_t> shown(static_cast<size_t>(Width) * Height);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                shown[static_cast<size_t>(y) * Width + static_cast<size_t>(x)] = frame.At(x, y);
            }
        }
        // What lies under the letters: the screen with every label hidden (so one label's
        // letters are never taken for the ground of another drawn in the same place).
        std::vector<Color> inks;
        for (Text* label : labels) {
            inks.push_back(label->GetColor());
            label->SetColor(Color::Clear());
        }
        frame.Render();
        std::vector<std::uint32_t> ground(shown.size());
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                ground[static_cast<size_t>(y) * Width + static_cast<size_t>(x)] = frame.At(x, y);
            }
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            labels[i]->SetColor(inks[i]);
        }

        for (Text* labelPointer : labels) {
            // This label's letters: what changes when it alone is hidden (a label covered by a
            // part the screen shows instead of it changes nothing).
            Text& label = *labelPointer;
            const Color ink = label.GetColor();
            label.SetColor(Color::Clear());
            frame.Render();
            label.SetColor(ink);
            const std::string what = label.GetGameObject().Path() + " '" + label.PlainText() + "'";
            std::array<Vector3, 4> corners = label.GetRectTransform().GetWorldCorners();
            float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
            for (const Vector3& c : corners) {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
            }
            const int left = std::max(0, static_cast<int>(minX) - 4), right = std::min(Width, static_cast<int>(maxX) + 4);
            const int top = std::max(0, Height - static_cast<int>(maxY) - 4);
            const int bottom = std::min(Height, Height - static_cast<int>(minY) + 4);
            std::vector<double> ratios;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const size_t at = static_cast<size_t>(y) * Width + static_cast<size_t>(x);
                    if (shown[at] == frame.At(x, y)) {
                        continue;
                    }
                    const std::uint32_t without = ground[at];
                    const double br = ((without >> 16) & 0xFF) / 255.0, bg = ((without >> 8) & 0xFF) / 255.0,
                                 bb = (without & 0xFF) / 255.0;
                    // The letter's full colour over this background pixel.
                    const double a = ink.a;
                    const double lr = ink.r * a + br * (1 - a), lg = ink.g * a + bg * (1 - a), lb = ink.b * a + bb * (1 - a);
                    ratios.push_back(Ratio(Luminance(lr, lg, lb), Luminance(br, bg, bb)));
                }
            }
            if (ratios.empty()) {
                continue;
            }
            std::sort(ratios.begin(), ratios.end());
            const double low = ratios[static_cast<size_t>(static_cast<double>(ratios.size()) * Share)];
            EXPECT_GE(low, MinimumContrast) << what << " on " << screenName;
        }
    }
    EXPECT_FALSE(log.Contains("[Render] art")) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

} // namespace
} // namespace DesktopTest
