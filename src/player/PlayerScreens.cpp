/*
 * Builds three screens out of widgets in code: the touch layout editor, the settings screen and
 * the pause popup. Each builder makes a canvas, puts the visible parts under a root object,
 * switches that root off and adds the screen's component to the canvas, so the component's own
 * object stays active while the screen is hidden. The component receives pointers to its widgets
 * in a setup function. The settings screen and the popup share one block of switches and slider,
 * and building the settings screen also builds the editor that its touch button opens.
 */
#include "player/PlayerScreens.h"

#include <string>
#include <utility>
#include <vector>

#include "campaign/CanvasOrder.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "player/HudPictures.h"
#include "player/PausePopupWidget.h"
#include "player/PlayerSettings.h"
#include "player/SettingsWidget.h"
#include "player/TouchLayout.h"
#include "player/TouchLayoutEditor.h"
#include "player/UprightLayout.h"

namespace player {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Text;
using platform::Vector2;
using Factory = platform::WidgetFactory;

const Color kBackground(0.08f, 0.1f, 0.12f, 1);
const Color kButtonColor(0.25f, 0.3f, 0.35f, 1);
const Color kBoxColor(0.12f, 0.13f, 0.17f, 0.97f);
// The sensitivity slider below uses the same 700 width, so a change here needs one there to keep
// the column's edges in line.
constexpr Vector2 kRowButtonSize{700, 110};

platform::Button* MakeButton(GameObject* parent, std::string name, Vector2 anchor, Vector2 size,
                             Vector2 position, std::string label, int fontSize,
                             Text** labelText = nullptr) {
    // The name is read by two arguments whose order of evaluation is not fixed, so it must not be
    // moved into either; the label is used once and can be.
    return Factory::LabelledButton(Factory::At(name, parent, anchor, size, position), kButtonColor,
                                   name + "Text", std::move(label), fontSize, labelText);
}

// The switches and the sensitivity slider both screens show, in a column centred at x.
struct SettingsControls {
    platform::Button *music = nullptr, *sound = nullptr, *targetAssist = nullptr;
    Text *musicText = nullptr, *soundText = nullptr, *targetAssistText = nullptr;
    platform::Slider* slider = nullptr;
    Text* sliderText = nullptr;

    // Hands them to a screen that shows them (the settings screen, the pause popup).
    template <class Screen>
    void WireInto(Screen& w) const {
        // Works for any screen class with public members of these names; a renamed member stops
        // the build here rather than leaving a widget unset.
        w.MusicButton = music;
        w.MusicButtonText = musicText;
        w.SoundButton = sound;
        w.SoundButtonText = soundText;
        w.TargetAssistButton = targetAssist;
        w.TargetAssistButtonText = targetAssistText;
        w.SensitivitySlider = slider;
        w.SensitivitySliderText = sliderText;
    }
};
// Lays the column out downwards from top, which is the centre of the first button. Buttons are 110
// high and 140 apart, leaving 30 between them. With top at 230 they sit at 230, 90 and -50, the
// caption at -160 and the slider at -240.
SettingsControls BuildSettingsControls(GameObject* parent, float x, float top) {
    SettingsControls c;
    const Vector2 centre{0.5f, 0.5f};
    c.music = MakeButton(parent, "MusicButton", centre, kRowButtonSize, {x, top}, "MUSIC: On", 44,
                         &c.musicText);
    c.sound = MakeButton(parent, "SoundButton", centre, kRowButtonSize, {x, top - 140}, "Sound: On",
                         44, &c.soundText);
    c.targetAssist = MakeButton(parent, "TargetAssistButton", centre, kRowButtonSize,
                                {x, top - 280}, "TargetAssit: On", 44, &c.targetAssistText);
    // The caption and the value share one line of the column: 500 units centred at x - 100 and 200
    // centred at x + 250 meet at x + 150 and together span the 700 of the buttons.
    Factory::Label(
        Factory::At("SensitivityCaption", parent, centre, {500, 60}, {x - 100, top - 390}),
        "LOOK SENSITIVITY", 36, platform::TextAlignment::MiddleLeft);
    c.sliderText = Factory::Label(
        Factory::At("SensitivitySliderText", parent, centre, {200, 60}, {x + 250, top - 390}),
        PlayerSettings::SensitivityCaption(0.75f), 40);
    GameObject* slider =
        Factory::At("SensitivitySlider", parent, centre, {700, 70}, {x, top - 470});
    // The starting 0.75 is also written into the caption above, so the two must change together to
    // agree. It is set without notifying, so building the screen does not pass for a choice by the
    // player.
    c.slider = slider->AddComponent<platform::Slider>([](platform::Slider& s) {
        s.SetMinValue(PlayerSettings::kMinSensitivity);
        s.SetMaxValue(PlayerSettings::kMaxSensitivity);
        s.SetValueWithoutNotify(0.75f);
    });
    return c;
}

}  // namespace

