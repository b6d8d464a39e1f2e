/*
 * Runs one blocking exchange per call on a worker: connect, send the length, send the body, read
 * the length back. Any failed step ends the exchange through one shared failure path, so at most
 * one of the two callbacks runs.
 */
#include "framework/SocketUtils.h"

#include "engine/core/WorkerPool.h"
#include "engine/net/TcpClient.h"
#include "framework/Logger.h"

#include <algorithm>
#include <limits>

namespace Vantle {

void SocketUtils::SendFile(const std::string& address, int port, std::vector<uint8_t> data,
                           std::function<void()> OnSuccess,
                           std::function<void(const std::string&)> OnFailure) {
    // The task owns copies of its arguments, since the caller's may be gone by the time it runs.
    Engine::WorkerPool::Shared().Run(
        [address, port, data = std::move(data), OnSuccess = std::move(OnSuccess),
         OnFailure = std::move(OnFailure)] { SendFileTask(address, port, data, OnSuccess, OnFailure); });
}

void SocketUtils::SendFileTask(const std::string& address, int port, const std::vector<uint8_t>& data,
                               const std::function<void()>& OnSuccess,
                               const std::function<void(const std::string&)>& OnFailure) {
    Engine::TcpClient connection;
    // Closes the connection before the callback, so the callback never runs with it open.
    auto fail = [&] {
        connection.Close();
        if (OnFailure) OnFailure(NetworkError);
    };
    // The length goes out as a signed 32-bit number; a larger body cannot be described.
    if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        Logger::LogError("Body of {0} bytes is too long to send", data.size());
        return fail();
    }
    const auto length = static_cast<int32_t>(data.size());
    if (!connection.Connect(address, port, TimeoutSeconds)) return fail();

    const auto u = static_cast<uint32_t>(length);
    // Lowest byte first, whatever the machine's byte order: a length of 1000 (0x3E8) goes out as
    // E8 03 00 00.
    const uint8_t prefix[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                               static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    if (!connection.Write(prefix)) return fail();
    // A body of 2500 bytes goes out as 1024, 1024 and 452. An empty body sends the prefix alone.
    for (size_t at = 0; at < data.size(); at += 1024) {
        size_t n = std::min<size_t>(1024, data.size() - at);
        if (!connection.Write(std::span(data.data() + at, n))) return fail();
    }
    uint8_t reply[4];
    if (!connection.Read(reply)) return fail();
    const auto received =
        static_cast<int32_t>(static_cast<uint32_t>(reply[0]) | static_cast<uint32_t>(reply[1]) << 8 |
                             static_cast<uint32_t>(reply[2]) << 16 | static_cast<uint32_t>(reply[3]) << 24);
    connection.Close();
    // Only the count is compared; the peer's reply says nothing about the content of the bytes.
    if (received != length) {
        Logger::LogError("Data mismatch! Send {0} - Recieved {1}", length, received);
        return fail();
    }
    if (OnSuccess) OnSuccess();
}

} // namespace Vantle
