/*
 * Drives the time labels through their public fields and checks the finished text as UTF-8. A test
 * builds a label on a canvas, strips its prefixes and postfixes, picks units, sign and separators,
 * and then gives it a time. The time either goes in directly or is left for a later frame to
 * format, and the string table supplies separators and unit letters when a test localises the
 * label. The countdown tests pin the fixture's clock first, because the text depends on the
 * distance between that clock and the target. The last test leaves time texts aside and rolls a
 * number counter into a localised label.
 */
#include "screens/widgets/TimeText.h"
#include "WidgetFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Utf.h"
#include "engine/ui/UiFixture.h"
#include "screens/widgets/CountdownTimerText.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/LocalisedText.h"

using namespace Tandor;
using Engine::TimeSpan;

namespace {

std::string Utf8(std::u16string_view text) {
    return Engine::Utf::Utf16ToUtf8(text);
}

/// Bare presentations so that the expected texts read as times.
template <class T>
T& Plain(T& text) {
    // The separators and minimum digits stay as they were, so the colons in the expected texts
    // still come from the label itself. Returning the same reference lets Make hand the stripped
    // label straight on.
    for (TimeText::DigitPresentation* p :
         {&text._daysPresentation, &text._hoursPresentation, &text._minutesPresentation,
          &text._secondsPresentation, &text._millisPresentation}) {
        p->Prefix = p->Postfix = "";
    }
    return text;
}

class TimeTextTest : public Engine::Testing::UiTest {
protected:
    // Asks for a canvas on every call, so one test can hold several labels that share nothing but
    // the clock and the string table.
    template <class T = TimeText>
    T& Make() {
        Engine::SceneObject& canvas = MakeCanvas();
        Engine::SceneObject& object = Engine::SceneObject::Create("Clock", &canvas);
        object.AddComponent<Engine::RectTransform>();
        return Plain(object.AddComponent<T>());
    }
    Tandor::Testing::FakeStringTable mTable;
};

} // namespace

TEST_F(TimeTextTest, FormatsSpansByUnitsStyleAndRounding) {
    struct Case {
        const char* Name;
        int Digits;
        TimeText::SeparatorStyle Style;
        TimeText::Sign Sign;
        bool Round;
        int MillisDigits;
        double Millis;
        const char* Expected;
    };
    using S = TimeText::SeparatorStyle;
    using G = TimeText::Sign;
    // The units are bit flags: 1 days, 2 hours, 4 minutes, 8 seconds, 16 milliseconds. All five
    // together make 31.
    const int hms = 2 | 4 | 8;
    // 83456 ms is 1 min 23.456 s, and two digits without rounding leave 23.45. With rounding, 1235
    // ms is 123.5 hundredths, a tie that goes to the even 124, hence 01.24. Rounding works on the
    // smallest unit shown: 1 h 30 min 31 s becomes 1 h 31 min. The largest unit shown is not
    // wrapped, so 100 hours without days read 100, and 1000 ms alone read 1000 although the
    // minimum is three digits.
    const Case cases[] = {
        {"zero, all units", 31, S::Colon, G::None, false, 2, 0, "00:00:00:00.00"},
        {"defaults", 31, S::Colon, G::None, false, 2, 83456, "00:00:01:23.45"},
        {"tie rounds to even", 4 | 8 | 16, S::Colon, G::None, true, 2, 1235, "00:01.24"},
        {"tie truncated", 4 | 8 | 16, S::Colon, G::None, false, 2, 1235, "00:01.23"},
        {"negative", 4 | 8, S::Colon, G::NegativeOnly, false, 2, -5000, "-00:05"},
        {"positive gets a space", 4 | 8, S::Colon, G::NegativeOnly, false, 2, 5000, " 00:05"},
        {"both signs", 8, S::Colon, G::Both, false, 2, 5000, "+05"},
        {"hours keep every digit", hms, S::Colon, G::None, false, 2, 100 * 3600000.0, "100:00:00"},
        {"short letters", 4 | 8, S::Dhmsf, G::None, false, 2, 61000, "01m01s"},
        {"words by number", 4 | 8, S::DhmsfLong, G::None, false, 2, 61000, "01 minute 01 second "},
        {"a second of millis only", 16, S::Colon, G::None, false, 3, 1000, "1000"},
        {"millis only", 16, S::Colon, G::None, false, 3, 75, "075"},
        {"nothing shown", 0, S::Colon, G::None, false, 2, 5000, ""},
        {"minutes round away seconds", 2 | 4, S::Colon, G::None, true, 2, 90 * 60000.0 + 31000, "01:31"},
    };
    // A new label for each case keeps the settings of one row from leaking into the next.
    for (const Case& c : cases) {
        TimeText& text = Make();
        text._digits = c.Digits;
        text._separatorStyle = c.Style;
        text._sign = c.Sign;
        text._round = c.Round;
        text._millisPresentation.MinDigits = c.MillisDigits;
        mTable.Times.TimeMillisecondSeperator = ".";
        mTable.Times.M = "m";
        mTable.Times.S = "s";
        // The table goes in before the time, so the separator and the short letters are in place
        // when the text is formatted.
        text.Localise(mTable);
        text.SetTime(TimeSpan::FromMilliseconds(c.Millis));
        EXPECT_EQ(Utf8(text.Text()), c.Expected) << c.Name;
    }
}