TouchLayoutEditor* BuildTouchLayoutEditor() {
    // Done first, before the loads by picture name further down.
    RegisterHudPictures();
    GameObject* canvas =
        Factory::Canvas("TouchLayoutScreen", campaign::CanvasOrder::kTouchLayoutEditor);
    // In the mission's units, so each stand-in is where and as large as its button.
    canvas->GetComponent<platform::Canvas>()->referenceResolution = TouchLayout::kReference;
    // The title, the slider and the handles all hang under this root, so switching it off hides
    // the whole editor in one step.
    GameObject* root = Factory::Stretched("TouchLayoutEditor", canvas);
    Factory::Panel(root, Color(0.05f, 0.07f, 0.09f, 1));
    // Where the move stick rests, for the thumbs' bearings; it is not one of the buttons.
    GameObject* stick = Factory::At("StickRest", root, {0, 0}, {280, 280}, {300, 300});
    stick->AddComponent<platform::Image>([](platform::Image& image) {
        image.picture = platform::Pictures::Load("UI/Ring");
        image.color = Color(1, 1, 1, 0.2f);
    });
    const Vector2 top{0.5f, 1};
    Factory::Label(Factory::At("TouchLayoutTitle", root, top, {900, 90}, {0, -70}),
                   "TOUCH CONTROLS", 56);
    Factory::Label(Factory::At("TouchLayoutHint", root, top, {800, 60}, {0, -150}),
                   "Drag a button to move it; pick one to set its size", 30);
    Text* sizeText =
        Factory::Label(Factory::At("SizeText", root, top, {400, 60}, {-250, -220}), "", 36);
    GameObject* sliderObject = Factory::At("SizeSlider", root, top, {500, 60}, {200, -220});
    // The slider gets its limits but no value, and the text beside it starts empty, because no
    // control is picked yet.
    auto* slider = sliderObject->AddComponent<platform::Slider>([](platform::Slider& s) {
        s.SetMinValue(TouchLayout::kMinSize);
        s.SetMaxValue(TouchLayout::kMaxSize);
    });
    platform::Button* reset =
        MakeButton(root, "ResetButton", top, {300, 100}, {-170, -330}, "RESET", 40);
    platform::Button* done =
        MakeButton(root, "DoneButton", top, {300, 100}, {170, -330}, "DONE", 40);
    // Both lists follow the order of TouchLayout::Controls(), and a handle's position in them is
    // the index it is known by. Skipping an entry in one of them would make a handle act on
    // another control.
    std::vector<platform::Ref<platform::RectPlacement>> handles;
    std::vector<GameObject*> handleObjects;
    for (const TouchControlEntry& control : TouchLayout::Controls()) {
        // Anchor, size and offset come straight from the control's entry; size is one number, so
        // the handle is square.
        GameObject* handle = Factory::At(std::string(control.name) + "Handle", root, control.anchor,
                                         {control.size, control.size}, control.offset);
        handle->AddComponent<platform::Image>([](platform::Image& image) {
            image.picture = platform::Pictures::Load("UI/Disc");
            image.color = Color(1, 1, 1, 0.35f);
        });
        // The button makes the handle pickable; its own frame is off so that just the disc is
        // seen.
        handle->AddComponent<platform::Button>([](platform::Button& b) { b.drawFrame = false; });
        // A control with an empty label is shown as AUTO, and the same text goes to LabelSize so
        // the font fits what is drawn. The test reads the first character, so a label may be empty
        // but not null.
        Factory::Label(
            Factory::Stretched(std::string(control.name) + "HandleLabel", handle),
            *control.label ? control.label : "AUTO",
            TouchLayout::LabelSize(*control.label ? control.label : "AUTO", control.size));
        handles.emplace_back(handle->GetComponent<platform::RectPlacement>());
        handleObjects.push_back(handle);
    }
    root->SetActive(false);
    TouchLayoutEditor* editor = canvas->AddComponent<TouchLayoutEditor>([&](TouchLayoutEditor& e) {
        e.TouchLayoutEditorRoot = root;
        e.handles = handles;
        e.SizeSlider = slider;
        e.SizeText = sizeText;
        e.ResetButton = reset;
        e.DoneButton = done;
    });
    // A second pass is needed because the two sides refer to each other: the editor takes the
    // finished list of handles, and each handle takes the editor.
    for (std::size_t i = 0; i < handleObjects.size(); ++i) {
        handleObjects[i]->AddComponent<TouchLayoutHandle>([&](TouchLayoutHandle& h) {
            h.index = static_cast<int>(i);
            h.editor = editor;
        });
        // The index is captured by value, since the click comes long after the loop has ended. The
        // editor is looked up at that moment, and the click does nothing if there is none.
        const int index = static_cast<int>(i);
        handleObjects[i]->GetComponent<platform::Button>()->AddLayoutListener([index] {
            if (TouchLayoutEditor* live = TouchLayoutEditor::Instance.Get()) live->Select(index);
        });
    }
    return editor;
}

