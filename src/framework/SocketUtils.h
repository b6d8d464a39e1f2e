/// Sends a byte body over a plain TCP connection, prefixed with its length, and checks that the
/// peer echoes that length back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vantle {

class SocketUtils {
public:
    /// The text given to OnFailure for every failure.
    static constexpr const char* NetworkError = "Network Error. Check your connection and try again.";
    /// Seconds to wait for the connection and for each read or write.
    static constexpr double TimeoutSeconds = 30;

    /// Starts the exchange on a worker thread and returns at once. The callbacks run on that
    /// thread (hand over to the main thread before touching scene objects); either may be empty.
    static void SendFile(const std::string& address, int port, std::vector<uint8_t> data,
                         std::function<void()> OnSuccess, std::function<void(const std::string&)> OnFailure);

private:
    static void SendFileTask(const std::string& address, int port, const std::vector<uint8_t>& data,
                             const std::function<void()>& OnSuccess,
                             const std::function<void(const std::string&)>& OnFailure);
};

} // namespace Vantle
