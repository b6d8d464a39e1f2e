/*
 * Writes YAML content to a temporary folder, loads it through the catalogue and checks the objects
 * built from it. The same panel is made in several ways (from content, by cloning, from binary
 * data and from a baked file), and ExpectPanel holds them all to one set of expectations. Other
 * tests feed broken content or damaged bytes and compare the error, which for content names the
 * file and line. Content must be written before it is loaded, since each write also rebuilds the
 * index.
 */
#include "TemplateFixture.h"

#include "engine/scene/TemplateBinary.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class TemplateTest : public TemplateFixture {
protected:
    // Each write re-indexes the folder, and the styles name Button before its file exists.
    // Indexing therefore has to accept names it can't find yet and leave them to be looked up on
    // loading.
    void WriteUi() {
        Write("ui/Styles.yaml", kStyles);
        Write("ui/Button.yaml", kButton);
        Write("ui/Panel.yaml", kPanel);
    }

    /// Checks a panel made from the content above, wherever it came from.
    void ExpectPanel(SceneObject& panel) {
        // Protects the GetChild calls below from a missing child. A failed ASSERT leaves only this
        // helper, so the calling test goes on after it.
        ASSERT_EQ(panel.ChildCount(), 2u);
        EXPECT_EQ(panel.Tag, "Menu");
        SceneObject& ok = *panel.GetChild(0);
        SceneObject& cancel = *panel.GetChild(1);
        EXPECT_EQ(ok.Name, "Ok");
        EXPECT_EQ(cancel.Name, "Cancel");

        // Each button's references lead to its own children, not to the template's or a sibling's.
        auto* okButton = ok.GetComponent<Button>();
        auto* cancelButton = cancel.GetComponent<Button>();
        ASSERT_TRUE(okButton && cancelButton);
        // Comparing addresses is the point here: a reference left on the template's or a sibling's
        // label could hold a similar text, but not be the same object.
        EXPECT_EQ(okButton->Caption.TryGet(), ok.Find("Label")->GetComponent<Label>());
        EXPECT_EQ(okButton->Icon.TryGet(), ok.Find("Icon"));
        EXPECT_EQ(cancelButton->Caption.TryGet(), cancel.Find("Label")->GetComponent<Label>());
        EXPECT_EQ(okButton->Caption->Text, "Accept");
        EXPECT_EQ(cancelButton->Caption->Text, "OK");
        // Awake notes this text and no described field carries it, so content can't supply it. It
        // reads "Accept" only if the override and the caption link were both in place when Awake
        // ran.
        EXPECT_EQ(okButton->CaptionTextAtAwake, "Accept") << "Awake ran before the fields were set";
        ASSERT_EQ(cancelButton->Targets.size(), 3u);
        EXPECT_EQ(cancelButton->Targets[0].TryGet(), &ok);
        EXPECT_EQ(cancelButton->Targets[1].TryGet(), cancel.Find("Icon"));
        EXPECT_EQ(cancelButton->Targets[2].TryGet(), ok.Find("Label"));
        EXPECT_EQ(cancelButton->Width, 2);
        // Neither the template nor Ok sets a width, so the 1 comes from the member's initializer,
        // and Cancel's override of 2 must not leak into its sibling.
        EXPECT_EQ(okButton->Width, 1);

        // Object data and overrides.
        EXPECT_FALSE(ok.Find("Icon")->ActiveSelf());
        EXPECT_TRUE(Near(ok.Find("Icon")->GetTransform().LocalPosition(), {1, 2, 3}));
        EXPECT_TRUE(Near(cancel.GetTransform().LocalEulerAngles(), {0, 90, 0}, 1e-3f));

        // Assets are shared, not copied, and their cycle holds.
        auto* normal = Resources::Load<ButtonStyle>("ui/Normal");
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(okButton->Style.TryGet(), normal);
        EXPECT_EQ(cancelButton->Style.TryGet(), Resources::Load<ButtonStyle>("ui/Loud"));
        // Two steps round the ring, Normal to Pressed and back, must end at the very same object,
        // not at a second copy of Normal.
        EXPECT_EQ(normal->Pressed->Pressed.TryGet(), normal);
    }
};

} // namespace