SettingsWidget* BuildSettingsScreen() {
    GameObject* canvas = Factory::Canvas("SettingsScreen", campaign::CanvasOrder::kSettingsScreen);
    GameObject* root = Factory::Stretched("SettingsWidget", canvas);
    Factory::Panel(root, kBackground);
    // The first row lies below the coin bar across the top (120 units), as on the home screen.
    platform::Button* back =
        MakeButton(root, "BackButton", {0, 1}, {200, 100}, {130, -190}, "BACK", 36);
    Factory::Label(Factory::At("SettingsTitle", root, {0.5f, 1}, {800, 100}, {0, -190}), "SETTINGS",
                   64);
    // The left column is centred at -420 and the right one at 420. With rows 700 wide, that leaves
    // 140 units between them, and both start at 230 with steps of 140 so their buttons line up.
    const SettingsControls c = BuildSettingsControls(root, -420, 230);
    const Vector2 centre{0.5f, 0.5f};
    platform::Button* touchLayout = MakeButton(root, "TouchLayoutButton", centre, kRowButtonSize,
                                               {420, 230}, "TOUCH CONTROLS", 44);
    // The editor is looked up when the button is pressed, so it does not matter that it is built
    // after this listener is added.
    touchLayout->AddLayoutListener([] {
        if (TouchLayoutEditor* editor = TouchLayoutEditor::Instance.Get()) editor->Show();
    });
    // The returned pointer is not needed: the editor has its own canvas and is reached through its
    // Instance.
    BuildTouchLayoutEditor();
    platform::Button* report =
        MakeButton(root, "ReportButton", centre, kRowButtonSize, {420, 90}, "REPORT A PROBLEM", 44);
    platform::Button* privacy =
        MakeButton(root, "PrivacyButton", centre, kRowButtonSize, {420, -50}, "PRIVACY POLICY", 44);
    platform::Button* language = MakeButton(root, "LanguageButton", centre, kRowButtonSize,
                                            {420, -190}, "LANGUAGE: ENGLISH", 44);
    // Only one language is built in: the button shows it and cannot be pressed.
    language->interactable = false;
    // Held upright the two columns become one, at a thumb's size: the switches and the slider,
    // then the others, under the title moved clear of the back button.
    struct Upright {
        const char* name;
        Vector2 at;
    };
    // Names must match the objects made above. Positions are measured from the anchor a part
    // already has: the title's -300 is from the top edge, where its 100 units of height start at
    // 250, just under the back button's end at 240. The others count from the centre. The back
    // button is not listed and keeps its place.
    constexpr Upright kUpright[] = {
        {"SettingsTitle", {0, -300}},        {"MusicButton", {0, 500}},
        {"SoundButton", {0, 360}},           {"TargetAssistButton", {0, 220}},
        {"SensitivityCaption", {-100, 110}}, {"SensitivitySliderText", {250, 110}},
        {"SensitivitySlider", {0, 30}},      {"TouchLayoutButton", {0, -120}},
        {"ReportButton", {0, -260}},         {"PrivacyButton", {0, -400}},
        {"LanguageButton", {0, -540}},
    };
    std::vector<UprightLayout::Part> parts;
    // Looks through the root's direct children, so it has to run after the last of them is made. A
    // name without a match is dropped silently, and that part would then keep its sideways
    // position when upright.
    for (const Upright& part : kUpright)
        for (int i = 0; i < root->transform().ChildCount(); ++i) {
            GameObject& child = root->transform().Child(i).gameObject();
            if (child.Name() == part.name)
                parts.push_back({child.GetComponent<platform::RectPlacement>(), part.at, {}});
        }
    // The list is moved out of the local variable, which is not to be used after this.
    canvas->AddComponent<UprightLayout>(
        [&parts](UprightLayout& layout) { layout.parts = std::move(parts); });
    root->SetActive(false);
    // The touch layout button is not handed over, because its listener is already complete.
    return canvas->AddComponent<SettingsWidget>([&](SettingsWidget& w) {
        w.SettingsScreenWidgetRoot = root;
        c.WireInto(w);
        w.BackButton = back;
        w.LanguageButton = language;
        w.ReportButton = report;
        w.PrivacyButton = privacy;
    });
}

