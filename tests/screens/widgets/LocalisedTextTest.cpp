/*
 * Checks how a label turns format strings, numbers and string-table entries into the text it
 * shows. Tests either give the label a format directly, or set an id and parameters and then
 * localise it against a fake table; the order of those steps decides whether the text changes at
 * once or later. Each test gets a fresh table, so separators and strings set in one do not reach
 * another.
 */
#include "screens/widgets/LocalisedText.h"
#include "WidgetFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Utf.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Tandor;
using Tandor::Testing::FakeStringTable;

namespace {

// Labels hold UTF-16; converting to UTF-8 lets the expected texts be plain literals.
std::string Shown(const LocalisedText& text) {
    return Engine::Utf::Utf16ToUtf8(text.Text());
}

struct FormatCase {
    const char* Format;
    float A, B;
    const char* Expected;
};

class LocalisedTextTest : public ::testing::Test {
protected:
    LocalisedText& Make(std::string id = {}) {
        // Fields are set before the first activation, as content does.
        Engine::SceneObject& object = Engine::SceneObject::Create("Text");
        object.SetActive(false);
        LocalisedText& text = object.AddComponent<LocalisedText>();
        text.SetStringId(std::move(id));
        object.SetActive(true);
        return text;
    }
    FakeStringTable mTable;
};

} // namespace

TEST_F(LocalisedTextTest, FormatsNumbersIntoPlaceholders) {
    // Halves round away from zero (2.5 to 3, -2.5 to -3), and plain {0} keeps seven significant
    // digits. With two decimals, 2 keeps its zeros as "2.00", but a rounding that carries drops
    // them: 1.095 gives "1.1" and 0.995 gives "1". An index with no parameter leaves nothing, and
    // a lone closing brace inserts the first parameter.
    const FormatCase cases[] = {
        {"{0}", 1234.5f, 0, "1 234.5"},
        {"{0}", 1000000, 0, "1 000 000"},
        {"{0}", 0, 0, "0"},
        {"{0}", -3.5f, 0, "-3.5"},
        {"{0}", -0.0f, 0, "0"},
        {"{0}", 0.1f, 0, "0.1"},
        {"{0}", 1.0f / 3.0f, 0, "0.3333333"},
        {"{0}", 123456789.0f, 0, "123 456 800"},
        {"{0}", 9995, 0, "9 995"},
        {"{0}", 999, 0, "999"},
        {"{0:0.00}", 2, 0, "2.00"},
        {"{0:0.00}", 1.095f, 0, "1.1"},
        {"{0:0.00}", 0.995f, 0, "1"},
        {"{0:0}", 2.5f, 0, "3"},
        {"{0:0}", -2.5f, 0, "-3"},
        {"{0:0.0}", 12.25f, 0, "12.3"},
        {"{0:0.0}", 0.04f, 0, "0.0"},
        {"{0:000}", 7, 0, "007"},
        {"{0:00000}", 7, 0, "00 007"},
        {"{0:00.0}", 5.05f, 0, "05.1"},
        {"{0:2}", 1.23456f, 0, "1.23"},
        {"{0}/{1}", 3, 5, "3/5"},
        {"{1:0.0} km", 0, 12.34f, "12.3 km"},
        {"[{8}]", 1, 2, "[]"},
        {"{0:0.##}", 3.14159f, 0, "##3"},
        {"x}", 4, 0, "x4"},
        {"é {0}", 1, 0, "é 1"},
    };
    // One label serves all cases, so a shorter text must fully replace a longer one.
    LocalisedText& text = Make();
    for (const FormatCase& c : cases) {
        text.SetText(c.Format, c.A, c.B);
        EXPECT_EQ(Shown(text), c.Expected) << c.Format << " with " << c.A << ", " << c.B;
    }
}

TEST_F(LocalisedTextTest, UsesTheLanguagesSeparators) {
    mTable.Thousands = ".";
    mTable.Decimal = ",";
    mTable.Strings["PRICE"] = "{0:0.00}";
    LocalisedText& text = Make("PRICE");
    // The value is given first, then its index. It is set before localising and must be kept until
    // then.
    text.SetParameter(1234.5f, 0);
    text.Localise(mTable);
    EXPECT_EQ(Shown(text), "1.234,50");
}