TEST_F(TemplateTest, NestedTemplatesWithOverridesAndInnerReferences) {
    WriteUi();
    auto* panel = Resources::Load<Template>("ui/Panel");
    ASSERT_NE(panel, nullptr);
    SceneObject& made = Instantiate(*panel);
    ExpectPanel(made);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TemplateTest, DataAssetsReferToEachOtherAndVariantsKeepTheirTemplatesFields) {
    WriteUi();
    auto* loud = Resources::Load<ButtonStyle>("ui/Loud");
    auto* normal = Resources::Load<ButtonStyle>("ui/Normal");
    auto* pressed = Resources::Load<ButtonStyle>("ui/Pressed");
    ASSERT_TRUE(loud && normal && pressed);
    EXPECT_EQ(normal->Pressed.TryGet(), pressed);
    EXPECT_EQ(pressed->Pressed.TryGet(), normal);
    EXPECT_EQ(loud->Pressed.TryGet(), pressed) << "the variant shares its template's references";
    // The variant overrides only Fill. "#FF0000" here and the list [1, 0, 0] in Pressed must both
    // give the same colour, with alpha filled in as 1.
    EXPECT_EQ(loud->Fill, Color(1, 0, 0, 1));
    EXPECT_EQ(pressed->Fill, Color(1, 0, 0, 1));
    EXPECT_EQ(normal->Prefab.TryGet(), Resources::Load<Template>("ui/Button"));
    EXPECT_EQ(normal->Name, "Normal");
    // The path has neither the leading slash that content may use nor the file's name: the entry
    // comes from Styles.yaml but is known as ui/Normal.
    EXPECT_EQ(normal->Path, "ui/Normal");
}

TEST_F(TemplateTest, CloningRemapsInnerReferencesAndSharesAssets) {
    WriteUi();
    SceneObject& original = Instantiate(*Resources::Load<Template>("ui/Panel"));
    SceneObject& copy = Instantiate(original);
    ExpectPanel(copy);
    auto* copied = copy.GetChild(0)->GetComponent<Button>();
    auto* source = original.GetChild(0)->GetComponent<Button>();
    // A copied button must point at its own copied label, while the style, being an asset, stays
    // the same object in both.
    EXPECT_NE(copied->Caption.TryGet(), source->Caption.TryGet());
    EXPECT_EQ(copied->Style.TryGet(), source->Style.TryGet());
    // A reference out of the copied subtree stays as it was.
    SceneObject& cancelCopy = Instantiate(*original.GetChild(1));
    // Only Cancel is copied here. Its first target, Ok, lies outside the copy and still means the
    // original; its second, Cancel's own icon, lies inside and is remapped.
    EXPECT_EQ(cancelCopy.GetComponent<Button>()->Targets[0].TryGet(), original.GetChild(0));
    EXPECT_EQ(cancelCopy.GetComponent<Button>()->Targets[1].TryGet(), cancelCopy.Find("Icon"));
}

TEST_F(TemplateTest, DataAssetCopiesShareTheirReferences) {
    WriteUi();
    auto* normal = Resources::Load<ButtonStyle>("ui/Normal");
    // The caller owns this copy, and changing it must leave the catalogue's asset alone, as the
    // last check shows. Pressed is copied as a reference, so both styles share one pressed style.
    std::unique_ptr<ButtonStyle> copy = Instantiate(*normal);
    EXPECT_NE(copy.get(), normal);
    EXPECT_EQ(copy->Fill, normal->Fill);
    EXPECT_EQ(copy->Pressed.TryGet(), normal->Pressed.TryGet());
    copy->Fill = Color::Black();
    EXPECT_NE(normal->Fill, Color::Black());
}

TEST_F(TemplateTest, SurvivesTheBinaryForm) {
    WriteUi();
    SceneObject& made = Instantiate(*Resources::Load<Template>("ui/Panel"));
    std::unique_ptr<Template> captured = CaptureTemplate(made);
    std::vector<uint8_t> bytes = WriteTemplateBinary(*captured);
    std::unique_ptr<Template> read = ReadTemplateBinary(bytes);
    // Writing what was read must give the same bytes, so reading loses nothing that the writer
    // puts in the file.
    EXPECT_EQ(WriteTemplateBinary(*read), bytes);
    // ExpectPanel compares styles with the catalogue's own objects, so the binary form has to link
    // back to catalogued assets and not bring copies of them.
    ExpectPanel(Instantiate(*read));

    // The catalogue loads a baked file as a template.
    Write("baked/Panel.tscene", std::string(bytes.begin(), bytes.end()));
    auto* baked = Resources::Load<Template>("baked/Panel");
    ASSERT_NE(baked, nullptr);
    ExpectPanel(Instantiate(*baked));
}

