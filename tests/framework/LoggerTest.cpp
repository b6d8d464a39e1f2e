/*
 * Checks which log calls produce entries with and without the full-logging switch. The switch acts
 * at compile time, so the enabled case is called from a separately built source file, and
 * LogCapture collects the entries in both.
 */
#include "framework/Logger.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;
using Vantle::Logger;

// Defined in a file built with VANTLE_FULL_LOGGING.
void LogWithFullLogging(int& evaluated);

namespace {

// Counts how often a log argument is evaluated. The macros can drop their arguments, leaving no
// use of this function, hence maybe_unused.
[[maybe_unused]] int Evaluate(int& count) {
    return ++count;
}

} // namespace

TEST(Logger, WithoutFullLoggingOnlyErrorsAndExceptionsAreWritten) {
    LogCapture capture;
    int evaluated = 0;
    VANTLE_LOG("info {0}", Evaluate(evaluated));
    VANTLE_LOG_WARNING("warning {0}", Evaluate(evaluated));
    Logger::LogError("No matching field {0}", "Speed");
    Logger::LogException(std::invalid_argument("bad"));
    // Still zero: the disabled macros skip their arguments too, so a log argument must not carry a
    // needed side effect.
    EXPECT_EQ(evaluated, 0);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Type, LogType::Error);
    EXPECT_EQ(entries[0].Message, "No matching field Speed");
    EXPECT_EQ(entries[1].Type, LogType::Exception);
    EXPECT_EQ(entries[1].Message, "std::invalid_argument: bad");
}

TEST(Logger, WithFullLoggingInformationAndWarningsAreWritten) {
    LogCapture capture;
    int evaluated = 0;
    LogWithFullLogging(evaluated);
    EXPECT_EQ(evaluated, 2);
    EXPECT_EQ(capture.Messages(LogType::Info), std::vector<std::string>{"info 1"});
    EXPECT_EQ(capture.Messages(LogType::Warning), std::vector<std::string>{"warning 2"});
}

TEST(Logger, AMalformedFormatStillWritesTheLine) {
    LogCapture capture;
    // {1} has no matching argument. The raw format is written with a note appended, and no
    // exception reaches the caller.
    Logger::LogError("Data mismatch! Send {0} - Recieved {1}", 5);
    auto errors = capture.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Data mismatch! Send {0} - Recieved {1} [format error"));
}
