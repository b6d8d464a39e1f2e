/*
 * Looks colours up in a palette library and follows them through a colour field to the component
 * that tints a graphic. The fixture gives three palettes the same name, so a lookup for it must
 * also choose between them. The field converts to a Color by asking its library, and the component
 * passes that colour to the graphic on its object when it becomes active.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "framework/palettes/PaletteColor.h"

#include <gtest/gtest.h>

using Engine::Color;
using Vantle::PaletteLibrary;

namespace {

PaletteLibrary::Swatch MakeSwatch(int index, std::string name, Color color) {
    PaletteLibrary::Swatch swatch;
    swatch._index = index;
    swatch._name = std::move(name);
    swatch._color = color;
    return swatch;
}

class PaletteTest : public ::testing::Test {
protected:
    PaletteTest() {
        PaletteLibrary::Palette empty{"Menu", {}};
        PaletteLibrary::Palette menu{
            "Menu",
            {MakeSwatch(0, "Ink", Red), MakeSwatch(1, "Paper", Blue), MakeSwatch(5, "Accent", Green)}};
        PaletteLibrary::Palette shadow{"Menu", {MakeSwatch(0, "Ink", Blue)}};
        // Order matters: the empty Menu must be passed over, and the last one has a blue Ink, so a
        // red result proves the middle one was used.
        Library._palettes = {empty, menu, shadow};
    }
    static constexpr Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1}, Green{0, 1, 0, 1};
    PaletteLibrary Library;
};

} // namespace

TEST_F(PaletteTest, LookupsUseTheFirstPaletteWithSwatches) {
    struct Case {
        std::string Palette;
        int Index;
        bool Found;
        Color Expected;
    };
    // Menu has 3 swatches. Index 5 exists but is not below 3, so the colour lookup refuses it;
    // index 2 is below 3 but no swatch carries it.
    for (const Case& c : std::vector<Case>{{"Menu", 0, true, Red},
                                           {"Menu", 1, true, Blue},
                                           {"Menu", 5, false, Color::White()}, // index not below the count
                                           {"Menu", 2, false, Color::White()},
                                           {"", 0, false, Color::White()},
                                           {"Race", 0, false, Color::White()}}) {
        SCOPED_TRACE(c.Palette + " " + std::to_string(c.Index));
        // Black is not expected in any case, so a white result shows that a failed lookup still
        // writes the output.
        Color color = Color::Black();
        EXPECT_EQ(Library.TryGetColor(c.Palette, c.Index, color), c.Found);
        EXPECT_EQ(color, c.Expected);
    }
    const PaletteLibrary::Swatch* swatch = nullptr;
    // The swatch lookup goes by the stored index without the limit on the count, so 5 is found
    // here.
    EXPECT_TRUE(Library.TryGetSwatch("Menu", 5, swatch));
    EXPECT_EQ(swatch->Name(), "Accent");
    EXPECT_FALSE(Library.TryGetSwatch("Menu", 3, swatch));
    EXPECT_EQ(swatch, nullptr);
    Color byName;
    EXPECT_TRUE(Library.TryGetColor("Menu", std::string("Paper"), byName));
    EXPECT_EQ(byName, Blue);
    // Swatch names are case-sensitive, so paper does not find Paper.
    EXPECT_FALSE(Library.TryGetColor("Menu", std::string("paper"), byName));
}

TEST_F(PaletteTest, FieldsKeepTheirFirstColourAndRetryUntilFound) {
    Vantle::PaletteColorField field;
    field._paletteLibrary = &Library;
    field._paletteId = "Nowhere";
    EXPECT_EQ(Color(field), Color::White());
    field._paletteId = "Menu";
    field._swatchIndex = 1;
    EXPECT_EQ(Color(field), Blue) << "a missing colour is tried again";
    PaletteLibrary other;
    // The new library has no palettes, so blue can only come from the colour kept in the field.
    field._paletteLibrary = &other;
    EXPECT_EQ(Color(field), Blue) << "once found, the colour stays";
}

TEST_F(PaletteTest, ThePaletteColourComponentTintsTheGraphicOnItsObject) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Label");
    auto& tint = object.AddComponent<Engine::UIImage>();
    tint.TintColor = Color::Black();
    object.AddComponent<Vantle::PaletteColor>();
    EXPECT_EQ(tint.TintColor, Color::White()) << "an unset field gives white";

    Engine::SceneObject& bare = Engine::SceneObject::Create("Bare");
    bare.SetActive(false);
    auto& lone = bare.AddComponent<Vantle::PaletteColor>();
    lone._paletteColor._paletteLibrary = &Library;
    bare.SetActive(true); // nothing to tint, and nothing goes wrong

    Engine::SceneObject& later = Engine::SceneObject::Create("Later");
    // The object is inactive while being set up, so the component reads its field on activation,
    // after the library and palette are in place.
    later.SetActive(false);
    auto& laterTint = later.AddComponent<Engine::UIImage>();
    auto& laterColour = later.AddComponent<Vantle::PaletteColor>();
    laterColour._paletteColor._paletteLibrary = &Library;
    laterColour._paletteColor._paletteId = "Menu";
    later.SetActive(true);
    // No swatch index was set, so the field uses 0, the red Ink.
    EXPECT_EQ(laterTint.TintColor, Red);
    Engine::Object::DestroyImmediate(&object);
    Engine::Object::DestroyImmediate(&bare);
    Engine::Object::DestroyImmediate(&later);
}