TEST_F(TemplateTest, CorruptBakedScenesFailCleanly) {
    WriteUi();
    std::vector<uint8_t> bytes =
        WriteTemplateBinary(*CaptureTemplate(Instantiate(*Resources::Load<Template>("ui/Panel"))));
    // Every shorter prefix, from no bytes at all to one byte missing, must be refused with this
    // type of exception.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(ReadTemplateBinary(std::span(bytes).first(size)), BinaryFormatError) << size;
    // A changed byte may still give a readable file, for example inside a name, so success is
    // accepted too. What fails the test is any other exception, which would escape the catch.
    for (size_t at = 0; at < bytes.size(); ++at)
        for (uint8_t value : {uint8_t(0), uint8_t(0x7F), uint8_t(0xFF)}) {
            std::vector<uint8_t> damaged = bytes;
            damaged[at] = value;
            try {
                ReadTemplateBinary(damaged);
            } catch (const BinaryFormatError&) {
            }
        }
    std::vector<uint8_t> newer = bytes;
    // Byte 8 is where the reader finds the version, as the expected message says. The version must
    // be checked early enough to give this message and not a complaint about later data.
    newer[8] = 9;
    try {
        ReadTemplateBinary(newer);
        // FAIL returns from the test, so it is reached only if the newer version was read without
        // an exception.
        FAIL();
    } catch (const BinaryFormatError& e) {
        EXPECT_STREQ(e.what(), "at byte 8: baked scene version 9; this build reads version 1");
    }
}

TEST_F(TemplateTest, ContentErrorsNameFileAndLine) {
    WriteUi();
    struct Case {
        const char* yaml;
        const char* message;
    };
    const Case cases[] = {
        {"Bad:\n  Components:\n    - Type: Label\n      Txt: OK\n",
         "content/ui/Bad.yaml:4: unknown field Txt in Label (did you mean Text?)"},
        {"Bad:\n  Components:\n    - Type: Lable\n", "content/ui/Bad.yaml:3: unknown type Lable"},
        {"Bad:\n  Components:\n    - Type: ButtonStyle\n",
         "content/ui/Bad.yaml:3: ButtonStyle is not a component type"},
        {"Bad:\n  Type: ButtonStyle\n  Pressed: Nowhere\n",
         "content/ui/Bad.yaml:3: nothing in the catalogue at Nowhere"},
        {"Bad:\n  Type: ButtonStyle\n  Pressed: Button\n",
         "content/ui/Bad.yaml:3: Button is a Template, not a ButtonStyle"},
        {"Bad:\n  Components:\n    - Type: Button\n",
         "content/ui/Bad.yaml:1: Button.Caption is required but not set"},
        {"Bad:\n  Components:\n    - {Type: Button, Caption: \"#Nope\"}\n",
         "content/ui/Bad.yaml:3: no object at #Nope in the template ui/Bad"},
        {"Bad:\n  Components:\n    - {Type: Button, Caption: \"#\"}\n",
         "content/ui/Bad.yaml:3: # has no Label"},
        {"Bad:\n  Colour: red\n", "content/ui/Bad.yaml:2: unknown key Colour in an object"},
        {"Bad:\n  Template: Bad\n", "content/ui/Bad.yaml:2: ui/Bad is built on itself through its templates"},
        {"Bad:\n  Type: ButtonStyle\n  Fill: [1, 2, 3, 4, 5]\n",
         "content/ui/Bad.yaml:3: Color has 4 fields, the list gives 5"},
        // Files are indexed in name order, so the later file's entry is the one refused.
        {"Normal:\n  Type: ButtonStyle\n",
         "content/ui/Styles.yaml:2: ui/Normal is already defined at content/ui/Bad.yaml:1"},
    };
    for (const Case& c : cases) {
        // Each case replaces the same file, so no case sees the one before. The write is outside
        // the try, so a clash found while indexing, as in the last case, has to be reported by
        // LoadAsset and not thrown from here.
        Write("ui/Bad.yaml", c.yaml);
        std::string error;
        try {
            Resources::LoadAsset("ui/Bad");
        } catch (const ContentError& e) {
            error = e.what();
        }
        // Only the start of the message is compared, so it may go on with more detail. If nothing
        // was thrown, error is empty and matches none of the cases.
        EXPECT_EQ(error.substr(0, std::strlen(c.message)), c.message) << c.yaml;
    }
}

