// Content in a temporary folder, with a few component and asset types to build templates from.
#pragma once

#include "SceneFixture.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>

namespace Engine::Testing {

struct ButtonStyle : Asset {
    Color Fill;
    // Styles can point at each other in a ring, as Normal and Pressed do below, so loading has to
    // cope with a reference to an asset that is not yet complete.
    Handle<ButtonStyle> Pressed;
    // This closes a second ring, across kinds: Normal names the Button template, and a button in
    // that template names Normal.
    Handle<Template> Prefab;
    static void Describe(FieldTable<ButtonStyle>& fields) {
        fields.Base<Asset>();
        fields.Add("Fill", &ButtonStyle::Fill);
        fields.Add("Pressed", &ButtonStyle::Pressed);
        fields.Add("Prefab", &ButtonStyle::Prefab);
    }
};

struct Label : Component {
    std::string Text;
    // Left out of Describe, so content can't set it.
    int Awakened = 0;
    static void Describe(FieldTable<Label>& fields) { fields.Add("Text", &Label::Text); }

protected:
    void Awake() override { ++Awakened; }
};

struct Button : Component {
    Handle<Label> Caption;
    Handle<SceneObject> Icon;
    Handle<ButtonStyle> Style;
    float Width = 1;
    std::vector<Handle<SceneObject>> Targets;
    std::string CaptionTextAtAwake; ///< Shows that Awake sees a whole tree.
    static void Describe(FieldTable<Button>& fields) {
        // Required makes content that leaves the caption unset fail to load, with an error that
        // names Button.Caption.
        fields.Add("Caption", &Button::Caption, FieldFlags::Required);
        fields.Add("Icon", &Button::Icon);
        fields.Add("Style", &Button::Style);
        fields.Add("Width", &Button::Width);
        fields.Add("Targets", &Button::Targets);
    }

protected:
    // Reads through the reference at the moment of waking, so the text is right only if the
    // caption was already linked and its own fields already filled.
    void Awake() override { CaptionTextAtAwake = Caption ? Caption->Text : "(none)"; }
};

/// Registered plainly, without naming its base: content and copies still know it as a component.
struct Spinner : Component {
    float DegreesPerSecond = 0;
    static void Describe(FieldTable<Spinner>& fields) {
        fields.Add("DegreesPerSecond", &Spinner::DegreesPerSecond);
    }
};

inline void RegisterTestTypes() {
    TypeRegistry::Instance().Register<Spinner>("Spinner");
    RegisterAsset<ButtonStyle>("ButtonStyle");
    RegisterComponent<Label>("Label");
    RegisterComponent<Button>("Button");
}

class TemplateFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterTestTypes();
        // The process id and test name keep tests from sharing a folder. The last part, "content",
        // is the root itself, so its parent is the folder to delete, and error messages begin with
        // "content/".
        Root = std::filesystem::temp_directory_path() /
               ("tandor-content-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
               "content";
        std::filesystem::remove_all(Root.parent_path());
        std::filesystem::create_directories(Root);
        Resources::SetRoots({Root});
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The roots are cleared before the folder is deleted, so the catalogue doesn't keep
        // pointing at files that are gone.
        Resources::SetRoots({});
        std::filesystem::remove_all(Root.parent_path());
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = Root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the index is rebuilt. Binary mode keeps the bytes of a baked scene exact.
        std::ofstream(path, std::ios::binary) << text;
        Resources::SetRoots({Root}); // re-index
    }
    /// The what() of the ContentError that loading `path` throws, or "" when it loads.
    std::string LoadError(const std::string& path) {
        // Only ContentError is turned into text; any other exception goes on up and fails the
        // test.
        try {
            Resources::LoadAsset(path);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path Root;
};

/// Styles that refer to each other, a button template and a panel of two buttons with overrides.
inline constexpr const char* kStyles = R"(
Normal:
  Type: ButtonStyle
  Fill: "#336699"
  Pressed: Pressed
  Prefab: Button
Pressed:
  Type: ButtonStyle
  Fill: [1, 0, 0]
  Pressed: Normal
Loud:
  Template: /ui/Normal
  Fill: "#FF0000"
)";

// References are written as paths to objects. Caption holds a Label, so "#Label" leads to the
// Label component on the child of that name, while Icon takes the object itself.
inline constexpr const char* kButton = R"(
Button:
  Components:
    - Type: Button
      Caption: "#Label"
      Icon: ./Icon
      Style: Normal
  Children:
    - Name: Label
      Components: [{Type: Label, Text: OK}]
    - Name: Icon
      Position: [1, 2, 3]
      Active: false
)";

// Overrides match children by name and components by type: Ok's Label entry changes only the text,
// and Cancel's Button entry keeps the inherited caption. The three targets reach a sibling, a
// child of Cancel, and Ok's label by way of the parent.
inline constexpr const char* kPanel = R"(
Panel:
  Tag: Menu
  Components: [{Type: Label, Text: Panel}]
  Children:
    - Template: Button
      Name: Ok
      Children:
        - Name: Label
          Components: [{Type: Label, Text: Accept}]
    - Template: Button
      Name: Cancel
      Rotation: [0, 90, 0]
      Components:
        - Type: Button
          Width: 2
          Style: /ui/Loud
          Targets: ["#Ok", "#Cancel/Icon", ../Ok/Label]
)";

} // namespace Engine::Testing