PausePopupWidget* BuildPausePopup() {
    GameObject* canvas = Factory::Canvas("PausePopup", campaign::CanvasOrder::kPausePopup);
    // A box in the middle of a mission played by thumbs: sized, like the touch buttons, by the
    // screen's shorter side, so its buttons keep a finger's size on a phone held upright.
    canvas->GetComponent<platform::Canvas>()->referenceResolution = TouchLayout::kReference;
    GameObject* root = Factory::Stretched("PausePopupWidget", canvas);
    Factory::Panel(root, Color(0, 0, 0, 0.65f));
    // The box is 980 high, so its edges lie 490 from the centre. With the column's top at 250 the
    // slider ends at -255, while the two bottom buttons reach up to -335, which leaves 80 units
    // free. Another row needs a taller box.
    GameObject* box = Factory::At("PauseBox", root, {0.5f, 0.5f}, {900, 980});
    Factory::Panel(box, kBoxColor);
    Factory::Label(Factory::At("PauseTitle", box, {0.5f, 1}, {800, 100}, {0, -70}), "PAUSED", 64);
    const SettingsControls c = BuildSettingsControls(box, 0, 250);
    // The object is called ReportButton but its label and its job are to resume; likewise
    // PrivacyButton below is the one that leaves. The popup's fields carry the same names, so a
    // search by name has to use these and not the labels.
    platform::Button* resume =
        MakeButton(box, "ReportButton", {0.5f, 0}, {380, 110}, {-210, 100}, "RESUME", 44);
    platform::Button* leave =
        MakeButton(box, "PrivacyButton", {0.5f, 0}, {380, 110}, {210, 100}, "LEAVE", 44);
    root->SetActive(false);
    // PlayerPause finds the popup through PausePopupWidget::Instance, so a caller need not pass
    // this pointer on to it.
    return canvas->AddComponent<PausePopupWidget>([&](PausePopupWidget& w) {
        w.PausePopupWidgetRoot = root;
        c.WireInto(w);
        w.ReportButton = resume;
        w.PrivacyButton = leave;
    });
}

}  // namespace player