TEST_F(TemplateTest, AssetsMadeAtRunTimeTravelInsideTheBakedFile) {
    WriteUi();
    SceneObject& root = SceneObject::Create("Baked");
    auto& label = SceneObject::Create("Label", &root).AddComponent<Label>();
    auto& button = root.AddComponent<Button>();
    ButtonStyle made; // not in the catalogue: written into the file
    made.Name = "Generated";
    made.Fill = Color(0.25f, 0.5f, 1);
    made.Pressed = Resources::Load<ButtonStyle>("ui/Pressed");
    button.Style = &made;
    button.Caption = &label;
    // The captured template and the bytes are temporaries, gone after this statement, so what was
    // read has to stand on its own.
    std::unique_ptr<Template> read = ReadTemplateBinary(WriteTemplateBinary(*CaptureTemplate(root)));
    // One asset, not two: the generated style is written into the file, while its Pressed style is
    // in the catalogue and is stored as a reference.
    ASSERT_EQ(read->OwnedAssets.size(), 1u);
    SceneObject& copy = Instantiate(*read);
    auto* style = copy.GetComponent<Button>()->Style.TryGet();
    // The instance points at the style owned by the template that was read, so that template has
    // to be kept for as long as its instances use the style.
    ASSERT_EQ(style, read->OwnedAssets[0].get());
    EXPECT_EQ(style->Name, "Generated");
    EXPECT_EQ(style->Fill, made.Fill);
    EXPECT_EQ(style->Pressed.TryGet(), Resources::Load<ButtonStyle>("ui/Pressed"));
    EXPECT_EQ(copy.GetComponent<Button>()->Caption.TryGet(), copy.Find("Label")->GetComponent<Label>());
}

TEST_F(TemplateTest, ComponentsRegisteredPlainlyWorkInContentAndCopies) {
    // Enabled is not in Spinner's own field table, so setting it here works only if the type is
    // recognised as a component and gets the fields common to components.
    Write("fx/Wheel.yaml", "Wheel:\n  Components: [{Type: Spinner, DegreesPerSecond: 90, Enabled: false}]\n");
    SceneObject& car = SceneObject::Create("Car");
    SceneObject& wheel = Instantiate(*Resources::Load<Template>("fx/Wheel"), &car);
    SceneObject& copy = Instantiate(wheel, &car);
    EXPECT_EQ(car.ChildCount(), 2u);
    EXPECT_EQ(copy.Parent(), &car);
    // Both must hold the same values: the first shows that content reaches a plainly registered
    // type, the second that cloning does.
    for (SceneObject* object : {&wheel, &copy}) {
        auto* spinner = object->GetComponent<Spinner>();
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->DegreesPerSecond, 90);
        EXPECT_FALSE(spinner->Enabled());
    }
}

namespace {

// The pieces that Trimmed removes come first in their lists, so the ones that are referred to
// change position: the Label goes from component 1 to 0, and B from child 1 to 0.
constexpr const char* kPair = R"(
Pair:
  Components:
    - {Type: Spinner}
    - {Type: Label, Text: mine}
    - {Type: Button, Caption: .}
  Children:
    - {Name: A}
    - {Name: B, Components: [{Type: Label, Text: b}]}
    - {Name: C, Components: [{Type: Button, Caption: ../B}]}
Trimmed:
  Template: Pair
  Components: [{Type: Spinner, Remove: true}]
  Children: [{Name: A, Remove: true}]
)";

} // namespace

TEST_F(TemplateTest, OverridesRemoveInheritedChildrenAndComponents) {
    Write("ui/Pair.yaml", kPair);
    SceneObject& trimmed = Instantiate(*Resources::Load<Template>("ui/Trimmed"));
    EXPECT_EQ(trimmed.GetComponent<Spinner>(), nullptr);
    ASSERT_EQ(trimmed.ChildCount(), 2u);
    EXPECT_EQ(trimmed.GetChild(0)->Name, "B");
    // Stored references follow the components and children that moved up.
    EXPECT_EQ(trimmed.GetComponent<Button>()->Caption->Text, "mine");
    // A reference still aimed at child 1 would now land on C itself, which has no Label.
    EXPECT_EQ(trimmed.Find("C")->GetComponent<Button>()->Caption->Text, "b");

    struct Case {
        const char* yaml;
        const char* message;
    };
    const Case cases[] = {
        {"Bad: {Template: Pair, Children: [{Name: B, Remove: true}]}",
         "content/ui/Bad.yaml:1: the removed object B is still referred to by Button.Caption"},
        {"Bad: {Template: Pair, Components: [{Type: Label, Remove: true}]}",
         "content/ui/Bad.yaml:1: the removed Label is still referred to by Button.Caption"},
        {"Bad: {Template: Pair, Children: [{Name: Z, Remove: true}]}",
         "content/ui/Bad.yaml:1: only a child that the template has can be removed"},
        {"Bad: {Template: Pair, Children: [{Name: A, Remove: false}]}",
         "content/ui/Bad.yaml:1: Remove takes only true"},
    };
    for (const Case& c : cases) {
        Write("ui/Bad.yaml", c.yaml);
        EXPECT_EQ(LoadError("ui/Bad"), c.message) << c.yaml;
    }
}
