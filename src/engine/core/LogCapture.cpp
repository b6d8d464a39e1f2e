/*
 * Records log entries by registering a callback for the lifetime of the object, under a mutex
 * because entries can arrive from several threads. Only entries that pass the log's filter and are
 * written outside a callback get here.
 */
#include "engine/core/LogCapture.h"

namespace Engine {

LogCapture::LogCapture(bool quiet) : mQuiet(quiet), mPreviousStderr(Log::WritesToStderr()) {
    mId = Log::AddCallback([this](const LogEntry& e) {
        std::lock_guard lock(mMutex);
        // The entry's views end with the call, so the text is copied into owned strings.
        mEntries.push_back({e.Type, std::string(e.Message), std::string(e.StackTrace)});
    });
    if (mQuiet) Log::SetWriteToStderr(false);
}

// Quiet captures that overlap must end in reverse order: an inner one saved "off" and puts that
// back, then the outer one restores "on".
LogCapture::~LogCapture() {
    Log::RemoveCallback(mId);
    if (mQuiet) Log::SetWriteToStderr(mPreviousStderr);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(mMutex);
    return mEntries;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard lock(mMutex);
    std::vector<std::string> out;
    for (const Entry& e : mEntries)
        if (e.Type == type) out.push_back(e.Message);
    return out;
}

int LogCapture::Count(LogType type) const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (const Entry& e : mEntries)
        n += e.Type == type;
    return n;
}

int LogCapture::Count(LogType type, std::string_view text) const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (const Entry& e : mEntries)
        n += e.Type == type && e.Message.find(text) != std::string::npos;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mMutex);
    mEntries.clear();
}

} // namespace Engine
