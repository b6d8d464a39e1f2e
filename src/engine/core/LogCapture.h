/// Collects the log entries written while it lives, so a test can say which lines a behaviour wrote.
#pragma once

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class LogCapture {
public:
    struct Entry {
        LogType Type;
        std::string Message;
        std::string StackTrace;
    };

    /// quiet: also keep the entries off standard error while capturing.
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    /// Entries of one type, in the order written.
    std::vector<std::string> Messages(LogType type) const;
    int Count(LogType type) const;
    /// Entries of the type whose message contains the text.
    int Count(LogType type, std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<Entry> mEntries;
    Log::CallbackId mId;
    bool mQuiet;
    bool mPreviousStderr;
};

} // namespace Engine