TEST_F(LocalisedTextTest, CutsAnOverlongTextAtTheBuffer) {
    LocalisedText& text = Make();
    std::string longText(300, 'a');
    longText.append("{0}");
    text.SetText(longText, 12345);
    EXPECT_EQ(text.Text().size(), size_t(LocalisedText::BufferLength - 1));
    // A number that straddles the end keeps its first digits, in order.
    std::string edge(252, 'b');
    edge.append("{0}");
    text.SetText(edge, 12345);
    EXPECT_EQ(Shown(text).substr(252), "12 ");
}

TEST_F(LocalisedTextTest, MarksUnlocalisedAndMissingTexts) {
    mTable.Strings["HELLO"] = "Hello";
    LocalisedText& never = Make("CONNECTION_ERROR");
    EXPECT_EQ(Shown(never), "<[XXX_CONNECTION_ERROR_XXX]>");

    // The markers tell two states apart: "<[" means not yet localised, "#[" means looked up but
    // not in the table. The second still counts as localised.
    never.Localise(mTable);
    EXPECT_EQ(Shown(never), "#[XXX_CONNECTION_ERROR_XXX]#");
    EXPECT_TRUE(never.IsLocalised());

    LocalisedText& empty = Make();
    empty.Localise(mTable);
    EXPECT_EQ(Shown(empty), "#[XXX__________XXX]#");

    LocalisedText& scripted = Make("NOT_THERE");
    // A scripted text shows nothing for a missing id, in place of the marker.
    scripted.ScriptedText = true;
    scripted.Localise(mTable);
    EXPECT_EQ(Shown(scripted), "");
}

TEST_F(LocalisedTextTest, AppliesUnitRulesOnlyWhenAsked) {
    mTable.Strings["TOP"] = "{0:0} {kmh_mih} over {1} {km_mi}";
    // Only the unit names change to imperial; the numbers 88 and 2 are shown as given, not
    // converted.
    mTable.Imperial = true;
    LocalisedText& text = Make("TOP");
    text.SetRules(LocalisationRules::Speed | LocalisationRules::Distance);
    text.SetParameters({88, 2});
    text.Localise(mTable);
    EXPECT_EQ(Shown(text), "88 mi/h over 2 mi");

    LocalisedText& plain = Make("TOP");
    plain.SetLocalisedText(mTable.GetLocalisedText("TOP", LocalisationRules::None));
    EXPECT_EQ(Shown(plain), "{0:0} {kmh_mih} over {1} {km_mi}");
}

TEST_F(LocalisedTextTest, ParametersRenderOnlyOnceLocalised) {
    mTable.Strings["LAPS"] = "Lap {0}";
    LocalisedText& text = Make("LAPS");
    text.Localise(mTable);
    EXPECT_EQ(Shown(text), "Lap {0}"); // no parameters yet: the braces show as they stand

    text.SetParameter(5, 0);
    EXPECT_EQ(Shown(text), "Lap 5");
    uint64_t version = text.TextVersion();
    // Setting the same value again must not raise the version, so an unchanged text does not look
    // new.
    text.SetParameter(5, 0);
    EXPECT_EQ(text.TextVersion(), version);

    // Setting the id makes the label wait for localisation again, even though the id is the same,
    // so the 6 is stored but not shown.
    text.SetStringId("LAPS");
    text.SetParameter(6, 0);
    EXPECT_EQ(Shown(text), "Lap 5") << "kept for the next localisation";
}

TEST_F(LocalisedTextTest, RejectsBadParameterCalls) {
    Engine::LogCapture log;
    LocalisedText& text = Make();
    text.SetLocalisedText("{0} {1}");
    // Setting only the first parameter renders the whole format, and the unset second one shows as
    // 0.
    text.SetParameter(1, 0);
    // Index 3 is refused with an error and the shown text stays as it was.
    text.SetParameter(2, 3);
    EXPECT_EQ(Shown(text), "1 0");
    EXPECT_TRUE(log.Count(Engine::LogType::Error, "Invalid index specified to LocalisedText.") > 0);

    // Nine values are one too many, which logs an error, yet the leading ones are still applied:
    // the text becomes "1 2".
    text.SetParameters({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(log.Count(Engine::LogType::Error, "at most 8") > 0);
    EXPECT_EQ(Shown(text), "1 2");
}
