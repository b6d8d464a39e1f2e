/// A blocking TCP connection for a background thread: connect with a time-out, then write and read
/// whole byte runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient() { Close(); }
    TcpClient(TcpClient&& other) noexcept;
    TcpClient& operator=(TcpClient&& other) noexcept;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    /// Resolves host (a name or an address) and connects, trying each address in turn. Reads and
    /// writes then also give up after timeoutSeconds without progress. False with Error() set on
    /// failure.
    bool Connect(std::string_view host, int port, double timeoutSeconds = 10);
    /// Writes every byte; false when the connection failed first.
    bool Write(std::span<const uint8_t> bytes);
    /// Fills the whole buffer; false when the peer closed or failed before it was full.
    bool Read(std::span<uint8_t> buffer);
    void Close();

    bool Connected() const { return mSocket >= 0; }
    const std::string& Error() const { return mError; }

private:
    bool Fail(std::string message);

    int mSocket = -1;
    std::string mError;
};

} // namespace Engine
