/*
 * Wraps one socket descriptor, where -1 means not connected. Connect opens the socket non-blocking
 * to bound the wait, then makes it blocking for Write and Read, which loop until the whole span is
 * done. Failures go through Fail, which records the text and closes the socket, so a connection is
 * not reused after a half-finished read or write.
 */
#include "engine/net/TcpClient.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/core.h>

namespace Engine {

TcpClient::TcpClient(TcpClient&& other) noexcept : mSocket(other.mSocket), mError(std::move(other.mError)) {
    // Leaves the source without a socket, so its destructor does not close the one taken over.
    other.mSocket = -1;
}

TcpClient& TcpClient::operator=(TcpClient&& other) noexcept {
    if (this != &other) {
        Close();
        mSocket = other.mSocket;
        mError = std::move(other.mError);
        other.mSocket = -1;
    }
    return *this;
}

// Callers build the message, errno text included, before this closes the socket, as close may
// change errno. The false result lets them fail in one return.
bool TcpClient::Fail(std::string message) {
    mError = std::move(message);
    Close();
    return false;
}

bool TcpClient::Connect(std::string_view host, int port, double timeoutSeconds) {
    Close();
    mError.clear();
    if (port <= 0 || port > 65535) return Fail(fmt::format("port {} is out of range", port));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string hostText(host);
    std::string portText = std::to_string(port);
    if (int rc = ::getaddrinfo(hostText.c_str(), portText.c_str(), &hints, &found); rc != 0)
        return Fail(fmt::format("cannot resolve {}: {}", hostText, ::gai_strerror(rc)));
    // Becomes poll's limit: 2.5 seconds gives 2500, and 0 or less gives -1, which waits without
    // end. It applies to each address separately.
    const int timeoutMs = timeoutSeconds > 0 ? static_cast<int>(timeoutSeconds * 1000) : -1;
    std::string lastError = "no address";
    for (addrinfo* a = found; a; a = a->ai_next) {
        int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (s < 0) {
            lastError = std::strerror(errno);
            continue;
        }
        int rc = ::connect(s, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally reports EINPROGRESS; the socket turns writable once the
        // attempt has ended.
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{s, POLLOUT, 0};
            rc = ::poll(&p, 1, timeoutMs);
            if (rc == 0) {
                // poll sets no errno on a time-out, so one is supplied for the shared error text
                // below.
                errno = ETIMEDOUT;
                rc = -1;
            } else if (rc > 0) {
                // Writable can also mean refused. SO_ERROR holds the true outcome, 0 for success.
                int soError = 0;
                socklen_t len = sizeof(soError);
                ::getsockopt(s, SOL_SOCKET, SO_ERROR, &soError, &len);
                errno = soError;
                rc = soError == 0 ? 0 : -1;
            }
        }
        if (rc == 0) {
            mSocket = s;
            break;
        }
        lastError = std::strerror(errno);
        ::close(s);
    }
    ::freeaddrinfo(found);
    if (mSocket < 0) return Fail(fmt::format("cannot connect to {}:{}: {}", hostText, port, lastError));
    // Back to blocking, with time-outs on each read and write.
    ::fcntl(mSocket, F_SETFL, ::fcntl(mSocket, F_GETFL) & ~O_NONBLOCK);
    if (timeoutMs > 0) {
        // 2500 ms splits into 2 seconds and 500000 microseconds.
        timeval tv{timeoutMs / 1000, suseconds_t{timeoutMs % 1000} * 1000};
        ::setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        ::setsockopt(mSocket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    }
    // Sends small writes at once instead of holding them back to be merged.
    int one = 1;
    ::setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return true;
}

bool TcpClient::Write(std::span<const uint8_t> bytes) {
    if (mSocket < 0) return Fail("not connected");
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop goes on from sent. MSG_NOSIGNAL turns
        // a closed peer into an error instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(fmt::format("write failed: {}", std::strerror(errno)));
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool TcpClient::Read(std::span<uint8_t> buffer) {
    if (mSocket < 0) return Fail("not connected");
    size_t got = 0;
    // An empty buffer succeeds without touching the socket. A receive time-out comes back as a
    // negative result and fails like other errors.
    while (got < buffer.size()) {
        ssize_t n = ::recv(mSocket, buffer.data() + got, buffer.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return Fail("the peer closed the connection");
        if (n < 0) return Fail(fmt::format("read failed: {}", std::strerror(errno)));
        got += static_cast<size_t>(n);
    }
    return true;
}

void TcpClient::Close() {
    if (mSocket >= 0) {
        ::close(mSocket);
        mSocket = -1;
    }
}

} // namespace Engine