TEST_F(TimeTextTest, KeepsWhatFitsAndItsTerminator) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Short");
    object.AddComponent<Engine::RectTransform>();
    TimeText& text = object.AddComponent<TimeText>();
    Plain(text);
    // The length counts the terminator, so 6 leaves room for five visible characters.
    text._maximumlength = 6;
    text._digits = 4 | 8; // "00:05" plus its terminator fits exactly
    text.SetTime(TimeSpan::FromSeconds(5));
    EXPECT_EQ(Utf8(text.Text()), "00:05");

    text._maximumlength = 6; // the buffer takes its length when enabled
    text.SetEnabled(false);
    text.SetEnabled(true);
    // Capturing starts here, after the text that fitted, so the count below covers the overflowing
    // one alone.
    Engine::LogCapture log;
    text._digits = 2 | 4 | 8; // "00:00:05" is three characters over
    text.SetTime(TimeSpan::FromSeconds(5));
    // This counts log entries, not lost characters: three characters do not fit, yet two errors
    // are expected.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "String length exceeds specified maximum length 6"), 2);
    EXPECT_EQ(Utf8(text.Text()), "00:00") << "the last slot holds the terminator";
}

TEST_F(TimeTextTest, FormatsOnTheFrameAfterAChange) {
    TimeText& text = Make();
    text._digits = 4 | 8;
    Frame();
    EXPECT_EQ(Utf8(text.Text()), "00:00");
    // Unlike SetTime, this stores the span and marks the label dirty; the next frame formats it
    // and clears the mark. 75 seconds become 01:15.
    text.SetTargetTimeSpan(TimeSpan::FromSeconds(75));
    EXPECT_TRUE(text.IsDirty());
    Frame();
    EXPECT_EQ(Utf8(text.Text()), "01:15");
    EXPECT_FALSE(text.IsDirty());
}

// Localising has to format the stored time again. If it fell back to an older or empty target, the
// label would return to 00:00 on the next frame.
TEST_F(TimeTextTest, ATimeSetDirectlySurvivesTheLocalisationThatFollows) {
    TimeText& text = Make();
    text._digits = 4 | 8;
    text.SetTime(TimeSpan::FromSeconds(75));
    text.Localise(mTable);
    Frame();
    EXPECT_EQ(Utf8(text.Text()), "01:15");
}

TEST_F(TimeTextTest, CountdownShowsWhatIsLeftAndStopsAtZero) {
    // With now fixed at the epoch, a target one minute earlier is past by exactly 01:00 and one 90
    // seconds later leaves 01:30.
    mClock.SetUtcNow(Engine::DateTime(Engine::DateTime::UnixEpochTicks));
    auto& past = Make<CountdownTimerText>();
    past._digits = 4 | 8;
    past.SetTargetDateTimeUTC(Engine::DateTime(Engine::DateTime::UnixEpochTicks - TimeSpan::TicksPerMinute));
    auto& wrapped = Make<CountdownTimerText>();
    wrapped._digits = 4 | 8;
    wrapped._sign = TimeText::Sign::NegativeOnly;
    // Without this flag a passed target stays at 00:00, as the first label shows; with it the time
    // since the target is shown, here with a minus.
    wrapped._wrapAround = true;
    wrapped.SetTargetDateTimeUTC(past.TargetDateTimeUTC());
    auto& future = Make<CountdownTimerText>();
    future._digits = 4 | 8;
    future.SetTargetDateTimeUTC(
        Engine::DateTime(Engine::DateTime::UnixEpochTicks + 90 * TimeSpan::TicksPerSecond));

    Frame();
    EXPECT_EQ(Utf8(past.Text()), "00:00");
    EXPECT_EQ(Utf8(wrapped.Text()), "-01:00");
    EXPECT_EQ(Utf8(future.Text()), "01:30");

    // Three seconds on, every second shown once, each as its own text change.
    std::vector<std::string> shown{Utf8(future.Text())};
    uint64_t version = future.TextVersion();
    // At sixty frames a second, 170 frames are just under three seconds, enough for three changes.
    // A text is recorded whenever the version moves, so rewriting the same second would show up as
    // a duplicate in the list.
    for (int i = 0; i < 170; ++i) {
        Frame();
        if (future.TextVersion() != version) shown.push_back(Utf8(future.Text()));
        version = future.TextVersion();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"01:30", "01:29", "01:28", "01:27"}));
}

TEST_F(TimeTextTest, CounterRollsFromTheLastTarget) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Score");
    auto& label = object.AddComponent<LocalisedText>();
    label.SetLocalisedText("{0}");
    auto& counter = object.AddComponent<CounterText>();
    counter._text = &label;
    counter.EnableComponent();

    counter.SnapTo(3);
    EXPECT_EQ(Utf8(label.Text()), "3");
    counter.CountTo(10);
    // Halfway from 3 to 10 is 6.5, but the counter shows whole numbers. The tolerance of 0.6
    // accepts either 6 or 7.
    Frames(60); // one of the two seconds
    EXPECT_NEAR(counter.Value(), 6.5f, 0.6f);
    EXPECT_EQ(counter.Value(), std::nearbyint(counter.Value())) << "no decimals";
    // 130 frames in total pass the 120 that the two seconds need, so the counter must have landed
    // on its target.
    Frames(70);
    EXPECT_EQ(counter.Value(), 10);
    EXPECT_EQ(Utf8(label.Text()), "10");

    // Starting a new count must not move the value by itself; it leaves from 10 and changes as
    // frames run.
    counter.CountTo(0);
    EXPECT_EQ(counter.Value(), 10) << "counts from the target it reached";
    Frames(130);
    EXPECT_EQ(Utf8(label.Text()), "0");
}
